/*
 * Checks when a plane may change or restart its start airfield and which field the choice lands
 * on. A recording host supplies the rules and the field list, and keeps requests and moves in two
 * lists. Offline a choice shows up in the moves; online it goes out as a request, and a further
 * change is refused until that request is cleared. The plane passed in is not advanced by a move
 * here, so tests that step further set its airfield by hand.
 */
#include "mission/player/start_airfields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/game_def.h"

namespace {

using namespace MISSION_LOOP;

// Records what the choice sends and moves.
class RECORDING_HOST : public START_AIRFIELD_HOST {
public:
    bool Online() override { return online; }
    bool Ghost() override { return ghost; }
    bool SideRelations() override { return sides; }
    // Hands out the member itself, so a test can alter a rule between two calls on the same
    // choice.
    const GAME_DEF_RULES* Rules() override { return &rules; }
    std::vector<START_AIRFIELD> Airfields() override { return airfields; }
    void SendCarrierNotice() override { sent.push_back("65"); }
    // The text is the number 93, then field, size class and spot: field 1, size class 2 and spot 7
    // give "93 1 2 7".
    void SendRestartRequest(int airfield, int sizeClass, int spot) override {
        sent.push_back("93 " + std::to_string(airfield) + " " + std::to_string(sizeClass) + " " +
                       std::to_string(spot));
    }
    void SendSpotRequest(int airfield, int sizeClass) override {
        sent.push_back("23 " + std::to_string(airfield) + " " + std::to_string(sizeClass));
    }
    void MarkRequestPending() override { sent.push_back("pending"); }
    void MovePlane(int airfield) override { moved.push_back(airfield); }

    bool online = false;
    bool ghost = false;
    bool sides = true;
    GAME_DEF_RULES rules;
    // Side 0: land 1, 2 and carrier 3; side 1: land 4; land 5 is closed.
    std::vector<START_AIRFIELD> airfields{
        {1, 0, 0, true}, {2, 0, 0, true}, {3, 0, kCarrierAirfield, true}, {4, 1, 0, true}, {5, 0, 0, false}};
    // Requests, notices and the pending mark share one list, so their order can be checked. Moves
    // go to the other list, so order between the two is not recorded.
    std::vector<std::string> sent;
    std::vector<int> moved;
};

class StartAirfieldsTest : public ::testing::Test {
protected:
    // A plane allowed to change: it stands on its own side's open field 1 and holds spot 7. The
    // tests then spoil one condition at a time.
    StartAirfieldsTest() {
        plane.airfield = 1;
        plane.airfieldUnder = 1;
        plane.spot = 7;
        plane.sizeClass = 2;
    }
    RECORDING_HOST host;
    START_AIRFIELDS choice{host};
    START_PLANE plane;
};

TEST_F(StartAirfieldsTest, OnlyAStandingSoundPlaneMayChange) {
    // One condition differs per row. The speed limit lies above 0.05 and no higher than 0.1; flags
    // 0x04 and 0x10 each refuse, while 0x01 and 0x02 together do not.
    struct CASE {
        const char* what;
        float speed;
        int flightState;
        std::uint32_t flags;
        int damage;
        int underSide;
        int allowed;
    } cases[] = {
        {"standing", 0.05f, 0, 0, 0, 0, 1},    {"rolling", 0.1f, 0, 0, 0, 0, 0},
        {"flying", 0.0f, 1, 0, 0, 0, 0},       {"flag 0x04", 0.0f, 0, 0x04, 0, 0, 0},
        {"flag 0x10", 0.0f, 0, 0x10, 0, 0, 0}, {"other flags", 0.0f, 0, 0x03, 0, 0, 1},
        {"damaged", 0.0f, 0, 0, 1, 0, 0},      {"on a hostile field", 0.0f, 0, 0, 0, 1, 0},
    };
    for (const CASE& c : cases) {
        plane.speed = c.speed;
        plane.flightState = c.flightState;
        plane.stateFlags = c.flags;
        plane.damage = c.damage;
        // Field 4 belongs to side 1, so standing on it is hostile ground even though the plane's
        // chosen airfield is still 1.
        plane.airfieldUnder = c.underSide == 0 ? 1 : 4;
        EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), c.allowed) << c.what;
        EXPECT_EQ(choice.CanRestartAtAirfield(plane), c.allowed) << c.what;
    }
    host.ghost = true;
    // The last row left the plane over hostile field 4, which would refuse by itself. Starting
    // from a fresh plane leaves the ghost state as the reason.
    plane = START_PLANE{};
    plane.airfield = plane.airfieldUnder = 1;
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 0) << "a ghost";
}

TEST_F(StartAirfieldsTest, TheMapKeysStepOverTheSidesActiveFieldsOfTheSameKind) {
    host.rules.carrierTabbing = 0;
    choice.NextStartAirfield(plane);
    // The recorded move did not change the plane, so it is put on 2 by hand; otherwise the next
    // step would start from 1 again.
    plane.airfield = 2;
    choice.NextStartAirfield(plane);  // 3 is a carrier, 4 hostile, 5 closed: round to 1
    choice.PreviousStartAirfield(plane);
    EXPECT_EQ(host.moved, (std::vector<int>{2, 1, 1}));
    // With the carrier ability under tabbing any kind counts.
    host.moved.clear();
    host.rules.carrierTabbing = 1;
    plane.carrierUse = true;
    int anyKind = 0;
    // The second argument reports whether fields of another kind may be chosen too. Callers that
    // don't need it pass null.
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, &anyKind), 1);
    EXPECT_EQ(anyKind, 1);
    // The plane is still on 2, so the next listed field is 3. It was passed over before as a
    // carrier and is now taken.
    choice.NextStartAirfield(plane);
    EXPECT_EQ(host.moved, (std::vector<int>{3}));
}

