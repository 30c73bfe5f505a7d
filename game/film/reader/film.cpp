#include "film/reader/film.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/packed_positions.h"

namespace FILM {

namespace {

constexpr std::uint8_t kSceneGunsStart = 182, kSceneGunsStop = 183;

// What each opcode's record is to the film's planes: none, a record of
// the plane in byte 1 handed on as it is, one that also sets its held
// values or its place on a deck, or a deck record naming the plane in
// byte 2 (one lookup for every record the film plays).
enum PLANE_PART : std::uint8_t { NO_PLANE, PLANE_STATE, PLANE_VALUES_OR_DECK, PLANE_AT_2 };

constexpr std::array<std::uint8_t, 256> kPlanePart = [] {
    std::array<std::uint8_t, 256> part{};
    for (int op = 0; op < 256; ++op) {
        const bool state = op == 13 || op == 14 || (op >= 95 && op <= 104) || (op >= 106 && op <= 119) ||
                           op == 123 || op == 124 || op == 125 || (op >= 126 && op <= 155) || op == 192;
        const bool values = op == 127 || (op >= 128 && op <= 136) || (op >= 144 && op <= 155);
        const bool deck = op == 124 || op == 125;
        part[static_cast<std::size_t>(op)] = op == 121 || op == 122 ? PLANE_AT_2
                                             : values || deck       ? PLANE_VALUES_OR_DECK
                                             : state                ? PLANE_STATE
                                                                    : NO_PLANE;
    }
    return part;
}();

}  // namespace

int PlaneNumberOf(RECORD record) {
    const std::uint8_t part = kPlanePart[record[0]];
    return part == NO_PLANE ? -1 : record[part == PLANE_AT_2 ? 2 : 1];
}

FILM::FILM(FILM_REPLAY& replay, FILM_TEXTS* texts)
    : replay_(replay),
      scene_(replay, texts),
      units_(replay),
      ships_(replay),
      parachuters_(replay),
      trains_(replay),
      weapons_(replay),
      planeValues_(std::make_unique<PLANE_VALUES[]>(255)),
      planeLimits_(std::make_unique<PLANE_LIMITS[]>(255)) {}

FILM::~FILM() = default;

void FILM::PlaneBirthOrDeath(RECORD record) {
    // L is at least 42: the fixed fields and the name's zero.
    if (record.size() < 43 || record[1] < 42)
        return;
    const int number = record[2];
    if (number >= 255)
        return;
    const bool player = (record[3] & 0x80) != 0;
    if (planes_[number]) {
        planes_[number] = false;
        ships_.Airfields().PlaneGone(number);
        if (scene_.WatchedPlane() == number)
            scene_.SetWatchedPlane(-1);
        replay_.DestroyPlane(number, player);
        return;
    }
    FILM_REPLAY::PLANE_BIRTH birth;
    birth.number = number;
    birth.typeIndex = record[3] & 0x7F;
    birth.player = player;
    GAME::UnpackPositionFine(record.data() + 4, birth.position.data());
    std::memcpy(birth.flightBlock.data(), record.data() + 13, 24);
    birth.flightStep = GetU32(record.data() + 37);
    const char* name = reinterpret_cast<const char*>(record.data() + 41);
    // A name is at most 31 characters, whatever room a damaged record gives it.
    birth.name.assign(name, strnlen(name, std::min<std::size_t>(record[1] - 41u, 31)));
    planes_[number] = true;
    ships_.Airfields().PlaneGone(number);
    planeLimits_[number] = replay_.PlaneLimits(birth.typeIndex);
    planeValues_[number] = StartPlaneValues(planeLimits_[number]);
    if (player)
        scene_.SetWatchedPlane(number);
    birth.ghost = player && ghostLook_;
    replay_.CreatePlane(birth);
}

void FILM::PlaneHit(RECORD record) {
    if (!Forward() || record.size() < 8 || !PlaneExists(record[1]))
        return;
    FILM_REPLAY::PLANE_HIT hit;
    hit.kind = record[2] & 0x7F;
    hit.debris = (record[2] & 0x80) != 0;
    hit.sound = record[3];
    int y = 0, x = 0, z = 0;
    GAME::UnpackHitPoint(GetU32(record.data() + 4), &y, &x, &z);
    hit.point = {static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.02f, static_cast<float>(z) * 0.04f};
    replay_.PlaneHit(record[1], hit);
}

void FILM::SceneGuns(RECORD record) {
    if (record.size() >= 3)
        replay_.SceneGuns(GetU16(record.data() + 1), (record[0] == kSceneGunsStart) == Forward());
}

inline void FILM::PlaneState(RECORD record) {
    // Bit 255 is never set: a number of 255 names no plane.
    if (const int number = record[1]; planes_[number])
        replay_.PlaneRecord(number, record, Forward());
}

bool FILM::StepTick() {
    // The plane state records, the most of a film, are handed on in the
    // walk itself.
    return WalkWholeTick([this](RECORD record) {
        const std::uint8_t opcode = record[0];
        if (kPlanePart[opcode] == PLANE_STATE)
            PlaneState(record);
        else if (opcode >= 10)
            Dispatch(record);
    });
}

void FILM::Dispatch(RECORD record) {
    // Plane records first, the most of a film; most of them are only
    // handed on. Which family takes any other record hangs on its opcode
    // alone: after the first record of an opcode the family that took it
    // takes the rest.
    const std::uint8_t part = kPlanePart[record[0]];
    if (part == PLANE_STATE) {
        PlaneState(record);
        return;
    }
    if (part != NO_PLANE) {
        PlaneRecord(record);
        return;
    }
    const bool forward = Forward();
    switch (routes_[record[0]]) {
        case ROUTE::UNITS:
            units_.Handle(record, forward, FilmTime());
            return;
        case ROUTE::SHIPS:
            ships_.Handle(record, forward, FilmTime());
            return;
        case ROUTE::PARACHUTERS:
            parachuters_.Handle(record, forward);
            return;
        case ROUTE::TRAINS:
            trains_.Handle(record, forward, FilmTime());
            return;
        case ROUTE::WEAPONS:
            weapons_.Handle(record, forward);
            return;
        case ROUTE::UNKNOWN:
        case ROUTE::OTHER:
            break;
    }
    routes_[record[0]] = DispatchAnyWay(record);
}

void FILM::PlaneRecord(RECORD record) {
    const int number = PlaneNumberOf(record);
    if (!PlaneExists(number))
        return;
    const auto result = ApplyPlaneValueRecord(planeValues_[number], record, Forward(), planeLimits_[number]);
    if (result == PLANE_VALUE_RESULT::CLEAR_DAMAGE_EFFECTS)
        replay_.ClearPlaneDamageEffects(number);
    if (IsDeckRecord(record[0]))
        ships_.Airfields().DeckRecord(record, Forward());
    replay_.PlaneRecord(number, record, Forward());
}

FILM::ROUTE FILM::DispatchAnyWay(RECORD record) {
    if (record[0] == 12) {
        PlaneBirthOrDeath(record);
        return ROUTE::OTHER;
    }
    if (record[0] == 33) {
        PlaneHit(record);
        return ROUTE::OTHER;
    }
    if (record[0] == 105) {
        ghostLook_ = Forward();
        replay_.SetGhostLook(ghostLook_);
        return ROUTE::OTHER;
    }
    if (scene_.Handle(record, Forward(), FilmTime())) {
        if (record[0] == 10 && Forward() && HasHeader())
            replay_.LoadWorld(Header()[kHeaderTerrain]);
        return ROUTE::OTHER;
    }
    if (record[0] >= 163 && record[0] <= 176) {
        if (record.size() >= 3)
            if (FILM_GUN* gun = replay_.Gun(record[0], GetU16(record.data() + 1)))
                ApplyGunRecord(*gun, record, FilmTime(), Forward());
        return ROUTE::OTHER;
    }
    if (units_.Handle(record, Forward(), FilmTime()))
        return ROUTE::UNITS;
    if (ships_.Handle(record, Forward(), FilmTime()))
        return ROUTE::SHIPS;
    if (parachuters_.Handle(record, Forward()))
        return ROUTE::PARACHUTERS;
    if (trains_.Handle(record, Forward(), FilmTime()))
        return ROUTE::TRAINS;
    if (weapons_.Handle(record, Forward()))
        return ROUTE::WEAPONS;
    replay_.Record(record, Forward());
    if (record[0] == kSceneGunsStart || record[0] == kSceneGunsStop)
        SceneGuns(record);
    return ROUTE::OTHER;
}

}  // namespace FILM
