/*
 * Checks how a camera type change is carried out, by the camera alone and through the film
 * commands that ask for one. The camera reports its side effects to a seam object that writes them
 * down as text, so a test compares both what happened and in which order. The last test goes
 * through the command layer with a fake control, to show that a change the control refuses does
 * not reach the command state.
 */
#include "film/player/film_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "film/player/film_commands.h"
#include "film/player/film_screen_messages.h"
#include "film/reader/film_scene_records.h"
#include "film/testing/fake_film_control.h"
#include "film/testing/fake_film_replay.h"

namespace {

using CALLS = std::vector<std::string>;

struct RECORDING_SEAMS : FILM::FILM_CAMERA::SEAMS {
    CALLS calls;
    void EnterKeys(int type) override { calls.push_back("enter " + std::to_string(type)); }
    void LeaveKeys(int type) override { calls.push_back("leave " + std::to_string(type)); }
    void MapShown(bool shown) override { calls.push_back(shown ? "map on" : "map off"); }
};

// Each change leaves the old type's keys before the new type's are bound;
// the map view is shown before its keys and put away after them.
TEST(FilmCamera, ATypeChangeLeavesTheOldTypesKeysAndBindsTheNewOnes) {
    RECORDING_SEAMS seams;
    FILM::FILM_CAMERA camera(seams);
    struct CASE {
        int type;
        bool keep;
        CALLS calls;
        int uses;
    };
    // The rows run on one camera, so each starts from the type the row above left. The first row
    // has nothing to leave; kept types do not add up, as going from 2 to 5 leaves the count at 1.
    const CASE cases[] = {
        {2, true, {"map on", "enter 2"}, 1},
        {5, true, {"leave 2", "map off", "enter 5"}, 1},
        {4, false, {"leave 5", "enter 4"}, 0},
        {4, false, {"leave 4", "enter 4"}, 0},  // the counter stays at 0
        {5, true, {"leave 4", "enter 5"}, 1},
    };
    for (const CASE& c : cases) {
        seams.calls.clear();
        ASSERT_TRUE(camera.Set(c.type, c.keep)) << c.type;
        EXPECT_EQ(seams.calls, c.calls) << c.type;
        EXPECT_EQ(camera.Type(), c.type);
        EXPECT_EQ(camera.UseCount(), c.uses) << c.type;
    }
    seams.calls.clear();
    camera.Reset();
    EXPECT_EQ(seams.calls, CALLS{"leave 5"});
    EXPECT_EQ(camera.Type(), FILM::kDefaultCamera);
    EXPECT_EQ(camera.UseCount(), 0);
    camera.Reset();
    // The list was not cleared after the first reset, so one entry still in it means the second
    // reset added none.
    EXPECT_EQ(seams.calls, CALLS{"leave 5"}) << "nothing to leave in the default type";
}

TEST(FilmCamera, LocksRefuseChangesTheSecondSparingTheHelpWindow) {
    RECORDING_SEAMS seams;
    FILM::FILM_CAMERA camera(seams);
    camera.SetLocks(true, false);
    EXPECT_FALSE(camera.Set(4, false));
    camera.SetLocks(false, true);
    EXPECT_FALSE(camera.Set(5, true));
    EXPECT_FALSE(camera.Set(2, true));
    EXPECT_EQ(camera.Type(), FILM::kDefaultCamera);
    EXPECT_EQ(camera.UseCount(), 0);
    EXPECT_TRUE(seams.calls.empty());
    // The second lock is still set here, yet type 4 gets through, while 5 and 2 were refused under
    // it.
    EXPECT_TRUE(camera.Set(4, false));
    EXPECT_EQ(camera.Type(), FILM::kHelpCamera);
}

// A refused change leaves the film player's camera type as it was.
TEST(FilmCamera, ARefusedChangeKeepsTheCommandsCameraType) {
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::SCENE_RECORDS scene{replay, nullptr};
    FILM::FILM_SCREEN_MESSAGE_MANAGER messages;
    FILM_TESTING::RECORDING_FILM_CONTROL control;
    FILM::FILM_COMMANDS commands{control, scene, messages};
    control.cameraLocked = true;
    control.mapMark = true;
    // Execute returns true although the control refuses: the command was known, and the refusal
    // shows in the unchanged type.
    for (const int command : {401, 402, 403}) {
        EXPECT_TRUE(commands.Execute(command));
        EXPECT_EQ(commands.State().cameraType, FILM::kDefaultCamera) << command;
    }
    EXPECT_TRUE(control.mapMark) << "the map's mark stays for the map view";
    control.cameraLocked = false;
    EXPECT_TRUE(commands.Execute(403));
    EXPECT_EQ(commands.State().cameraType, FILM::kLogCamera);
}

}  // namespace