// A click on the map moves the plane to another active field of its side;
// its own, a closed or a foreign field, or a deck without the change of
// kind, moves nothing.
TEST_F(StartAirfieldsTest, AMapClickChoosesAnotherOwnActiveField) {
    // Fields 1 to 5 are those of the host's list, and 9 is in no list at all. Field 3 appears
    // twice to show that the plane's carrier ability alone turns the refusal into a move.
    const struct {
        int airfield;
        bool carrierUse;
        bool moves;
    } cases[] = {{2, false, true},  {1, false, false}, {5, false, false}, {4, false, false},
                 {9, false, false}, {3, false, false}, {3, true, true}};
    for (const auto& c : cases) {
        host.moved.clear();
        plane.carrierUse = c.carrierUse;
        EXPECT_EQ(choice.ChooseMapAirfield(c.airfield, plane), c.moves) << c.airfield;
        EXPECT_EQ(host.moved, c.moves ? std::vector<int>{c.airfield} : std::vector<int>{}) << c.airfield;
    }
    // Field 2 was accepted in the first row, so the speed is what refuses it now.
    plane.speed = 0.1f;
    EXPECT_FALSE(choice.ChooseMapAirfield(2, plane)) << "a rolling plane stays";
}

TEST_F(StartAirfieldsTest, WithoutChangeAirfieldOnlyTheRestartKeyWorks) {
    host.rules.changeAirfield = 0;
    choice.NextStartAirfield(plane);
    choice.PreviousStartAirfield(plane);
    EXPECT_TRUE(host.moved.empty());
    // A restart is a move to the plane's own field, so 1 is recorded although changing fields is
    // off.
    choice.RestartAtAirfield(plane);
    EXPECT_EQ(host.moved, (std::vector<int>{1}));
}

TEST_F(StartAirfieldsTest, OnACarrierWithoutTabbingNothingChangesNorRestarts) {
    host.rules.carrierTabbing = 0;
    // Field 3 is open and of the plane's own side, so neither a closed nor a hostile field
    // explains the refusal.
    plane.airfield = plane.airfieldUnder = 3;
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 0);
    EXPECT_EQ(choice.CanRestartAtAirfield(plane), 0);
}

TEST_F(StartAirfieldsTest, OnlineASecondChangeWaitsForTheServersAnswer) {
    host.online = true;
    choice.RestartAtAirfield(plane);
    // The request goes out before it is marked pending, and carries the spot the plane already
    // holds.
    EXPECT_EQ(host.sent, (std::vector<std::string>{"93 1 2 7", "pending"}));
    EXPECT_EQ(choice.RequestedAirfield(), 1);
    EXPECT_EQ(choice.RequestedSpot(), 7);
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 0);
    choice.ClearRequest();
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 1);
    // A target field set without any request sent blocks a change as well.
    choice.SetTargetAirfield(2);
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 0);
    choice.ClearRequest();
    plane.requestPending = true;
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 0);
    plane.requestPending = false;
    // Without a network number an online plane is refused too, even with nothing pending.
    plane.hasNetworkNumber = false;
    EXPECT_EQ(choice.CanChangeStartAirfield(plane, nullptr), 0);
    EXPECT_TRUE(host.moved.empty()) << "online nothing moves before the answer";
}

TEST_F(StartAirfieldsTest, ACarrierRequestAnnouncesTheDeck) {
    host.online = true;
    plane.spot = -1;
    choice.MoveToStartAirfield(3, plane, false);
    // The carrier notice comes before the request. With spot -1 the request is number 23, which
    // names field and size class but no spot, unlike the restart's 93.
    EXPECT_EQ(host.sent, (std::vector<std::string>{"65", "23 3 2", "pending"}));
    EXPECT_EQ(choice.RequestedSpot(), kNoSpotHeld);
}

TEST_F(StartAirfieldsTest, TheNextFreeAirfieldTriesRememberedThenListedFieldsOnce) {
    choice.RememberAirfield(2);
    choice.RememberAirfield(4);  // hostile: dropped on the walk
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, false), 1);
    EXPECT_EQ(choice.RequestedAirfield(), 2);
    // Then the list after 1: 2 is tried, 3 is next.
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, false), 1);
    EXPECT_EQ(choice.RequestedAirfield(), 3);
    // From 1 the list offers 2 and 3, both tried, then hostile 4 and closed 5, so the search comes
    // round to the current field 1 itself.
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, false), 1);
    EXPECT_EQ(choice.RequestedAirfield(), 1);
    host.sent.clear();
    // Fields 1, 2 and 3 are now marked as tried. The result is 0 and nothing is sent, so a caller
    // can tell that the search is exhausted.
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, false), 0);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(choice.RequestNextFreeAirfield(9, plane, true), 0) << "the current one is not listed";
}

TEST_F(StartAirfieldsTest, WithBothOwnFieldsTriedNothingIsRequested) {
    // Two own fields and one hostile: the first two calls use up 1 and 2, and the third must not
    // fall back on 4.
    host.airfields = {{1, 0, 0, true}, {2, 0, 0, true}, {4, 1, 0, true}};
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, true), 1);
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, true), 1);
    host.sent.clear();
    EXPECT_EQ(choice.RequestNextFreeAirfield(1, plane, true), 0);
    EXPECT_TRUE(host.sent.empty());
    // Remembering field 1 clears the tried mark of 2 as well, so marks last only until the next
    // remembered field.
    choice.RememberAirfield(1);
    EXPECT_FALSE(choice.Tried(2)) << "remembering starts the tries again";
}

}  // namespace
