/*
 * Answers the collision checks from fields, maps and a list of colliding pairs, and notes most
 * acts as short texts in one shared list, so a test can check their order across kinds. Damage
 * values and projectile tests are kept apart and leave no text there. Acts do not change the facts
 * the queries return, except that creating a plane can swap the player's object.
 */
#pragma once

// Test support: the objects the collision checks meet, with facts a test
// sets per object and a record of every act the checks ask for.

#include <map>
#include <string>
#include <vector>

#include "mission/player/collision_subjects.h"

namespace GAME_TESTING {

struct FAKE_COLLISION_SUBJECTS : MISSION_LOOP::COLLISION_SUBJECTS {
    // Borrowed, like every object pointer here: nothing in this struct frees one, not even Delete
    // or ExplodeAndDelete, so the test keeps the objects alive.
    INTERFACE_OBJECT* player = nullptr;
    // The player's object after CreatePlayerPlane (null: the same).
    INTERFACE_OBJECT* nextPlayer = nullptr;
    INTERFACE_OBJECT* reportedBy = nullptr;
    bool parachutist = false;
    bool networkClient = false;
    bool shootDelayRuns = false;
    bool runwayCollisions = true;
    bool sideCheck = false;
    bool airfieldContains = false;
    float damageTable = 0.0f;
    int contactKind = 2;
    std::map<INTERFACE_OBJECT*, MISSION_LOOP::COLLISION_PLANE> planes;
    std::map<INTERFACE_OBJECT*, MISSION_LOOP::COLLISION_PARACHUTIST> parachutists;
    std::map<INTERFACE_OBJECT*, MISSION_LOOP::COLLISION_GROUND> ground;
    // Pairs that collide (self, other).
    std::vector<std::pair<INTERFACE_OBJECT*, INTERFACE_OBJECT*>> colliding;

    std::vector<std::string> calls;
    std::vector<int> endCodes;
    INTERFACE_OBJECT* killer = nullptr;
    std::vector<float> damage;
    int projectileTests = 0;

    INTERFACE_OBJECT* PlayerObject() override { return player; }
    bool PlayerIsParachutist() override { return parachutist; }
    bool NetworkClient() override { return networkClient; }
    bool ShootDelayRuns() override { return shootDelayRuns; }
    bool RunwayCollisions() override { return runwayCollisions; }
    bool SideCheck() override { return sideCheck; }
    // A negative side is hostile to nobody: 1 and 2 are hostile, 1 and 1 are not, and neither are
    // -1 and 2.
    bool AreSidesHostile(int a, int b) override { return a >= 0 && b >= 0 && a != b; }
    // Indexing the map adds a default record for a plane the test has not listed, so an unknown
    // object gets default facts rather than an error. Parachutist and Ground work the same way.
    MISSION_LOOP::COLLISION_PLANE Plane(INTERFACE_OBJECT& plane) override { return planes[&plane]; }
    MISSION_LOOP::COLLISION_PARACHUTIST Parachutist(INTERFACE_OBJECT& p) override { return parachutists[&p]; }
    MISSION_LOOP::COLLISION_GROUND Ground(INTERFACE_OBJECT& object) override { return ground[&object]; }
    bool AirfieldContains(INTERFACE_OBJECT&, INTERFACE_OBJECT&) override { return airfieldContains; }
    bool Collides(INTERFACE_OBJECT& self, INTERFACE_OBJECT& other) override {
        // The order within a pair matters: listing (a, b) does not make b collide with a. A test
        // that wants both directions lists both pairs.
        for (const auto& pair : colliding)
            if (pair.first == &self && pair.second == &other)
                return true;
        return false;
    }
    int ContactKind(INTERFACE_OBJECT&) override { return contactKind; }
    float DamageTableValue(int) override { return damageTable; }
    void SendCollision(int owner, int other, int self) override {
        // The numbers follow the parameter order, so owner 1, other 2 and self 3 give "collision 1
        // 2 3".
        calls.push_back("collision " + std::to_string(owner) + " " + std::to_string(other) + " " +
                        std::to_string(self));
    }
    void SendCrash() override { calls.push_back("crash"); }
    void FlushDeletedObjects() override { calls.push_back("flush"); }
    void EndPlayerFlight(int code, INTERFACE_OBJECT* by) override {
        endCodes.push_back(code);
        // Only the last call's object is kept, while endCodes holds the code of every call.
        killer = by;
        calls.push_back("end " + std::to_string(code));
    }
    void CreatePlayerPlane(int landed, int destroyed, int onWater, int crashLanded) override {
        // The swap comes at this call and not before, so checks made earlier still see the old
        // object. nextPlayer is not cleared, and later calls set the same object again.
        if (nextPlayer != nullptr)
            player = nextPlayer;
        // The four values are joined without spaces: landed 1 with the rest 0 gives "create 1000".
        calls.push_back("create " + std::to_string(landed) + std::to_string(destroyed) +
                        std::to_string(onWater) + std::to_string(crashLanded));
    }
    void MoveToStartAirfield(int airfield) override {
        calls.push_back("restart at " + std::to_string(airfield));
    }
    void ReportObjectDestroyed(INTERFACE_OBJECT&, int code, INTERFACE_OBJECT* by) override {
        // The destroyed object itself is not noted, only the code and the last object named as the
        // cause.
        reportedBy = by;
        calls.push_back("report " + std::to_string(code));
    }
    void ExplodeAndDelete(INTERFACE_OBJECT&) override { calls.push_back("explode other"); }
    void Delete(INTERFACE_OBJECT&) override { calls.push_back("delete"); }
    void ExplodePlayer() override { calls.push_back("explode player"); }
    void Bounce(INTERFACE_OBJECT&, INTERFACE_OBJECT&) override { calls.push_back("bounce"); }
    void TouchDown() override { calls.push_back("touch down"); }
    // Kept out of calls, so a test sees the values in order but not where they fall among the
    // other acts.
    void DamageGround(INTERFACE_OBJECT&, float value) override { damage.push_back(value); }
    void TestProjectiles(INTERFACE_OBJECT&) override { ++projectileTests; }
};

}  // namespace GAME_TESTING
