// The ground under the player's standing plane as the exit command weighs
// it: hostile only with the side relation on, an airfield by its camp
// against the plane's side, elsewhere the territory's camp.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sortie/player/program_exit_plane.h"

namespace {

using SORTIE::EXIT_GROUND;

TEST(ProgramExitPlane, HostileGroundByTheAirfieldOrElseTheTerritory) {
    struct CASE {
        const char* what;
        bool relation;
        SORTIE::EXIT_GROUND ground;
        bool onAirfield;
        bool inHostileScene;
        std::vector<std::pair<int, int>> asked;
    };
    const CASE cases[] = {
        {"relation off", false, {true, 3, -1}, false, false, {}},
        {"hostile airfield", true, {true, 3, -1}, true, false, {{3, 1}}},
        {"own airfield", true, {true, 1, 3}, false, false, {{1, 1}}},
        {"hostile territory", true, {false, -1, 3}, false, true, {{1, 3}}},
        {"own territory", true, {false, -1, 1}, false, false, {{1, 1}}},
        {"no territory", true, {false, -1, -1}, false, false, {}},
    };
    for (const CASE& c : cases) {
        std::vector<std::pair<int, int>> asked;
        GAME::FLIGHT_PLANE plane;
        plane.onAirfield = plane.inHostileScene = true;
        SORTIE::MarkHostileGround(plane, 1, c.relation, c.ground, [&asked](int a, int b) {
            asked.emplace_back(a, b);
            return a != b;
        });
        EXPECT_EQ(plane.onAirfield, c.onAirfield) << c.what;
        EXPECT_EQ(plane.inHostileScene, c.inHostileScene) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

}  // namespace
