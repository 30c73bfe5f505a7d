/*
 * Checks which lists and cell tables the registry puts planes, projectiles and plane parts into,
 * and that removal takes them out again. RECORDING_REGISTRY_SERVICES logs the calls the registry
 * makes, and its online and film flags steer the choice of lists. The tests own the objects
 * through unique_ptr; the registry just refers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission/core/mission_registry.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

// Records the registry's calls by object name.
class RECORDING_REGISTRY_SERVICES : public REGISTRY_SERVICES {
public:
    // Can be switched in the middle of a test, as the registry asks for both flags again on later
    // calls.
    bool online = false;
    bool film = false;
    std::vector<std::string> calls;
    void FilmBirth(INTERFACE_OBJECT&) override { calls.push_back("birth"); }
    void FilmDeath(INTERFACE_OBJECT&) override { calls.push_back("death"); }
    void RegisterGameObject(INTERFACE_OBJECT&, bool add) override {
        calls.push_back(add ? "register" : "unregister");
    }
    bool Online() override { return online; }
    bool PlayingFilm() override { return film; }
    // Makes side 1 the player's side: planes of side 1 go to playerSidePlanes, those of side 2 to
    // otherSidePlanes.
    int PlayerSide() override { return 1; }
    void RefreshTargets() override { calls.push_back("refresh"); }
    void MoveTargetOn(INTERFACE_OBJECT&) override { calls.push_back("next target"); }
    void ReleaseNetworkObject(INTERFACE_OBJECT&) override { calls.push_back("release"); }
};

// The caller owns the object. The matrix is the one source of its position, from which the
// registry must work out the cell.
INTERFACE_OBJECT* ObjectAt(float x, float y) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x, m.m[3][1] = y;
    return new INTERFACE_OBJECT(new OBJECT(m), "o.o6", nullptr, 0, false);
}

class MissionRegistry : public testing::Test {
protected:
    RECORDING_REGISTRY_SERVICES services;
    // Services and tables stand before the registry that is built on them, so they are constructed
    // first and destroyed last.
    CELL_TABLE planeCells{17}, objectCells{17};
    MISSION_REGISTRY registry{services, planeCells, objectCells};
};

TEST_F(MissionRegistry, PlanesGoToTheirListsAndCells) {
    std::unique_ptr<INTERFACE_OBJECT> friendPlane(ObjectAt(-1, 0)), enemy(ObjectAt(600, 0)),
        player(ObjectAt(0, 0));
    registry.AddPlane(*player, 1, true);
    registry.AddPlane(*friendPlane, 1, false);
    registry.AddPlane(*enemy, 2, false);
    EXPECT_EQ(registry.units.Count(), 3);
    EXPECT_EQ(registry.gunOwners.Count(), 3);
    EXPECT_TRUE(registry.playerSidePlanes.Contains(friendPlane.get()));
    EXPECT_TRUE(registry.otherSidePlanes.Contains(enemy.get()));
    EXPECT_EQ(friendPlane->cellNode.index, 255);  // x = -1: the last column
    EXPECT_EQ(planeCells.NodeCount(), 3);
    services.online = true;
    // Entered by hand to show that RemovePlane also clears a list which AddPlane did not fill.
    registry.planesSeen.Add(enemy.get());
    registry.RemovePlane(*enemy);
    EXPECT_EQ(registry.planesSeen.Count(), 0);
    registry.RemovePlane(*player);
    EXPECT_EQ(planeCells.NodeCount(), 1);
    EXPECT_EQ(registry.otherSidePlanes.Count(), 0);
    // The first "birth" pair is the player's; the friend's is followed by "refresh", the enemy's
    // is not. Removing the enemy moves the target on, removing the player's plane does not. Both
    // removals run online and therefore end with "release".
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"birth", "register", "birth", "register", "refresh", "birth",
                                        "register", "death", "unregister", "next target", "release", "death",
                                        "unregister", "release"}));
}

TEST_F(MissionRegistry, ProjectilesByKindOnlineAndOffline) {
    std::unique_ptr<INTERFACE_OBJECT> a(ObjectAt(0, 0)), b(ObjectAt(0, 0)), c(ObjectAt(0, 0));
    registry.AddProjectile(*a, 5, 0);
    registry.AddProjectile(*b, 8, 0);
    registry.AddProjectile(*c, 3, 2);
    EXPECT_EQ(registry.movingBodies.Count(), 3);
    // Kind 3 is counted among the moving bodies but enters neither this list nor a cell.
    EXPECT_EQ(registry.projectiles.Count(), 2);  // offline: kinds 5 and 8 share the list
    EXPECT_EQ(objectCells.NodeCount(), 2);
    EXPECT_TRUE(registry.projectiles8.Contains(b.get()));
    registry.RemoveProjectile(*b, 8);
    registry.RemoveProjectile(*a, 5);
    EXPECT_EQ(objectCells.NodeCount(), 0);
    services.online = true;
    // Online the same kind goes to a list of its own and into no cell, so the node count stays 0.
    registry.AddProjectile(*b, 8, 0);
    EXPECT_TRUE(registry.projectiles8Online.Contains(b.get()));
    EXPECT_EQ(objectCells.NodeCount(), 0);
    // The kind is passed again on removal and matches the one given when the object was added.
    registry.RemoveProjectile(*b, 8);
    registry.RemoveProjectile(*c, 3);
    EXPECT_EQ(registry.movingBodies.Count(), 0);
}

// Rounds without a tracer fly unfilmed: no birth and no death record, but
// every list and cell of a bullet.
TEST_F(MissionRegistry, OnlyFilmedBulletsHaveFilmRecords) {
    std::unique_ptr<INTERFACE_OBJECT> tracer(ObjectAt(0, 0)), plain(ObjectAt(0, 0));
    registry.AddProjectile(*tracer, 5, 0, true);
    registry.AddProjectile(*plain, 5, 0, false);
    EXPECT_EQ(registry.projectiles.Count(), 2);
    EXPECT_EQ(objectCells.NodeCount(), 2);
    EXPECT_TRUE(registry.projectiles5.Contains(tracer.get()));
    // The plain round is in the shared list and in a cell like the tracer, but not in the list for
    // kind 5.
    EXPECT_FALSE(registry.projectiles5.Contains(plain.get()));
    registry.RemoveProjectile(*plain, 5);
    registry.RemoveProjectile(*tracer, 5);
    // The single pair belongs to the tracer; two filmed rounds would have left four entries.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"birth", "death"}));
    EXPECT_EQ(registry.movingBodies.Count(), 0);
}

TEST_F(MissionRegistry, PlanePartsDuringAFilmGoToTheFilmsList) {
    std::unique_ptr<INTERFACE_OBJECT> part(ObjectAt(0, 0));
    services.film = true;
    registry.AddPlanePart(*part, true);
    EXPECT_EQ(registry.filmPlaneParts.Count(), 1);
    EXPECT_EQ(registry.movingBodies.Count(), 0);
    // Taken out while the film still plays, so the removal meets the same list as the addition.
    // With the film off, the same part goes to planeParts and the moving bodies.
    registry.AddPlanePart(*part, false);
    EXPECT_EQ(registry.filmPlaneParts.Count(), 0);
    services.film = false;
    registry.AddPlanePart(*part, true);
    EXPECT_EQ(registry.planeParts.Count(), 1);
    EXPECT_EQ(registry.movingBodies.Count(), 1);
}

}  // namespace
