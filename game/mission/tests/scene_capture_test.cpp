/*
 * Changes the side of a scene, or takes an airfield away, and checks which calls the capture code
 * makes on its host and in which order. The fake host writes one line of text for each call that
 * acts on the mission and answers questions from plain fields that a test sets beforehand. Mission
 * script calls go to a separate recorder. Expected lists are compared whole, so an extra, absent
 * or reordered call fails a test.
 */
#include "mission/network/scene_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace MISSION_LOOP;

// Records calls that carry two integers as "name first second" and drops those with a string, so a
// test sees only the former.
class NO_HANDLERS : public TRIGGER_HANDLERS {
public:
    bool Active() override { return true; }
    void CallHandlerInt(const char* name, std::int32_t first, std::int32_t second) override {
        calls.push_back(std::string(name) + " " + std::to_string(first) + " " + std::to_string(second));
    }
    void CallHandlerString(const char*, std::int32_t, std::int32_t, const char*) override {}
    std::vector<std::string> calls;
};

// Scene 4 ("Red Hill") holds airfields 10 and 11; side 1 is "Red", its
// long name "Reds"; the planes choose again into the airfields left.
class FAKE_HOST : public SCENE_CAPTURE_HOST {
public:
    void NotifySubscribers(int scene, int side) override { Note("notify", scene, side); }
    int SceneSide(int) override { return side; }
    // One side is kept for the whole host, whatever scene is named, so a test should change one
    // scene at a time or reset side itself.
    void SetSceneSide(int, int s) override { side = s; }
    std::string SceneName(int) override { return sceneName; }
    std::string SceneMapCoords(int) override { return "K7"; }
    // Scene 3 gets handle 0x100 + 3 = 259, a value that cannot be mistaken for the scene number in
    // a recorded call.
    std::uint32_t SceneHandle(int scene) override { return 0x100u + static_cast<std::uint32_t>(scene); }
    bool AirfieldInScene(int airfield, int scene) override {
        return scene == 4 && (airfield == 10 || airfield == 11);
    }
    bool SceneHasAirfield(int scene) override { return scene == 4; }
    bool MissionRunning() override { return running; }
    bool AiHost() override { return aiHost; }
    void FilmSceneSide(int scene, int n, int o) override { Note("film", scene, n, o); }
    void CheckTargetScene(int scene) override { Note("target", scene); }
    std::string SideShortName(int s) override { return s == 1 ? "Red" : s == 2 ? "Blu" : ""; }
    std::string SideName(int s) override {
        return s == 1 ? "Reds" : s == 2 ? "Blues" : "side" + std::to_string(s);
    }
    std::string GameText(int number) override {
        // Text 175 has four places to fill: loser, scene, map coordinates and winner. Other
        // numbers come back as "text N", so a recorded message shows which text was asked for.
        return number == 175 ? "%s lost %s (%s) to %s" : "text " + std::to_string(number);
    }
    void LogEvent(int colour, const std::string& line) override {
        calls.push_back("log " + std::to_string(colour) + " " + line);
    }
    void ShowTimedMessage(const std::string& text, std::int32_t ms) override {
        calls.push_back("show " + text + " " + std::to_string(ms));
    }
    // Hands out a copy of the list. What the capture code does to a plane does not come back here,
    // so a test that needs a changed plane sets the list again.
    std::vector<CAPTURE_PLANE> Planes() override { return planes; }
    bool PlayerOutsidePlanes(CAPTURE_PLANE& plane) override {
        // The plane passed in is filled only when true is returned. outsidePlayer is borrowed and
        // must outlive the capture call.
        if (!outsidePlayer)
            return false;
        plane = *outsidePlayer;
        return true;
    }
    void DropSelection(int plane) override { Note("drop", plane); }
    void FreeSpot(const CAPTURE_PLANE& plane) override { Note("free", plane.id, plane.airfield, plane.spot); }
    bool SelectAirfieldAgain(int plane) override {
        Note("select", plane);
        // The answer decides the next call: on false the player is shown a message, while another
        // plane is deleted.
        return airfieldsLeft;
    }
    void DeletePlane(int plane) override { Note("delete", plane); }
    void ClearLanding(int plane) override { Note("unland", plane); }
    int PlayerHomeAirfield() override { return home; }
    void ClearPlayerHomeAirfield() override { Note("unhome"); }
    int ArmingAirfield() override { return arming; }
    void ClearArmingAirfield() override { Note("unarm"); }
    void ForgetAirfield(int airfield) override { Note("forget", airfield); }

