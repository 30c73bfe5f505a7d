// A plane and the carrier decks: the nearest deck of its camp, the deck's
// list of the planes standing on it, the catapult and the arrester cables,
// a ship that moved under its parked planes, and the deck start commands.

#include <algorithm>
#include <cmath>
#include <map>

#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/attitude_angles.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

using TERRAIN_WORLD::AIRFIELD;

namespace {

constexpr int kDeckKind = 4;
constexpr std::uint16_t kDeviceBits = GROUND_FLAG::kArresterHolds | GROUND_FLAG::kCatapultPushes;

std::map<const AIRFIELD*, std::vector<PLANE*>>& DeckLists() {
    static std::map<const AIRFIELD*, std::vector<PLANE*>> lists;
    return lists;
}

float Distance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

VECTOR3 Along(const VECTOR3& from, const VECTOR3& direction, float distance) {
    return VECTOR3{from.x + direction.x * distance, from.y + direction.y * distance,
                   from.z + direction.z * distance};
}

// The deck's up axis: across × along.
VECTOR3 DeckUp(const AIRFIELD& deck) {
    const VECTOR3 &a = deck.lateral, &b = deck.axis;
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A world vector in the deck's (across, along, up) frame and back.
VECTOR3 InDeckFrame(const AIRFIELD& deck, const VECTOR3& v) {
    const auto dot = [&v](const VECTOR3& w) { return v.x * w.x + v.y * w.y + v.z * w.z; };
    return VECTOR3{dot(deck.lateral), dot(deck.axis), dot(DeckUp(deck))};
}

VECTOR3 OutOfDeckFrame(const AIRFIELD& deck, const VECTOR3& r) {
    const VECTOR3 up = DeckUp(deck), &a = deck.lateral, &b = deck.axis;
    return VECTOR3{r.x * a.x + r.y * b.x + r.z * up.x, r.x * a.y + r.y * b.y + r.z * up.y,
                   r.x * a.z + r.y * b.z + r.z * up.z};
}

// The world's (x, y, z) and the flight model's (x, up, forward) swap the
// last two.
VECTOR3 Swapped(const VECTOR3& v) {
    return VECTOR3{v.x, v.z, v.y};
}

}  // namespace

AIRFIELD* FindNearestCarrierDeck(const VECTOR3& position, int camp, float distance) {
    AIRFIELD* nearest = nullptr;
    float best = distance;
    for (const auto& airfield : TERRAIN_WORLD::Airfields()) {
        if (airfield->kind != kDeckKind || airfield->state != 1 || (camp >= 0 && airfield->camp != camp))
            continue;
        const float d = Distance(position, airfield->origin);
        if (d <= best) {
            best = d;
            nearest = airfield.get();
        }
    }
    return nearest;
}

const std::vector<PLANE*>& PLANE::PlanesOnDeck(const AIRFIELD& deck) {
    return DeckLists()[&deck];
}

void PLANE::JoinDeckList(AIRFIELD& deck) {
    std::vector<PLANE*>& list = DeckLists()[&deck];
    deckListed_ = &deck;
    if (std::find(list.begin(), list.end(), this) != list.end())
        return;
    list.push_back(this);
    PlaneWorld().FilmDeckPassenger(*this, deck.id, true);
}

void PLANE::KeepDeckPlace(float steppedSeconds) {
    if (deckListed_ == nullptr)
        return;
    const AIRFIELD& deck = *deckListed_;
    const VECTOR3 v = deck.GetVelocity();
    const VECTOR3 p{static_cast<float>(worldPosition[0]) - steppedSeconds * v.x - deck.origin.x,
                    static_cast<float>(worldPosition[2]) - steppedSeconds * v.y - deck.origin.y,
                    static_cast<float>(worldPosition[1]) - steppedSeconds * v.z - deck.origin.z};
    deckPlace_ = InDeckFrame(deck, p);
    deckForward_ = InDeckFrame(deck, Swapped(attitude.forward));
    deckUp_ = InDeckFrame(deck, Swapped(attitude.up));
    PlaneWorld().FilmDeckPlace(*this, deck.id, deckPlace_, deckForward_, deckUp_);
}

// The flight model moves a plane on a deck with the deck's velocity; the
// place it keeps on the deck carries it through the ship's turns and
// through steps the two take at different times.
void PLANE::RideDeck(const AIRFIELD& deck) {
    if (&deck != deckListed_ || !IsOnPlatform())
        return;
    const VECTOR3 p = OutOfDeckFrame(deck, deckPlace_);
    worldPosition[0] = static_cast<double>(deck.origin.x + p.x);
    worldPosition[2] = static_cast<double>(deck.origin.y + p.y);
    worldPosition[1] = static_cast<double>(deck.origin.z + p.z);
    attitude.forward = Swapped(OutOfDeckFrame(deck, deckForward_));
    attitude.up = Swapped(OutOfDeckFrame(deck, deckUp_));
    FLIGHT::RebuildRightAxis(attitude);
    FLIGHT::UpdateAttitudeAngles(attitude);
    UpdateModelMatrix();
}

void PLANE::LeaveDeckList() {
    if (deckListed_ == nullptr)
        return;
    std::vector<PLANE*>& list = DeckLists()[deckListed_];
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty())
        DeckLists().erase(deckListed_);
    // A deck that went with its ship is gone from the film with it.
    const int airfield = AirfieldExists(deckListed_) ? deckListed_->id : -1;
    deckListed_ = nullptr;
    if (airfield >= 0)
        PlaneWorld().FilmDeckPassenger(*this, airfield, false);
}

