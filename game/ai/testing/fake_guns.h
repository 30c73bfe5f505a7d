#pragma once

// Test stand-ins for the guns' neighbours: an owner standing still at a
// place with a side, a gun that records the rounds it makes, and a target
// at a place with a velocity.

#include <cstdint>
#include <vector>

#include "ai/framework/hostility.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gun_target.h"

namespace AI_TESTING {

// An owner without rotation: owner space is world space shifted to its place.
struct FAKE_GUN_OWNER : AI::GUNOWNER {
    VECTOR3 place{0.0f, 0.0f, 0.0f};
    VECTOR3 velocity{0.0f, 0.0f, 0.0f};
    std::uint32_t enemyMask = 0;
    int side = 0;
    int quality = 0;

    VECTOR3 GetVelocity() const override { return velocity; }
    VECTOR3 PointToWorld(const VECTOR3& p) const override {
        return VECTOR3{p.x + place.x, p.y + place.y, p.z + place.z};
    }
    VECTOR3 PointFromWorld(const VECTOR3& p) const override {
        return VECTOR3{p.x - place.x, p.y - place.y, p.z - place.z};
    }
    VECTOR3 DirToWorld(const VECTOR3& d) const override { return d; }
    VECTOR3 DirFromWorld(const VECTOR3& d) const override { return d; }
    std::uint32_t GetEnemyMask() const override { return enemyMask; }
    int GetSide() const override { return side; }
    int GetAIQuality() const override { return quality; }
};

struct ROUND {
    VECTOR3 start, direction, velocity;
    float fuseTime;
};

struct RECORDING_GUN : AI::GUNBASE {
    explicit RECORDING_GUN(const AI::GUN_MOUNT& mount = AI::GUN_MOUNT{}) : AI::GUNBASE(mount) {}
    void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                     float fuseTime) override {
        rounds.push_back(ROUND{start, direction, ownerVelocity, fuseTime});
    }
    std::vector<ROUND> rounds;
};

struct FAKE_TARGET : AI::GUNTARGET {
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 velocity{0.0f, 0.0f, 0.0f};
    float radius = 5.0f;
    float armour = 0.0f;
    int side = 1;
    int value = 0;

    float GetRadius() const override { return radius; }
    float GetArmour() const override { return armour; }
    float GetHeight() const override { return position.z; }
    VECTOR3 GetPosition() const override { return position; }
    VECTOR3 GetDirection() const override { return VECTOR3{0.0f, 1.0f, 0.0f}; }
    VECTOR3 GetVelocity() const override { return velocity; }
    std::uint32_t GetSideMask() const override { return 1u << side; }
    int GetValue() const override { return value; }
    AI::UNITI* AsUnit() const override { return nullptr; }
};

// A target filed in the air or ground index as long as it lives.
template <class ENTRY>
struct FILED_TARGET final : FAKE_TARGET, ENTRY {
    AI::GUNTARGET& GetGunTarget() override { return *this; }
    void File(const VECTOR3& at) {
        position = at;
        ENTRY::Register(at);
    }
};
using AIR_FAKE = FILED_TARGET<AI::AIRTARGET>;
using GROUND_FAKE = FILED_TARGET<AI::GRDTARGET>;

}  // namespace AI_TESTING