    // -99 marks an argument not given and is left out of the line; -1 is a real value, used for
    // "no airfield" or "no spot", and is written.
    void Note(const char* what, int a = -99, int b = -99, int c = -99) {
        std::string line = what;
        for (int v : {a, b, c})
            if (v != -99)
                line += " " + std::to_string(v);
        calls.push_back(line);
    }

    int side = 1;
    std::string sceneName = "Red Hill";
    bool running = true, aiHost = false, airfieldsLeft = true;
    int home = -1, arming = -1;
    std::vector<CAPTURE_PLANE> planes;
    const CAPTURE_PLANE* outsidePlayer = nullptr;
    std::vector<std::string> calls;
};

CAPTURE_PLANE Plane(int id, int airfield, int spot, bool computer, bool player = false) {
    CAPTURE_PLANE plane;
    plane.id = id;
    plane.airfield = airfield;
    plane.spot = spot;
    plane.computer = computer;
    plane.player = player;
    return plane;
}

TEST(SceneCaptureTest, TheSceneNameLosesItsSideTag) {
    const std::string shortNames[5] = {"", "Red", "Blu", "", ""};
    const std::string longNames[5] = {"", "Reds", "Blues", "", ""};
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Red Hill", " Hill"},    // a short tag at the start: 3 characters skipped
        {"Blues Bay", "es Bay"},  // the short name matches first
        {"Port Reds", "Port "},   // further in: cut before it
        {"Hill", "Hill"},         // no tag
        {"Re", "Re"},             // shorter than any tag
        {"Red", ""},              // the tag alone
    };
    for (const auto& c : cases) EXPECT_EQ(SceneDisplayName(c.name, shortNames, longNames), c.shown) << c.name;
}

TEST(SceneCaptureTest, ACapturedSceneIsFilmedLoggedAndTriggeredOnTheAiHost) {
    FAKE_HOST host;
    // The short name "Red" matches before the long name "Reds", so three characters go and the log
    // line reads "s Hill".
    host.sceneName = "Reds Hill";
    host.aiHost = true;
    NO_HANDLERS handlers;
    SCENE_CAPTURE capture(host, handlers);
    // Scene 3 has no airfields in this host, so no plane calls mix with the film, log and script
    // calls.
    capture.SceneSideChanged(3, 2);
    EXPECT_EQ(host.side, 2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"notify 3 2", "film 3 2 1", "target 3",
                                                    "log 13 Reds lost s Hill (K7) to Blues"}));
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"capture_scene 259 1"}));
    // Outside a mission only the side changes.
    host.calls.clear();
    host.running = false;
    // The AI host flag is still set, so the stopped mission alone keeps the film, log and script
    // silent.
    capture.SceneSideChanged(3, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"notify 3 1"}));
    EXPECT_EQ(handlers.calls.size(), 1u);
}

