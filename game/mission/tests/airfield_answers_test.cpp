/*
 * Checks how the server's answer to an airfield request is carried out, by comparing the exact
 * order of the acts. START_AIRFIELDS sends the requests and CarryOutAirfieldAnswers acts on the
 * answers; one recording host serves both, so a retry's request and the acts around it fall into
 * one log. A test makes a request, plays the server by clearing requestPending and writing
 * plane.spot, then carries out the answer. The spot word kept with the request decides whether an
 * old spot is given back and how much of the move is done.
 */
#include "mission/player/airfield_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/game_def.h"

namespace {

using namespace MISSION_LOOP;

// One log of what the choice sends and the answers do, in order.
class RECORDING_ANSWER_HOST : public START_AIRFIELD_HOST, public AIRFIELD_ANSWER_HOST {
public:
    // The choice's side.
    bool Online() override { return true; }
    bool Ghost() override { return false; }
    bool SideRelations() override { return true; }
    const GAME_DEF_RULES* Rules() override { return &rules; }
    std::vector<START_AIRFIELD> Airfields() override { return airfields; }
    void SendCarrierNotice() override { Note("65"); }
    void SendRestartRequest(int airfield, int, int) override { Note("93 " + std::to_string(airfield)); }
    void SendSpotRequest(int airfield, int) override { Note("23 " + std::to_string(airfield)); }
    // Sets the flag that holds the answers back: until a test clears it, CarryOutAirfieldAnswers
    // leaves the request alone.
    void MarkRequestPending() override {
        plane.requestPending = true;
        Note("pending");
    }
    void MovePlane(int) override { Note("moved"); }

    // The answers' side.
    START_PLANE Plane() override { return plane; }
    bool AirfieldActive(int airfield) override {
        for (const START_AIRFIELD& a : airfields)
            if (a.number == airfield)
                return a.active;
        return false;
    }
    void SetPlaneSpot(int spot) override {
        plane.spot = spot;
        Note("spot " + std::to_string(spot));
    }
    void ReleaseSpot(int airfield, int spot) override {
        Note("24 " + std::to_string(airfield) + " " + std::to_string(spot));
    }
    // Writes the plane as well as the log, so later steps see the new home and tests running
    // several cases must set airfield back to 1.
    void MakeHomeAirfield(int airfield) override {
        plane.airfield = airfield;
        Note("home " + std::to_string(airfield));
    }
    void LogText(int text, int colour) override {
        Note("log " + std::to_string(text) + " " + std::to_string(colour));
    }
    void ShowText(int text, int ms) override {
        Note("show " + std::to_string(text) + " " + std::to_string(ms));
    }
    void RequestAirfieldService() override { Note("service"); }
    void ReportRelocation() override { Note("loss 9"); }
    void RemakePlane() override { Note("remake"); }
    void SendRelocationNotice(int airfield) override { Note("T " + std::to_string(airfield)); }
    void ViewPlane() override { Note("view"); }
    void PlaceForStart() override { Note("place"); }
    void LeaveMission() override { Note("leave"); }
    void LeaveMapScreen() override { Note("map off"); }

    void Note(const std::string& what) { log.push_back(what); }

