/*
 * Drives the in-flight mouse frame by frame through a host that supplies the motion, buttons,
 * screen and view, and records what the mouse asks for in return. The mouse keeps the buttons of
 * the last frame, so presses and releases show only as a difference between two Update calls. The
 * tests therefore set the host's fields, call Update, and compare the recorded strings, whose
 * order counts as well.
 */
#include "mission/player/in_flight_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RECORDING_HOST : MISSION_LOOP::IN_FLIGHT_MOUSE_HOST {
    float dx = 0, dy = 0;
    int buttons = 0;
    int screen = 1;
    bool turret = false;
    bool shift = false;
    std::vector<std::string> calls;

    // The motion is not used up by reading: it stays until a test changes it, so a second Update
    // would see the same movement again.
    void ReadMouse(float& x, float& y, int& b) override {
        x = dx;
        y = dy;
        b = buttons;
    }
    int ScreenMode() override { return screen; }
    bool TurretView() override { return turret; }
    bool LeftShiftHeld() override { return shift; }
    void StepTurret(int step) override { calls.push_back("turret " + std::to_string(step)); }
    void Trigger(int event) override { calls.push_back("trigger " + std::to_string(event)); }
    // std::to_string writes a float with six decimals, hence "-2.000000" in the expected calls.
    void RotateViewHorizontal(float d) override { calls.push_back("horizontal " + std::to_string(d)); }
    void RotateViewVertical(float d) override { calls.push_back("vertical " + std::to_string(d)); }
    void ZoomView(float d) override { calls.push_back("zoom " + std::to_string(d)); }
    void ScrollEventLog(float d, int b, bool event) override {
        // The cast drops any fraction of the distance, so the log rows use whole numbers. The "
        // event" suffix tells a frame in which a button changed from one in which it is merely
        // held.
        calls.push_back("log " + std::to_string(static_cast<int>(d)) + " " + std::to_string(b) +
                        (event ? " event" : ""));
    }
    void MoveMapZoomPoint(int b, bool event) override {
        calls.push_back("map " + std::to_string(b) + (event ? " event" : ""));
    }
    bool MapClicksAllowed() override { return mapClicks; }
    int ClickedMapAirfield() override { return clickedAirfield; }
    void ChooseMapAirfield(int airfield) override { calls.push_back("airfield " + std::to_string(airfield)); }

    bool mapClicks = true;
    // A value of -1 stands for a click that hits no airfield.
    int clickedAirfield = 3;
};

using CALLS = std::vector<std::string>;

// A frame's mouse, by the frame before: what it turns, zooms, steps or fires.
TEST(InFlightMouse, EachFramesMotionAndButtonsActByScreenAndView) {
    const struct {
        const char* name;
        float dx, dy;
        // Buttons are bits: 1 is the left, 2 the right. With before 0 and buttons 2 the right one
        // was just pressed; with 2 and 2 it is held; with 1 and 0 the left one was just released.
        // The release row on screen 3 still expects "trigger 4", although a press there does
        // nothing, so firing ends even after the screen has changed.
        int before, buttons;
        int screen;
        bool turret, shift;
        CALLS calls;
    } cases[] = {
        {"motion turns the view",
         512,
         -256,
         0,
         0,
         1,
         false,
         false,
         {"horizontal -2.000000", "vertical 1.000000"}},
        {"the right button held zooms", 0, 128, 2, 2, 1, false, false, {"zoom 15.000000"}},
        {"a motion too small turns nothing", 0.001f, 0, 0, 0, 1, false, false, {}},
        {"another screen turns nothing", 512, 0, 0, 0, 3, false, false, {}},
        {"a right press steps the turret", 0, 0, 0, 2, 1, true, false, {"turret 1"}},
        {"with the left Shift backwards", 0, 0, 0, 2, 1, true, true, {"turret -1"}},
        {"a held right button steps no more", 0, 0, 2, 2, 1, true, false, {}},
        {"a right press outside the turret view", 0, 0, 0, 2, 1, false, false, {}},
        {"the left button fires in turret view", 0, 0, 0, 1, 1, true, false, {"trigger 2"}},
        {"and stops", 0, 0, 1, 0, 1, true, false, {"trigger 4"}},
        {"no press on another screen", 0, 0, 0, 1, 3, true, false, {}},
        {"but a release", 0, 0, 1, 0, 3, true, false, {"trigger 4"}},
        {"the left button outside the turret view", 0, 0, 0, 1, 1, false, false, {}},
        {"the event log scrolls", 0, 40, 0, 0, 5, false, false, {"log 40 0"}},
        {"a left press on the event log", 0, 0, 0, 1, 5, false, false, {"log 0 1 event"}},
        {"a drag on the event log", 0, -8, 1, 1, 5, false, false, {"log -8 1"}},
        {"the map's zoom point moves", 10, 0, 0, 0, 2, false, false, {"map 0"}},
        {"a left click on the map chooses its airfield",
         0,
         0,
         0,
         1,
         2,
         false,
         false,
         {"map 1 event", "airfield 3"}},
        {"a held left button chooses none", 4, 0, 1, 1, 2, false, false, {"map 1"}},
        {"a release chooses none", 0, 0, 1, 0, 2, false, false, {"map 0 event"}},
    };
    for (const auto& row : cases) {
        RECORDING_HOST host;
        MISSION_LOOP::IN_FLIGHT_MOUSE mouse(host);
        // The first frame runs with no motion, on the default screen and outside the turret view,
        // so it only teaches the mouse the earlier buttons. Clearing the calls afterwards leaves
        // just the second frame's to compare.
        host.buttons = row.before;
        host.turret = false;
        mouse.Update();  // the frame before, with the buttons as they were
        host.calls.clear();
        host.dx = row.dx;
        host.dy = row.dy;
        host.buttons = row.buttons;
        host.screen = row.screen;
        host.turret = row.turret;
        host.shift = row.shift;
        mouse.Update();
        EXPECT_EQ(host.calls, row.calls) << row.name;
    }
}

// Without map clicks, or with no airfield under the click, nothing is chosen.
TEST(InFlightMouse, AMapClickWithoutAnAirfieldChoosesNothing) {
    for (const bool allowed : {false, true}) {
        RECORDING_HOST host;
        host.screen = 2;
        host.mapClicks = allowed;
        host.clickedAirfield = -1;
        MISSION_LOOP::IN_FLIGHT_MOUSE mouse(host);
        // No frame has run yet, so the button counts as newly pressed. The map still gets its
        // click event in both passes; only the airfield choice must be absent.
        host.buttons = 1;
        mouse.Update();
        EXPECT_EQ(host.calls, (CALLS{"map 1 event"})) << allowed;
    }
}

// A new mission forgets the buttons held in the last one.
TEST(InFlightMouse, ResetForgetsTheButtons) {
    RECORDING_HOST host;
    host.turret = true;
    MISSION_LOOP::IN_FLIGHT_MOUSE mouse(host);
    host.buttons = 2;
    mouse.Update();
    // Without this call the second Update would see the right button as held and step nothing, as
    // in the held row of the table above. With it, the same button counts as a new press and the
    // turret steps again.
    mouse.Reset();
    mouse.Update();
    EXPECT_EQ(host.calls, (CALLS{"turret 1", "turret 1"}));
}

}  // namespace
