/*
 * Tracks which film planes stand on which floating deck, and keeps enough state to undo the
 * changes when the film plays backwards. DeckRecord finds an airfield by its id, or a plane's deck
 * through DeckOf, and edits that airfield's passenger list. Two memories serve the way back: kept_
 * stacks the passenger lists of airfields destroyed forwards, and released_ holds the pose each
 * plane had when a record took it off a deck. A plane is meant to stand on one deck at a time, so
 * Create and DeckRecord both call PlaneGone before they attach it.
 */
#include "film/replay/film_float_airfields.h"

#include <algorithm>

#include "base/packed_positions.h"
#include "core/base/debug_log.h"

namespace FILM {

FILM_FLOAT_AF::FILM_FLOAT_AF(int id, int ship) : id_(id), ship_(ship) {}

FILM_FLOAT_AF::FILM_FLOAT_AF(int id, int camp, float x, float y, int heading, int shipType)
    : id_(id), camp_(camp), x_(x), y_(y), heading_(heading), shipType_(shipType) {}

void FILM_FLOAT_AF::SetPose(float x, float y, int heading) {
    x_ = x;
    y_ = y;
    heading_ = heading;
}

// The pointer leads into passengers_, so the next attach or detach on this deck can invalidate it.
FILM_FLOAT_AF::PASSENGER* FILM_FLOAT_AF::Find(int plane) {
    for (PASSENGER& p : passengers_)
        if (p.plane == plane)
            return &p;
    return nullptr;
}

const FILM_FLOAT_AF::PASSENGER* FILM_FLOAT_AF::Passenger(int plane) const {
    return const_cast<FILM_FLOAT_AF*>(this)->Find(plane);
}

// A plane already on the deck keeps its place and axes. A new one starts at the deck's origin with
// the default axes until SetPlaneSpot and SetPlanePose set them.
void FILM_FLOAT_AF::AttachPlane(int plane) {
    if (Find(plane) == nullptr)
        passengers_.push_back(PASSENGER{plane, {}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
}

void FILM_FLOAT_AF::DetachPlane(int plane) {
    std::erase_if(passengers_, [plane](const PASSENGER& p) { return p.plane == plane; });
}

bool FILM_FLOAT_AF::SetPlaneSpot(int plane, const std::array<float, 3>& spot) {
    PASSENGER* p = Find(plane);
    if (p != nullptr)
        p->spot = spot;
    return p != nullptr;
}

bool FILM_FLOAT_AF::SetPlanePose(int plane, const std::array<float, 3>& forward,
                                 const std::array<float, 3>& up) {
    PASSENGER* p = Find(plane);
    if (p != nullptr) {
        p->forward = forward;
        p->up = up;
    }
    return p != nullptr;
}

FILM_FLOAT_AIRFIELDS::FILM_FLOAT_AIRFIELDS() {
    Clear();
}
FILM_FLOAT_AIRFIELDS::~FILM_FLOAT_AIRFIELDS() = default;

// Stores a copy of the airfield given. Pointers to an earlier airfield of the same id are dead
// afterwards, and an id outside the slots gives null.
FILM_FLOAT_AF* FILM_FLOAT_AIRFIELDS::Create(const FILM_FLOAT_AF& airfield, bool forward) {
    if (airfield.Id() < 0 || airfield.Id() >= kFloatAirfields)
        return nullptr;
    const auto id = static_cast<std::size_t>(airfield.Id());
    airfields_[id] = std::make_unique<FILM_FLOAT_AF>(airfield);
    FILM_FLOAT_AF& made = *airfields_[id];
    // The lists come back last in, first out: if id 7 was destroyed twice forwards, the first
    // creation backwards takes the planes of the second destruction. PlaneGone runs first because
    // a plane may stand on another deck by now.
    if (!forward && !kept_[id].empty()) {
        for (const FILM_FLOAT_AF::PASSENGER& p : kept_[id].back()) {
            PlaneGone(p.plane);
            made.AttachPlane(p.plane);
            made.SetPlaneSpot(p.plane, p.spot);
            made.SetPlanePose(p.plane, p.forward, p.up);
        }
        kept_[id].pop_back();
    }
    return &made;
}

FILM_FLOAT_AF* FILM_FLOAT_AIRFIELDS::FindFilmFloatAirfield(int id) {
    return id >= 0 && id < kFloatAirfields ? airfields_[static_cast<std::size_t>(id)].get() : nullptr;
}

const FILM_FLOAT_AF* FILM_FLOAT_AIRFIELDS::FindFilmFloatAirfield(int id) const {
    return const_cast<FILM_FLOAT_AIRFIELDS*>(this)->FindFilmFloatAirfield(id);
}

void FILM_FLOAT_AIRFIELDS::DestroyFilmFloatAirfield(int id, bool forward) {
    if (id < 0 || id >= kFloatAirfields)
        return;
    auto& slot = airfields_[static_cast<std::size_t>(id)];
    // An empty passenger list is pushed too, so that a creation backwards pops the list of its own
    // destruction and not an older one. An empty slot pushes nothing.
    if (forward && slot != nullptr)
        kept_[static_cast<std::size_t>(id)].push_back(slot->Passengers());
    slot.reset();
}

// Gives the first match in id order, which is the only one as long as planes are attached after
// PlaneGone.
const FILM_FLOAT_AF* FILM_FLOAT_AIRFIELDS::DeckOf(int plane) const {
    for (const auto& airfield : airfields_)
        if (airfield != nullptr && airfield->Passenger(plane) != nullptr)
            return airfield.get();
    return nullptr;
}

// 121 takes the plane on forwards and releases it backwards, 122 the other
// way; 124 and 125 set its place and axes on the deck it stands on either way.
void FILM_FLOAT_AIRFIELDS::DeckRecord(std::span<const std::uint8_t> record, bool forward) {
    // The opcode is read without a size check, and one other than 121, 122 or 124 is handled as
    // 125, so callers must pass a non-empty record for which IsDeckRecord holds.
    const std::uint8_t op = record[0];
    if (op == 121 || op == 122) {
        // Byte 1 is the airfield and byte 2 the plane. Plane 255 is refused because released_ has
        // entries for 0 to 254 only.
        if (record.size() < 3 || record[2] >= 255)
            return;
        FILM_FLOAT_AF* airfield = FindFilmFloatAirfield(record[1]);
        if (airfield == nullptr) {
            if (!unknownAirfieldNoted_)
                DebugLogPrintf(nullptr,
                               "Film deck record %i names airfield %i, which the film does not hold\n", op,
                               record[1]);
            unknownAirfieldNoted_ = true;
            return;
        }
        if ((op == 121) == forward) {
            // Taken onto this deck off any other.
            if (airfield->Passenger(record[2]) == nullptr) {
                // This must be a copy taken before PlaneGone, which resets the plane's released_
                // entry and would lose the pose it left with.
                const FILM_FLOAT_AF::PASSENGER last = released_[record[2]];
                PlaneGone(record[2]);
                airfield->AttachPlane(record[2]);
                airfield->SetPlaneSpot(record[2], last.spot);
                airfield->SetPlanePose(record[2], last.forward, last.up);
            }
        } else if (const FILM_FLOAT_AF::PASSENGER* on = airfield->Passenger(record[2])) {
            // Saved before the detach, which erases the passenger this pointer leads to.
            released_[record[2]] = *on;
            airfield->DetachPlane(record[2]);
        }
        return;
    }
    // 124 carries a packed place from byte 2 on; 125 carries two packed directions, at bytes 2 and
    // 6.
    if (record.size() < (op == 124 ? 7u : 10u))
        return;
    const int plane = record[1];
    FILM_FLOAT_AF* deck = const_cast<FILM_FLOAT_AF*>(DeckOf(plane));
    if (deck == nullptr) {
        if (!offDeckNoted_)
            DebugLogPrintf(nullptr, "Film deck record %i names plane %i, which stands on no deck\n", op,
                           plane);
        offDeckNoted_ = true;
        return;
    }
    if (op == 124) {
        std::array<float, 3> spot{};
        GAME::UnpackOffsetShort(record.data() + 2, spot.data());
        deck->SetPlaneSpot(plane, spot);
        return;
    }
    std::array<float, 3> along{}, up{};
    GAME::UnpackDirection(record.data() + 2, along.data());
    GAME::UnpackDirection(record.data() + 6, up.data());
    deck->SetPlanePose(plane, along, up);
}

// Also resets the pose kept in released_, so a later record that takes the plane on starts from
// the default one. A number outside 0 to 254 has no such entry but is still taken off the decks.
void FILM_FLOAT_AIRFIELDS::PlaneGone(int plane) {
    if (plane >= 0 && plane < 255)
        released_[static_cast<std::size_t>(plane)] = FILM_FLOAT_AF::PASSENGER{plane};
    for (auto& airfield : airfields_)
        if (airfield != nullptr)
            airfield->DetachPlane(plane);
}

// The constructor runs this too, to give each released_ entry its plane's number.
void FILM_FLOAT_AIRFIELDS::Clear() {
    for (auto& airfield : airfields_) airfield.reset();
    for (auto& kept : kept_) kept.clear();
    for (int plane = 0; plane < 255; ++plane) released_[static_cast<std::size_t>(plane)].plane = plane;
    unknownAirfieldNoted_ = false;
    offDeckNoted_ = false;
}

}  // namespace FILM