// On the deck and low over it: the flight model learns whether the plane
// is at the catapult at the front or at the cables at the back, and the
// plane decides whether it lets the cables hold it and the catapult push
// it. Elsewhere the deck's flags go.
void PLANE::UpdateDeckContact() {
    const auto offDeck = [this] {
        if (hooked_)
            DebugLogPrintf(nullptr, "Plane hook: %s let the cable go off the deck\n", GetName());
        hooked_ = false;
        ClearPlatformMotion();
        groundFlags = static_cast<std::uint16_t>(groundFlags & ~kDeviceBits);
    };
    if (nearDeck_ == nullptr) {
        offDeck();
        return;
    }
    const AIRFIELD& deck = *nearDeck_;
    const VECTOR3 at = GetPosition();
    onDeck_ = deck.Contains(at) != 0;
    deckHeight = onDeck_ ? std::max(0.0f, deck.origin.z - groundZ_) : 0.0f;
    const float aboveDeck = at.z - deck.origin.z;
    if (!onDeck_ || aboveDeck >= 10.0f) {
        offDeck();
        return;
    }
    // Low over the deck its surface is the floor the wheels meet: a plane
    // coming in to land met only the sea under the ship and passed through.
    onShipDeck = 1;
    const GAME_DEF* definition = CurrentGameDef();
    const bool realCables = definition != nullptr && definition->carrierArresterCableReal != 0;
    const float length = deck.length;
    const VECTOR3 front = Along(deck.origin, deck.axis, 0.35f * length);
    const VECTOR3 rear = Along(deck.origin, deck.axis, -0.3f * length);
    const VECTOR3 forward = GetForward();
    const float along = forward.x * deck.axis.x + forward.y * deck.axis.y;
    const float rearDistance = Distance(at, rear);
    const bool atCatapult =
        Distance(at, front) < 0.15f * length && std::fabs(aboveDeck) < 2.0f && along >= 0.5f;
    const bool atCables = rearDistance < (realCables ? 0.2f : 0.3f) * length &&
                          std::fabs(aboveDeck) < 0.48f * deck.width && along >= 0.2f;
    const VECTOR3 velocity = deck.GetVelocity();
    const bool onWheels = flightState == 0 || flightState == 3;
    const bool hooked = HookHolds(atCables);
    SetPlatformMotion(VECTOR3{velocity.x, velocity.z, velocity.y}, VECTOR3{deck.axis.x, 0.0f, deck.axis.y},
                      atCatapult, hooked || (onWheels && atCables));
    if (!onWheels)
        return;
    SetGroundNormal(VECTOR3{0.0f, 0.0f, 1.0f});
    bool cablesHold = (atCables || hooked) && groundSpeed > 0.05f && trueAirspeed <= 0.6f * cruiseSpeed;
    if (!hooked && realCables && rearDistance >= (realisticModel != 0 ? 0.1f : 0.18f) * length)
        cablesHold = false;
    std::uint16_t flags = static_cast<std::uint16_t>(groundFlags & ~GROUND_FLAG::kArresterHolds);
    if (cablesHold)
        flags |= GROUND_FLAG::kArresterHolds;
    if (!atCatapult)
        flags = static_cast<std::uint16_t>(flags & ~GROUND_FLAG::kCatapultPushes);
    else if (CatapultMayPush())
        flags |= GROUND_FLAG::kCatapultPushes;
    groundFlags = flags;
}

