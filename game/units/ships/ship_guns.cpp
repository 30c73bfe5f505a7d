/*
 * Turns a ship mount's shots into rounds and picks what the mount shoots at. A shot with a flight
 * time enters at CreateRound, which works out an aim point and calls the gun type's own Fire; Fire
 * settles the round record and the barrel positions, and MakeOne cuts the fuse, counts the round
 * and passes it on. The rounds go to a single maker shared by the guns of every ship, which is
 * held as a plain pointer and not owned here, so its owner has to take it out before destroying
 * it. The gunners only search for targets and fire nothing themselves.
 */
#include "units/ships/ship_guns.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/small_utilities.h"
#include "core/base/debug_log.h"

namespace AI {

namespace SHIP_GUNS_LOCAL {

// Handed out by reference so that InstallShipRoundMaker can assign through it; null until a maker
// is installed.
SHIP_ROUND_MAKER*& Maker() {
    static SHIP_ROUND_MAKER* maker = nullptr;
    return maker;
}

GUN_MOUNT MountAt(const SHIP_MOUNT& mount, const GUN_PARAMS* params) {
    GUN_MOUNT at;
    at.position = VECTOR3{mount.X(), mount.Y(), mount.Z()};
    at.params = params;
    return at;
}

// The result is always false, so the caller can log and give up in one return statement.
bool Refuse(const char* pattern) {
    DebugLogPrintf(GetDebugLog(),
                   "Ship gun: node pattern \"%s\" refused (one %%d of the mount number only)\n", pattern);
    return false;
}

}  // namespace SHIP_GUNS_LOCAL

using namespace SHIP_GUNS_LOCAL;

void InstallShipRoundMaker(SHIP_ROUND_MAKER* maker) {
    Maker() = maker;
}

// Copies the pattern character by character and formats the number where the placeholder stands:
// "gun_%02d" with 7 gives "gun_07". A pattern without a placeholder is copied as it is and
// accepted. A null pattern fails without a log line. After a refusal out still holds the text
// built up to that point, so go by the result and not by out.
bool FormatMountPattern(const char* pattern, int number, std::string* out) {
    out->clear();
    if (pattern == nullptr)
        return false;
    bool placed = false;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p != '%') {
            out->push_back(*p);
            continue;
        }
        if (p[1] == '%') {
            out->push_back('%');
            ++p;
            continue;
        }
        // Flags and at most two width digits are skipped, leaving q on what has to be the
        // conversion letter.
        const char* q = p + 1;
        while (*q == '-' || *q == '+' || *q == ' ' || *q == '0' || *q == '#') ++q;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(*q)) && digits < 2) ++q, ++digits;
        // A precision, a length modifier, a third width digit or a '%' at the very end all leave q
        // on some other character and are refused here. This check is what allows the pattern's
        // own text to be used as a format with exactly one int argument.
        if (placed || (*q != 'd' && *q != 'i' && *q != 'u'))
            return Refuse(pattern);
        // The piece from '%' up to and including the letter: four characters for "%02d".
        const std::string spec(p, static_cast<std::size_t>(q - p + 1));
        char text[64];
        std::snprintf(text, sizeof text, spec.c_str(), number);
        out->append(text);
        placed = true;
        // Left on the conversion letter; the loop's own step then moves past it.
        p = q;
    }
    return true;
}

// Starts from the defaults of GUN_PARAMS and replaces a value only when the record's number is
// usable, so a non-finite range or one not above the minimum range keeps the default.
GUN_PARAMS ShipGunParams(const SHIP_GUN_GROUP& group) {
    GUN_PARAMS params;
    const float range = group.Range();
    if (std::isfinite(range) && range > params.minRange)
        params.maxRange = range;
    const SHIP_ROUND round = SHIP_ROUND::From(group.RoundRecord());
    // Stored as an inverse: a speed of 800 becomes 0.00125. CreateRound divides by this value, so
    // it must not be zero.
    if (std::isfinite(round.muzzleSpeed) && round.muzzleSpeed > 1.0f)
        params.inverseMuzzleSpeed = 1.0f / round.muzzleSpeed;
    params.penetration = 1e9f;  // ship guns engage any armour
    return params;
}

SHIP_GUN_COMMON::SHIP_GUN_COMMON(GUNOWNER& ship, const SHIP_GUN_GROUP& group, const SHIP_MOUNT& mount,
                                 const GUN_PARAMS& params)
    : GUNBASE(MountAt(mount, &params), 1.0f, mount.LimitA(), mount.LimitB()), group_(group), mount_(mount) {
    AttachToOwner(ship);
    SetAimAngles(mount.Yaw(), mount.Pitch());
}

// Recovers the aim distance from the flight time: 2 seconds at an inverse speed of 0.00125 is
// 1600. The direction has to be of unit length for the target to lie at that distance.
void SHIP_GUN_COMMON::CreateRound(const VECTOR3& start, const VECTOR3& direction,
                                  const VECTOR3& ownerVelocity, float flightTime) {
    const float distance = flightTime / Params().inverseMuzzleSpeed;
    const VECTOR3 target{start.x + direction.x * distance, start.y + direction.y * distance,
                         start.z + direction.z * distance};
    Fire(start, ownerVelocity, target, distance);
}

// The offset is at right angles to the local direction (sinYaw, cosYaw, 0), so barrels stay side
// by side as the gun turns. With no z part, pitch does not move them.
VECTOR3 SHIP_GUN_COMMON::LateralOffset(float c) const {
    return LocalDirToWorld(VECTOR3{c * cosYaw, -c * sinYaw, 0.0f});
}

