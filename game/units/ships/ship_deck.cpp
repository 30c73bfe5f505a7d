/*
 * Turns a hull's sixteen-byte block into a deck description and keeps one floating airfield in
 * step with a moving ship. Describe checks the block; the constructor then makes or takes over an
 * airfield and places it at once, and each Follow places it again before carrying the planes
 * along. The airfield pointer is null when none could be had, and then Follow and the destructor
 * do nothing.
 */
#include "units/ships/ship_deck.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/base/debug_log.h"
#include "planes/core/plane.h"

namespace AI {

namespace {

// Builds the value from its lowest byte up, so neither the machine's byte order nor the block's
// alignment matters: bytes 00 00 20 42 give 0x42200000, which is 40.0. The caller makes sure that
// four bytes can be read.
float FloatAt(const std::uint8_t* bytes, std::size_t at) {
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
        static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr float kFirstSpot = 40.0f, kSpotStep = 10.0f;

}  // namespace

bool SHIP_DECK::Describe(const std::uint8_t* block, std::size_t bytes, TERRAIN_WORLD::DECK_DESCRIPTION& deck,
                         float& headingOffset) {
    if (block == nullptr || bytes < kBlockBytes)
        return false;
    const float length = FloatAt(block, 0), width = FloatAt(block, 4), height = FloatAt(block, 8);
    headingOffset = FloatAt(block, 12);
    // The comparisons are negated so that a NaN, which fails them all, is refused too. The deck is
    // written only after this test, but headingOffset has already been set by then.
    if (!(length > 0.0f && length <= kLongestDeck) || !(width > 0.0f && width <= kLongestDeck) ||
        !std::isfinite(height) || !std::isfinite(headingOffset))
        return false;
    deck.length = length;
    deck.width = width;
    deck.offset = VECTOR3{0.0f, 0.0f, height};
    // The division is cut down to whole spots: a length of 200 gives (200 - 40) / 10 = 16, and 45
    // gives 0. Lengths up to 40 are caught first, since they would give a negative count.
    deck.spotCount = length > kFirstSpot ? static_cast<int>((length - kFirstSpot) / kSpotStep) : 0;
    return true;
}

namespace {

// A copy's deck takes over the floating airfield the server's ship places
// made under its id while the ship was out of the world (its state kept);
// otherwise it makes its own.
TERRAIN_WORLD::FLOAT_AF* CopyAirfield(int id, int camp, const SHIP_MOTION& pose,
                                      const TERRAIN_WORLD::DECK_DESCRIPTION& deck, int shipId,
                                      bool& takenOver) {
    // The cast gives null both for an id that finds nothing and for an airfield of another type,
    // so both go on to making a new one.
    auto* placed = dynamic_cast<TERRAIN_WORLD::FLOAT_AF*>(TERRAIN_WORLD::FindAirfieldById(id));
    if (placed == nullptr || !placed->serverPlaced)
        return TERRAIN_WORLD::CreateFloatAirfieldAt(id, camp, pose.position.x, pose.position.y, 0, deck,
                                                    shipId);
    takenOver = true;
    // Clearing the mark keeps a later copy with the same id from taking this airfield over as
    // well.
    placed->serverPlaced = false;
    placed->shipId = shipId;
    placed->deckOffset = deck.offset;
    return placed;
}

}  // namespace

SHIP_DECK::SHIP_DECK(const TERRAIN_WORLD::DECK_DESCRIPTION& deck, float headingOffset, int camp, int shipId,
                     const SHIP_MOTION& pose, int copyId)
    : airfield_(copyId >= 0 ? CopyAirfield(copyId, camp, pose, deck, shipId, takenOver_)
                            : TERRAIN_WORLD::CreateFloatAirfield(camp, pose.position.x, pose.position.y, 0,
                                                                 deck, shipId)),
      headingOffset_(headingOffset),
      copy_(copyId >= 0) {
    if (airfield_ == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Ship deck: no floating airfield for ship %i\n", shipId);
        return;
    }
    Place(pose);
    // The planes standing on the deck the server placed go to their start
    // place on the ship's.
    if (takenOver_) {
        // The list is held as a copy, so the loop does not depend on what the calls do to the
        // planes' places.
        const std::vector<PLANES::PLANE*> standing = PLANES::PLANE::PlanesOnDeck(*airfield_);
        for (PLANES::PLANE* plane : standing) plane->OnShipMoved(*airfield_);
    }
    DebugLogPrintf(GetDebugLog(), "Ship deck: airfield %i of camp %i, %i spots, at (%.1f, %.1f, %.1f)\n",
                   airfield_->id, camp, airfield_->spotCount, static_cast<double>(airfield_->origin.x),
                   static_cast<double>(airfield_->origin.y), static_cast<double>(airfield_->origin.z));
}

SHIP_DECK::~SHIP_DECK() {
    if (airfield_ != nullptr)
        TERRAIN_WORLD::DeleteFloatAirfield(airfield_);
}

// Carries the deck's offset along the ship's own axes, so a heeling ship swings the deck sideways
// with its up vector. The airfield must not be null here; both callers check it first.
void SHIP_DECK::Place(const SHIP_MOTION& pose) {
    TERRAIN_WORLD::FLOAT_AF& deck = *airfield_;
    const VECTOR3& o = deck.deckOffset;
    const VECTOR3 &r = pose.right, &f = pose.forward, &u = pose.up;
    deck.origin = VECTOR3{pose.position.x + o.x * r.x + o.y * f.x + o.z * u.x,
                          pose.position.y + o.x * r.y + o.y * f.y + o.z * u.y,
                          pose.position.z + o.x * r.z + o.y * f.z + o.z * u.z};
    const float c = std::cos(headingOffset_), s = std::sin(headingOffset_);
    // Both axes turn by the same angle and so stay at right angles: an offset of 0 leaves the
    // runway along forward, and a quarter turn lays it along right with the lateral pointing aft.
    deck.axis = VECTOR3{f.x * c + r.x * s, f.y * c + r.y * s, f.z * c + r.z * s};
    deck.lateral = VECTOR3{r.x * c - f.x * s, r.y * c - f.y * s, r.z * c - f.z * s};
    deck.UpdateGeometry();
}

void SHIP_DECK::Follow(const SHIP_MOTION& pose, bool burning) {
    if (airfield_ == nullptr)
        return;
    Place(pose);
    airfield_->velocity = pose.velocity;
    // With a unit up vector, up.z is the cosine of the tilt, so the limit allows about 3.1 degrees
    // in any direction.
    if (!copy_)
        airfield_->SetState(std::fabs(1.0f - pose.up.z) < kLevelLimit && !burning ? 1 : 0);
    for (PLANES::PLANE* plane : PLANES::PLANE::PlanesOnDeck(*airfield_)) plane->RideDeck(*airfield_);
}

}  // namespace AI
