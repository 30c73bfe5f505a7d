// The program's in-flight mouse: the input devices' motion of the frame
// turns the view of the running flight.

#include "sortie/flight/program_in_flight_mouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cockpit/view_state.h"
#include "hud/chat_line.h"
#include "input/peripherals.h"
#include "mission/testing/fake_view_command_host.h"

namespace {

// The heading's turn, the full turns taken off.
float Turned(float before, float after) {
    // std::remainder gives the nearest equivalent turn, from -pi to pi. A heading that wrapped
    // from 0 to 2 pi - 2 = 4.28 still reads as -2.
    return std::remainder(after - before, 2.0f * std::numbers::pi_v<float>);
}

// Sets the global mouse state for one test and clears it, with the view, at the end of the scope.
// Declared first in the test, it is destroyed after the objects that use that state.
struct MOUSE_MOVED {
    MOUSE_MOVED(float dx, float dy) {
        PERIPHERALS::g_MouseX = dx;
        PERIPHERALS::g_MouseY = dy;
        PERIPHERALS::g_MouseButtons = 0;
    }
    ~MOUSE_MOVED() {
        PERIPHERALS::g_MouseX = PERIPHERALS::g_MouseY = 0;
        PERIPHERALS::g_MouseButtons = 0;
        COCKPIT::ResetView();
    }
};

TEST(ProgramInFlightMouse, TheFramesMouseMotionTurnsTheOutsideView) {
    MOUSE_MOVED moved(512, 0);
    COCKPIT::View().mode = COCKPIT::VIEW_EXTERNAL_PLANE;
    const float before = COCKPIT::View().planeViewHeading;
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST host;
    MISSION_LOOP::VIEW_COMMANDS viewCommands(host);
    SORTIE::PROGRAM_IN_FLIGHT_MOUSE mouse(viewCommands);
    mouse.Update();
    // A motion of 512 turns the heading by -2 radians, 1/256 for each unit, against the sign of
    // the motion.
    EXPECT_NEAR(Turned(before, COCKPIT::View().planeViewHeading), -2.0f, 1e-5f);
    // The turn is still measured from the first heading, so a second Update that turned again
    // would show as more than -2.
    PERIPHERALS::g_MouseX = 0;
    mouse.Update();
    EXPECT_NEAR(Turned(before, COCKPIT::View().planeViewHeading), -2.0f, 1e-5f) << "no motion, no turn";
}

}  // namespace