    GAME_DEF_RULES rules;
    // Side 0: land 1, 2 and 3 (3 closed); side 1: land 4.
    std::vector<START_AIRFIELD> airfields{
        {1, 0, 0, true}, {2, 0, 0, true}, {3, 0, 0, false}, {4, 1, 0, true}};
    START_PLANE plane;
    std::vector<std::string> log;
};

using LOG = std::vector<std::string>;

class AirfieldAnswersTest : public ::testing::Test {
protected:
    AirfieldAnswersTest() {
        // The plane starts on airfield 1 holding spot 7, which is where the expected "24 1 7"
        // lines come from.
        host.plane.airfield = 1;
        host.plane.airfieldUnder = 1;
        host.plane.spot = 7;
    }
    // The server's answer: the wait ends with the spot (-1 none).
    void Answer(int spot) {
        // The log is emptied before the answers run, so afterwards it holds only what this one
        // answer caused.
        host.plane.requestPending = false;
        host.plane.spot = spot;
        host.log.clear();
        CarryOutAirfieldAnswers(choice, host);
    }
    RECORDING_ANSWER_HOST host;
    START_AIRFIELDS choice{host};
};

TEST_F(AirfieldAnswersTest, NothingHappensWithoutARequestOrWhileThePlaneWaits) {
    CarryOutAirfieldAnswers(choice, host);
    EXPECT_TRUE(host.log.empty());
    // The request itself sets requestPending through the host, so the second call finds the plane
    // waiting and keeps the request.
    choice.MoveToStartAirfield(2, host.plane, false);
    host.log.clear();
    CarryOutAirfieldAnswers(choice, host);
    EXPECT_TRUE(host.log.empty()) << "the server has not answered yet";
    EXPECT_EQ(choice.RequestedAirfield(), 2);
}

// The requested airfield's answer by the spot word the request kept.
TEST_F(AirfieldAnswersTest, AGivenSpotMovesThePlaneByTheRequestsSpotWord) {
    struct CASE {
        int word;
        LOG log;
    };
    // A held spot 7 is released at the old airfield, with kNoSpotHeld that line drops out, and
    // with kFirstRequestSpot the plane is only placed.
    const CASE cases[] = {
        {7, {"service", "24 1 7", "loss 9", "remake", "home 2", "T 2", "view", "place"}},
        {kNoSpotHeld, {"service", "loss 9", "remake", "home 2", "T 2", "view", "place"}},
        {kFirstRequestSpot, {"place"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        choice.MoveToStartAirfield(2, host.plane, false);
        // Set by hand because Answer(3) leaves plane.spot at 3, which the next round's request
        // would otherwise keep as its word.
        choice.SetRequestedSpot(c.word);
        Answer(3);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(choice.RequestedAirfield(), -1);
        host.plane.airfield = 1;
    }
}

TEST_F(AirfieldAnswersTest, NoSpotAsksTheNextFreeAirfieldKeepingTheOldSpotWord) {
    choice.MoveToStartAirfield(2, host.plane, false);
    Answer(-1);
    // 3 is closed, 4 another side's: 1, the plane's own, is next.
    EXPECT_EQ(host.log, (LOG{"23 1", "pending"}));
    EXPECT_EQ(choice.RequestedAirfield(), 1);
    EXPECT_EQ(choice.RequestedSpot(), 7) << "the old spot is still to be given back";
    // Airfield 1 is already the home, yet the full move runs, and the spot released is the kept 7,
    // not the new 5.
    Answer(5);
    EXPECT_EQ(host.log, (LOG{"service", "24 1 7", "loss 9", "remake", "home 1", "T 1", "view", "place"}));
}

TEST_F(AirfieldAnswersTest, AClosedAirfieldCountsAsNoSpot) {
    choice.MoveToStartAirfield(2, host.plane, false);
    // Index 1 is airfield number 2. It closes after the request, so even a granted spot 4 leads to
    // the next airfield.
    host.airfields[1].active = false;
    Answer(4);
    EXPECT_EQ(host.log, (LOG{"23 1", "pending"}));
}

// With every airfield of the side tried the plane takes its old spot back
// and the choice gives up; after the mission's first request it leaves.
TEST_F(AirfieldAnswersTest, NoAirfieldLeftGivesUp) {
    struct CASE {
        int word;
        LOG log;
    };
    // Three refusals are played: airfield 2 leads to 1, 1 leads to 2 again, and the third finds
    // none left. The plane then gets 7 back, or -1 where the word was kFirstRequestSpot.
    const CASE cases[] = {
        {7, {"23 1", "pending", "23 2", "pending", "spot 7", "show 70 3000", "map off"}},
        {kFirstRequestSpot,
         {"23 1", "pending", "23 2", "pending", "spot -1", "show 70 3000", "leave", "map off"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        // A new choice per case, so what one case has tried does not count in the next.
        START_AIRFIELDS fresh(host);
        fresh.MoveToStartAirfield(2, host.plane, false);
        fresh.SetRequestedSpot(c.word);
        host.log.clear();
        // Answer is not used here since it empties the log each time; the bound of 4 stops the
        // test should the choice never give up.
        for (int answer = 0; answer < 4 && fresh.RequestedAirfield() >= 0; ++answer) {
            host.plane.requestPending = false;
            host.plane.spot = -1;
            CarryOutAirfieldAnswers(fresh, host);
        }
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(fresh.RequestedAirfield(), -1);
        EXPECT_EQ(fresh.RequestedSpot(), c.word);
    }
}

TEST_F(AirfieldAnswersTest, TheTargetAirfieldBecomesHomeWithOrWithoutASpot) {
    struct CASE {
        int word;
        int answer;
        LOG log;
    };
    // A refusal puts the kept spot back, or -1 with kNoSpotHeld, and logs text 173, but airfield 2
    // becomes home all the same.
    const CASE cases[] = {
        {7, 2, {"24 1 7", "home 2", "log 172 14"}},
        {kNoSpotHeld, 2, {"home 2", "log 172 14"}},
        {7, -1, {"spot 7", "log 173 12", "home 2", "log 172 14"}},
        {kNoSpotHeld, -1, {"spot -1", "log 173 12", "home 2", "log 172 14"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.log.front());
        host.plane.airfield = 1;
        choice.SetTargetAirfield(2, c.word);
        Answer(c.answer);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(choice.TargetAirfield(), -1);
    }
}

}  // namespace