// A plane that has just touched down and runs onto the cables fast catches
// one; a plane standing or taxiing there does not. The cable then holds it
// whatever its wheels do, as a real arrester does: let go the moment the
// wheels left the deck, a plane rebounding from its touchdown flew off
// again, and let go at the end of the cables' part of the deck it ran on
// with its brakes alone. It lets go once the plane stands on the deck.
bool PLANE::HookHolds(bool atCables) {
    constexpr std::uint32_t kCatchSteps = 50;  // 1 s on the wheels
    constexpr float kCatchSpeed = 10.0f;       // m/s over the deck
    const bool onWheels = flightState == 0 || flightState == 3;
    const bool was = hooked_;
    if (!hooked_)
        hooked_ = atCables && flightState == 0 && groundSteps < kCatchSteps && surfaceSpeed > kCatchSpeed;
    else if (onWheels && surfaceSpeed < 0.05f)
        hooked_ = false;
    if (hooked_ != was)
        DebugLogPrintf(nullptr, "Plane hook: %s %s at %.1f m/s over the deck\n", GetName(),
                       hooked_ ? "caught a cable" : "let the cable go", static_cast<double>(surfaceSpeed));
    return hooked_;
}

// The catapult launches a plane that runs its engines up to take off, not
// one idling or taxiing at the bow.
bool PLANE::CatapultMayPush() const {
    return flightState == 0 && GetEnginePower(0) > 0.7f;
}

// The deck check of the step: the nearest deck of the camp every 5 s, the
// deck's list as the plane lands on it, rolls on it and leaves it.
void PLANE::UpdateDeckList(bool wasFlying) {
    PLANE_WORLD& world = PlaneWorld();
    const std::uint32_t now = world.GameTime();
    if (now >= nextAirfieldCheck_) {
        nextAirfieldCheck_ = now + 5000;
        AIRFIELD* deck = FindNearestCarrierDeck(GetPosition(), Side(), 500.0f);
        if (deck != nearDeck_)
            LeaveDeckList();
        nearDeck_ = deck;
        if (deck == nullptr)
            deckHeight = 0.0f;
    }
    if (nearDeck_ == nullptr)
        return;
    const bool low = GetPosition().z - nearDeck_->origin.z < 10.0f;
    if (!onDeck_ || !low || !IsOnPlatform()) {
        LeaveDeckList();
        return;
    }
    if (wasFlying)
        JoinDeckList(*nearDeck_);
    KeepDeckPlace(stepLength);
}

void PLANE::OnShipMoved(AIRFIELD& ship) {
    if (&ship != nearDeck_ || &ship != airfield_ || !IsOnPlatform())
        return;
    const float share = PlaneWorld().Online() && carrierState_ != 1 ? 0.01f : 0.2f;
    const VECTOR3 point = Along(ship.start, ship.axis, ship.length * share);
    groundZ_ = PlaneWorld().GroundHeight(point.x, point.y);
    deckHeight = std::max(0.0f, ship.origin.z - groundZ_);
    worldPosition[0] = point.x;
    worldPosition[2] = point.y;
    worldPosition[1] = ship.origin.z;
    if (Mounting() != nullptr) {
        Mounting()->ResetMounting();
        worldPosition[1] += Mounting()->WheelHeight();
    }
    attitude.forward = Swapped(ship.axis);
    attitude.up = Swapped(DeckUp(ship));
    FLIGHT::RebuildRightAxis(attitude);
    FLIGHT::UpdateAttitudeAngles(attitude);
    StepFlightModel();
    UpdateModelMatrix();
    // The deck carries it on from its new place.
    if (deckListed_ == &ship)
        KeepDeckPlace(0.0f);
}

int PLANE::CarrierDeckCommand(int command) {
    PLANE_WORLD& world = PlaneWorld();
    if (!world.Online() || !IsOnPlatform() || airfield_ == nullptr || airfield_->kind != kDeckKind)
        return 1;
    if (carrierState_ == -1) {
        if (AllEnginesStopped() && command != -1) {
            world.SendPlaneStart(Number(), airfield_->id, 0);
            carrierState_ = 0;
        }
        return 0;
    }
    if (command == 1)
        return 0;
    world.SendPlaneStart(Number(), airfield_->id, 1);
    if (carrierState_ != 1)
        SetHidden(false);
    LeaveWorld();
    carrierState_ = -1;
    PlaceForStart(true, nullptr, nullptr);
    StopEngines();
    return 0;
}

}  // namespace PLANES
