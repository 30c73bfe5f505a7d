#pragma once

// A ship's guns, one per mount of its hull's groups: AI::SHIPGUN, the
// quick-firing and anti-aircraft mounts (a tracer every n-th round after a
// random start, single or twin barrels), and AI::SHIPCANNON, the main
// armament firing a salvo of up to four barrels side by side. Each is a gun
// base with the mount's position and two pitch limits, its group's range;
// each shot's rounds go to the installed AI::SHIP_ROUND_MAKER with a copy of
// the group's round record, a time fuse cut to the aim distance. The
// gunners choose what the mount shoots at: AI::SHIPGUNNER aircraft first,
// then ships and ground units the gun can reach; AI::SHIPCANNONER ground
// targets, and aircraft first when its group's elevation value is below 0.1.

#include <cstdint>
#include <string>

#include "ai/guns/gunner.h"
#include "units/ships/ship_records.h"

namespace AI {

// Makes a ship gun's round in the world; none installed: only counted.
class SHIP_ROUND_MAKER {
public:
    virtual void MakeRound(const SHIP_ROUND& round, const VECTOR3& muzzle, const VECTOR3& velocity,
                           const VECTOR3& target, int side) = 0;

protected:
    ~SHIP_ROUND_MAKER() = default;
};
void InstallShipRoundMaker(SHIP_ROUND_MAKER* maker);

// A node name pattern with the mount number put in for its one integer
// placeholder (%d, %i or %u, with flags and width; "%%" is a '%'); false,
// with a log line, for any other '%' or a second placeholder.
bool FormatMountPattern(const char* pattern, int number, std::string* out);

// The gun parameters of a group: its range as the fire range.
GUN_PARAMS ShipGunParams(const SHIP_GUN_GROUP& group);

class SHIP_GUN_COMMON : public GUNBASE {
public:
    SHIP_GUN_COMMON(GUNOWNER& ship, const SHIP_GUN_GROUP& group, const SHIP_MOUNT& mount,
                    const GUN_PARAMS& params);
    const SHIP_GUN_GROUP& Group() const { return group_; }
    const SHIP_MOUNT& Mount() const { return mount_; }
    void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                     float flightTime) override;
    using GUNBASE::Fire;
    // Rounds made (ordinary and tracers).
    int RoundsMade() const { return roundsMade_; }
    int TracersMade() const { return tracersMade_; }

protected:
    // One round from the record at the muzzle (the fuse cut to distance).
    void MakeOne(const std::uint8_t* record, const VECTOR3& muzzle, const VECTOR3& velocity,
                 const VECTOR3& target, float distance, bool tracer);
    // The world offset (c cos, -c sin, 0) of the gun's horizontal angle.
    VECTOR3 LateralOffset(float c) const;

private:
    SHIP_GUN_GROUP group_;
    SHIP_MOUNT mount_;
    int roundsMade_ = 0;
    int tracersMade_ = 0;
};

class SHIPGUN final : public SHIP_GUN_COMMON {
public:
    SHIPGUN(GUNOWNER& ship, const SHIP_GUN_GROUP& group, const SHIP_MOUNT& mount);
    using SHIP_GUN_COMMON::Fire;
    void Fire(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& target, float distance) override;
    std::int32_t tracerCounter = 0;
};

class SHIPCANNON final : public SHIP_GUN_COMMON {
public:
    SHIPCANNON(GUNOWNER& ship, const SHIP_GUN_GROUP& group, const SHIP_MOUNT& mount);
    using SHIP_GUN_COMMON::Fire;
    void Fire(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& target, float distance) override;
};

class SHIPGUNNER final : public GUNNER {
public:
    SHIPGUNNER(SHIP_GUN_COMMON& gun, const GUNTARGET* self) : GUNNER(gun), group_(gun.Group()), self_(self) {}
    GUNTARGET* FindTarget(GUNBASE& gun) override;

protected:
    void Dispose() override {}

private:
    SHIP_GUN_GROUP group_;
    const GUNTARGET* self_;
};

class SHIPCANNONER final : public GUNNER {
public:
    SHIPCANNONER(SHIP_GUN_COMMON& gun, const GUNTARGET* self)
        : GUNNER(gun), group_(gun.Group()), self_(self) {}
    GUNTARGET* FindTarget(GUNBASE& gun) override;

protected:
    void Dispose() override {}

private:
    SHIP_GUN_GROUP group_;
    const GUNTARGET* self_;
};

}  // namespace AI