// A computer plane parked on the captured airfield keeps its spot booked,
// the player's plane frees its spot before choosing again; with no airfield
// left the player sees text 69 and stays, another plane is deleted.
TEST(SceneCaptureTest, PlanesOfACapturedAirfieldMoveOrLeave) {
    struct CASE {
        const char* what;
        bool airfieldsLeft;
        std::vector<std::string> calls;
        bool noAirfield;
    } cases[] = {
        {"airfields left", true, {"drop 1", "free 2 10 5", "select 2", "select 3", "unhome"}, false},
        {"none left",
         false,
         {"drop 1", "free 2 10 5", "select 2", "show text 69 5000", "select 3", "delete 3", "unhome"},
         true},
    };
    for (const CASE& c : cases) {
        FAKE_HOST host;
        host.airfieldsLeft = c.airfieldsLeft;
        // Keeps the film, target and log calls out of the list, leaving the notification and the
        // calls about planes.
        host.running = false;
        host.home = 11;
        // Plane 1 is the computer's and only loses its selection. Plane 2 is the player's and
        // holds spot 5. Plane 3 has no spot, so there is nothing to free. Plane 4 is on airfield
        // 12, outside the scene, and must not appear.
        host.planes = {Plane(1, 10, 3, true), Plane(2, 10, 5, false, true), Plane(3, 11, -1, false),
                       Plane(4, 12, 1, false)};
        CAPTURE_PLANE replica = Plane(5, 10, 2, false);
        // Stands on the captured airfield like plane 1 and plane 2, yet no call may name it.
        replica.replica = true;
        host.planes.push_back(replica);
        NO_HANDLERS handlers;
        SCENE_CAPTURE capture(host, handlers);
        capture.SceneSideChanged(4, 2);
        host.calls.erase(host.calls.begin());  // the subscribers
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_EQ(capture.NoAirfield(), c.noAirfield) << c.what;
    }
}

TEST(SceneCaptureTest, ThePlayerWithoutAnAirfieldChoosesAgainWhenASceneWithOneChanges) {
    FAKE_HOST host;
    host.running = false;
    host.airfieldsLeft = false;
    // With no spot booked and no airfield left, the first change leads to nothing but the failed
    // choice that sets NoAirfield.
    host.planes = {Plane(2, 10, -1, false, true)};
    NO_HANDLERS handlers;
    SCENE_CAPTURE capture(host, handlers);
    capture.SceneSideChanged(4, 2);
    ASSERT_TRUE(capture.NoAirfield());
    // The player now has airfield -1 and so is on no captured field. It is chosen for again
    // because NoAirfield is still set, and the successful choice clears it.
    host.planes = {Plane(2, -1, -1, false, true)};
    host.airfieldsLeft = true;
    host.calls.clear();
    capture.SceneSideChanged(4, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"notify 4 1", "select 2"}));
    EXPECT_FALSE(capture.NoAirfield());
}

// A closed airfield keeps the planes' landing choice, a removed one clears
// it and is forgotten.
TEST(SceneCaptureTest, ALostAirfieldReleasesItsPlanes) {
    struct CASE {
        bool removed;
        std::vector<std::string> calls;
    } cases[] = {
        {false, {"drop 1", "select 2", "unarm"}},
        {true, {"drop 1", "unland 2", "select 2", "unarm", "forget 10"}},
    };
    for (const CASE& c : cases) {
        FAKE_HOST host;
        host.arming = 10;
        CAPTURE_PLANE player = Plane(2, 10, 4, false, true);
        player.landingAirfield = 10;
        // Plane 3 is on airfield 12 and checks that other airfields' planes are left alone.
        host.planes = {Plane(1, 10, 3, true), player, Plane(3, 12, 1, false)};
        NO_HANDLERS handlers;
        SCENE_CAPTURE capture(host, handlers);
        capture.AirfieldLost(10, c.removed);
        EXPECT_EQ(host.calls, c.calls) << c.removed;
    }
}

TEST(SceneCaptureTest, APlayerOutsideThePlanesIsReleasedOrLosesItsHome) {
    FAKE_HOST host;
    // Kept as a local of the test because the host holds only a pointer to it.
    const CAPTURE_PLANE player = Plane(7, 10, 1, false, true);
    host.outsidePlayer = &player;
    host.airfieldsLeft = false;
    NO_HANDLERS handlers;
    SCENE_CAPTURE capture(host, handlers);
    capture.AirfieldLost(10, false);
    // The plane list is empty, so these calls can only come from the player outside it, handled as
    // a listed player without an airfield would be.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"select 7", "show text 69 5000"}));
    host.outsidePlayer = nullptr;
    // With no plane to choose for, the home airfield is all that ties the player to airfield 10,
    // and it alone is cleared.
    host.home = 10;
    host.calls.clear();
    capture.AirfieldLost(10, false);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unhome"}));
}

}  // namespace
