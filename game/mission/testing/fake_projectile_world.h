#pragma once

// A projectile world for tests: flat ground at a height (or a function of
// x and y), a surface map, a terrain segment answer, a tallest object, a
// camera, a ground-object grid, box tests by object and recorded effects,
// hits and air bursts; and an owner that records what it is told.

#include <functional>
#include <string>
#include <vector>

#include "mission/weapons/projectile.h"
#include "world/grids/cell_table.h"

class FAKE_PROJECTILE_WORLD : public PROJECTILE_WORLD {
public:
    struct EFFECT {
        int kind;
        VECTOR3 point;
        int sound;
    };
    std::function<float(float, float)> ground = [](float, float) { return 0.0f; };
    std::function<int(float, float)> surface = [](float, float) { return 0; };
    bool terrainMeets = false;
    VECTOR3 terrainPoint{0, 0, 0};
    float tallest = 30.0f;
    float highest = 1000.0f;
    VECTOR3 camera{0, 0, 0};
    CELL_TABLE cells{17};
    CELL_TABLE planes{17};
    // Objects whose boxes the segment meets.
    std::vector<INTERFACE_OBJECT*> solid;
    std::int32_t random = 5;

    std::vector<EFFECT> effects;
    std::vector<INTERFACE_OBJECT*> hits;
    std::vector<float> bursts;  // radius, damage
    int groundQueries = 0;

    float GroundHeight(float x, float y) override {
        ++groundQueries;
        return ground(x, y);
    }
    int SurfaceType(float x, float y) override { return surface(x, y); }
    bool IntersectTerrain(const VECTOR3&, const VECTOR3&, VECTOR3& point) override {
        if (terrainMeets)
            point = terrainPoint;
        return terrainMeets;
    }
    float TallestObjectHeight() override { return tallest; }
    float HighestGround() override { return highest; }
    VECTOR3 CameraPosition() override { return camera; }
    CELL_TABLE* GroundObjects() override { return &cells; }
    CELL_TABLE* PlaneObjects() override { return &planes; }
    // Units whose hulls every segment meets, at its start (the first one answers).
    std::vector<INTERFACE_OBJECT*> units;
    INTERFACE_OBJECT* UnitHit(PROJTILE&, const VECTOR3& from, const VECTOR3&, PROJECTILE_HIT& hit) override {
        if (units.empty())
            return nullptr;
        hit.point = from;
        return units.front();
    }
    bool TestSegment(INTERFACE_OBJECT& object, const VECTOR3& from, const VECTOR3&,
                     PROJECTILE_HIT& hit) override {
        for (INTERFACE_OBJECT* s : solid)
            if (s == &object) {
                hit.point = from;
                return true;
            }
        return false;
    }
    void DeliverHit(INTERFACE_OBJECT& object, PROJTILE&, const PROJECTILE_HIT&) override {
        hits.push_back(&object);
    }
    void StartEffect(int kind, const VECTOR3& point, int sound) override {
        effects.push_back({kind, point, sound});
    }
    bool AirBurst(PROJTILE&, const VECTOR3&, float radius, float damage) override {
        bursts.push_back(radius);
        bursts.push_back(damage);
        calls.push_back("burst");
        return burstDamages;
    }
    bool burstDamages = true;  // the burst damaged a plane
    std::int32_t NextRandom() override { return random; }
    void Blast(BLAST_SOURCE&, INTERFACE_OBJECT* directHit) override {
        calls.push_back(directHit != nullptr ? "blast beside a hit" : "blast");
    }
    bool friendlyAirfield = false;
    bool FriendlyAirfieldAt(const VECTOR3&, int) override { return friendlyAirfield; }
    std::vector<int> craters;  // size classes
    void CreateCrater(const VECTOR3&, int sizeClass, bool) override { craters.push_back(sizeClass); }
    void MotorBurnedOut(PROJTILE&) override { calls.push_back("burnt out"); }
    void TorpedoRuns(PROJTILE&) override { calls.push_back("runs"); }
    std::vector<std::string> calls;  // burst, shared with the owner's calls in order
};

class RECORDING_PROJECTILE_OWNER : public PROJTILE_OWNER {
public:
    explicit RECORDING_PROJECTILE_OWNER(std::vector<std::string>& calls) : calls_(calls) {}
    int side = 1;
    bool replica = false;
    bool player = false;
    bool plane = false;
    INTERFACE_OBJECT* owned = nullptr;
    int GetSide() override { return side; }
    bool IsReplica() override { return replica; }
    bool IsPlayer() override { return player; }
    bool HasOwnerPlane() override { return plane; }
    bool IsOwnerOf(INTERFACE_OBJECT& object) override { return &object == owned; }
    void OnTargetHit(INTERFACE_OBJECT&) override { calls_.push_back("target hit"); }
    void OnGroundImpact() override { calls_.push_back("ground impact"); }
    void OnProjectileSpent() override { calls_.push_back("spent"); }

private:
    std::vector<std::string>& calls_;
};
