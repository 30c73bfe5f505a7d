/*
 * Checks how key presses become calls on a fake FLIGHT_VIEWS, whose handlers log what they are
 * called with and copy the view's angles into the fixture. Down and Up change one key and then run
 * ResolveViewDirectionKeys, standing in for one mission frame per key event. The key state lives
 * in objects shared by the whole process, so the fixture resets it both before and after a test.
 * One test skips the keyboard and calls the mask, cancelling and heading functions directly.
 */
#include "controls/view_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "controls/testing/fake_flight_commands.h"
#include "flight/testing/fake_flight_views.h"
#include "prefs/game_config.h"
#include "screen2d/keys/keyboard.h"

namespace {

using namespace GAME;
using namespace GAME::KEYS;

constexpr float kPi = 3.14159265358979f;

class ViewKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeys();
        GAME_TESTING::FAKE_FLIGHT_VIEWS& seams = views_;
        seams.blocked = [this] { return blocked; };
        seams.enterLookMode = [this] { calls.push_back("enter"); };
        seams.leaveLookMode = [this] { calls.push_back("leave"); };
        seams.cockpitView = [this] { return cockpit; };
        seams.lookRestricted = [this] { return restricted; };
        seams.setCockpitLook = [this](float h, float p) {
            heading = h;
            pitch = p;
        };
        seams.handleViewKey = [this](int code, int) { calls.push_back("key " + std::to_string(code)); };
        seams.externalCameraFree = [] { return true; };
        seams.setExternalCamera = [this](float h, float p, bool back) {
            heading = h;
            pitch = p;
            lookBack = back;
        };
        seams.recordViewToFilm = [this] { ++recorded; };
        AttachFlightKeys(FlightDefaultLayout(), FlightCommands(), FlightKeyDefs(), kMissionKeyGroups, false);
    }
    void TearDown() override { ResetKeys(); }
    // The keyboard, the key commands' state and the preferences as at start.
    static void ResetKeys() {
        GAME::KEYBOARD::Reset();
        GAME::ResetKeyCommandState();
        GameConfig() = GAME_CONFIG();
    }
    GAME_TESTING::FAKE_FLIGHT_VIEWS views_;
    // Declared after views_ because it is built from it: members are built in order and destroyed
    // in reverse, so the fake outlives this object.
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_VIEWS> viewsInstalled_{views_};
    // The rest of the flight's commands: no plane, no mission.
    GAME_TESTING::FAKE_FLIGHT_COMMANDS flight_;
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_COMMANDS> flightInstalled_{flight_};

    // Presses and resolves at once. A test that wants two keys seen by one resolve calls
    // KEYBOARD::KeyDown for the first, as is done with Ctrl.
    void Down(int code) {
        KEYBOARD::KeyDown(code);
        ResolveViewDirectionKeys();
    }
    void Up(int code) {
        KEYBOARD::KeyUp(code);
        ResolveViewDirectionKeys();
    }

    std::vector<std::string> calls;
    bool blocked = false;
    bool cockpit = true;
    bool restricted = false;
    // HeadingOf and PitchOf give no negative value, so a -1 still standing shows that no view was
    // handed over.
    float heading = -1;
    float pitch = -1;
    bool lookBack = false;
    int recorded = 0;
};

TEST_F(ViewKeysTest, LeftWithRightCancelsAndLeavesTheLookMode) {
    Down(PAD4);
    EXPECT_FLOAT_EQ(heading, 4.712389f);
    Down(PAD6);
    // Left (1) and right (2) make 3, which cancels to 0. With a direction applied before, the
    // resolver leaves the look mode and returns before setting a view, so the film count stays at
    // 1.
    EXPECT_EQ(VIEW_KEYS::AppliedDirections(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "key 11", "leave"}));
    EXPECT_EQ(recorded, 1);
    EXPECT_FLOAT_EQ(heading, 4.712389f);  // leaving changes nothing else
}

TEST_F(ViewKeysTest, KeypadSevenCtrlAndKeypadFive) {
    Down(PAD7);
    EXPECT_FLOAT_EQ(heading, 7 * kPi / 4);
    EXPECT_FLOAT_EQ(pitch, 0.0f);
    Up(PAD7);
    EXPECT_EQ(calls.back(), "leave");
    // Ctrl is not resolved by itself; its state is read when the next direction key changes.
    // Keypad 7 then gives left, front and up, which pitches the view by 40 degrees.
    KEYBOARD::KeyDown(CTRL);
    Down(PAD7);
    EXPECT_FLOAT_EQ(heading, 7 * kPi / 4);
    EXPECT_FLOAT_EQ(pitch, 0.6981317f);
    Up(PAD7);
    KEYBOARD::KeyUp(CTRL);
    // With Ctrl up again, keypad 5 gives the up bit alone: heading 0, but a pitch of a quarter
    // turn. As the pitch is not zero, the code sent is 11 and not the straight-ahead 1.
    Down(PAD5);
    EXPECT_FLOAT_EQ(heading, 0.0f);
    EXPECT_FLOAT_EQ(pitch, kPi / 2);
    Up(PAD5);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "key 11", "leave", "enter", "key 11", "leave",
                                               "enter", "key 11", "leave"}));
}

TEST_F(ViewKeysTest, DirectionTable) {
    struct CASE {
        int mask;
        float heading;
    };
    // The last three rows mix keys. 2 | 128 is back with front and cancels to nothing; 1 | 32 is
    // left, back and right and leaves back; 8 | 256 is left, right and front and leaves front.
    const CASE cases[] = {
        {2, kPi},        {32, kPi / 2}, {4, 3 * kPi / 4}, {256, kPi / 4}, {1, 3.9269907f},
        {64, 5.497787f}, {128, 0.0f},   {2 | 128, 0.0f},  {1 | 32, kPi},  {8 | 256, 0.0f},
    };
    for (const CASE& c : cases) {
        const int d = VIEW_KEYS::CancelOpposites(VIEW_KEYS::DirectionsOfMask(c.mask, false));
        EXPECT_FLOAT_EQ(VIEW_KEYS::HeadingOf(d), c.heading) << c.mask;
    }
    EXPECT_EQ(VIEW_KEYS::DirectionsOfMask(0, true), 0);
    EXPECT_EQ(VIEW_KEYS::BitOfCommand(300), 0);
}

TEST_F(ViewKeysTest, HatExternalCameraRestrictionAndBlock) {
    cockpit = false;
    Down(HAT_DOWN);
    EXPECT_FLOAT_EQ(heading, kPi);
    EXPECT_TRUE(lookBack);
    Up(HAT_DOWN);
    cockpit = true;
    restricted = true;
    heading = -1;
    // The look mode is still entered under the restriction, but ApplyView returns before the look
    // is set or filmed, so the count keeps the 1 from the hat.
    Down(PAD8);
    EXPECT_EQ(heading, -1);
    EXPECT_EQ(recorded, 1);
    blocked = true;
    Down(PAD2);
    EXPECT_EQ(VIEW_KEYS::HeldMask(), 0);
    EXPECT_EQ(VIEW_KEYS::AppliedDirections(), 0);
    EXPECT_EQ(calls.back(), "leave");
    const std::size_t count = calls.size();
    ResolveViewDirectionKeys();  // nothing changed since
    EXPECT_EQ(calls.size(), count);
}

}  // namespace