void SHIP_GUN_COMMON::MakeOne(const std::uint8_t* record, const VECTOR3& muzzle, const VECTOR3& velocity,
                              const VECTOR3& target, float distance, bool tracer) {
    // Works on a local round, so cutting the fuse leaves the group's record as it was for later
    // shots.
    SHIP_ROUND round = SHIP_ROUND::From(record);
    // The fuse is only ever shortened: 3000 with an aim distance of 1600 becomes 1600, while an
    // aim distance of 4000 leaves it at 3000.
    if ((round.flags & SHIP_ROUND::kTimeFused) != 0 && round.fuseDistance > distance)
        round.fuseDistance = distance;
    ++roundsMade_;
    if (tracer)
        ++tracersMade_;
    if (Maker() != nullptr)
        Maker()->MakeRound(round, muzzle, velocity, target, Owner() != nullptr ? Owner()->GetSide() : 0);
}

SHIPGUN::SHIPGUN(GUNOWNER& ship, const SHIP_GUN_GROUP& group, const SHIP_MOUNT& mount)
    : SHIP_GUN_COMMON(ship, group, mount, ShipGunParams(group)) {
    const std::uint32_t draw = (GAME::TABLE_RANDOM::Next() >> 8) & 0xFFFFu;
    const std::int32_t interval = group.TracerInterval();
    // With an interval of 4 the counter starts anywhere from 0 to 4, so mounts of one group need
    // not fire their tracers together. The + 1 also keeps the divisor from being zero at interval
    // 0.
    tracerCounter =
        interval >= 0 ? static_cast<std::int32_t>(draw % (static_cast<std::uint32_t>(interval) + 1u)) : 0;
}

void SHIPGUN::Fire(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& target, float distance) {
    const std::int32_t interval = Group().TracerInterval();
    ++tracerCounter;
    // With an interval of 4 and a counter starting at 2, the second shot is a tracer and then
    // every fourth. An interval of zero or less gives none.
    const bool tracer = interval > 0 && tracerCounter >= interval;
    if (tracer)
        tracerCounter -= interval;
    const float c = Group().TwinSpacing();
    // No usable spacing means a single barrel, firing from the muzzle itself.
    if (c == 0.0f || !std::isfinite(c)) {
        MakeOne(tracer ? Group().TracerRecord() : Group().RoundRecord(), muzzle, velocity, target, distance,
                tracer);
        return;
    }
    const VECTOR3 o = LateralOffset(c);
    // A twin shot advances the counter once though it makes two rounds, and at most one of them is
    // a tracer, its barrel drawn at random. -1 matches neither barrel.
    const int tracerBarrel = tracer ? static_cast<int>((GAME::TABLE_RANDOM::Next() >> 8) & 1u) : -1;
    for (int barrel = 0; barrel < 2; ++barrel) {
        // The barrels sit at plus and minus the offset, so they are twice the spacing value apart.
        const float sign = barrel == 0 ? 1.0f : -1.0f;
        const VECTOR3 at{muzzle.x + o.x * sign, muzzle.y + o.y * sign, muzzle.z + o.z * sign};
        const bool isTracer = barrel == tracerBarrel;
        MakeOne(isTracer ? Group().TracerRecord() : Group().RoundRecord(), at, velocity, target, distance,
                isTracer);
    }
}

SHIPCANNON::SHIPCANNON(GUNOWNER& ship, const SHIP_GUN_GROUP& group, const SHIP_MOUNT& mount)
    : SHIP_GUN_COMMON(ship, group, mount, ShipGunParams(group)) {}

// Each barrel's round starts at its own offset, but all share one target and one fuse distance.
// The salvo has no tracers.
void SHIPCANNON::Fire(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& target, float distance) {
    for (int i = 0; i < Group().Barrels(); ++i) {
        const VECTOR3 o = LateralOffset(Group().BarrelOffset(i));
        MakeOne(Group().RoundRecord(), VECTOR3{muzzle.x + o.x, muzzle.y + o.y, muzzle.z + o.z}, velocity,
                target, distance, false);
    }
}

// An aircraft is taken as soon as the search finds one; a ground target must also pass
// CanHitTarget, otherwise the result is null and the gun has no target.
GUNTARGET* SHIPGUNNER::FindTarget(GUNBASE& gun) {
    const float range = group_.Range(), height = group_.HeightTerm();
    if (GUNTARGET* air = gun.FindAirTarget(VECTOR3{0, 250, 0}, range + 250.0f, height - 25.0f, range, self_))
        return air;
    GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{0, 150, 0}, range, self_);
    return ground != nullptr && gun.CanHitTarget(*ground) ? ground : nullptr;
}

// Only the low elevation case looks for aircraft and tests a ground target with CanHitTarget. In
// the other case the ground search's result is returned untested.
GUNTARGET* SHIPCANNONER::FindTarget(GUNBASE& gun) {
    const float range = group_.Range();
    if (group_.Elevation() < 0.1f) {
        if (GUNTARGET* air = gun.FindAirTarget(VECTOR3{0, 200, 0}, range + 100.0f, 0.0f, range, self_))
            return air;
        GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{0, 150, 0}, range, self_);
        return ground != nullptr && gun.CanHitTarget(*ground) ? ground : nullptr;
    }
    return gun.FindGroundTarget(VECTOR3{0, 200, 0}, range, self_);
}

}  // namespace AI
