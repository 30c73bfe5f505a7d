/*
 * Runs a player's flight from its start to its end and on to the next plane, with fakes in place
 * of the world. PLAYER_FLIGHT works through FAKE_PLAYER_PLANES, which answers from preset fields
 * and records the steps as strings, so the tests check their order as well as the result.
 * EndPlayerFlight turns a result code and an attacker into a settled FLIGHT_END_STATE, and
 * CreatePlayerPlane disposes of the old plane and sets up the next. A relocation does both in a
 * single call.
 */
#include "mission/player/player_flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/command_table.h"
#include "base/interfaces.h"
#include "mission/core/in_flight_menus.h"
#include "mission/core/mission.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/player/flight_end_state.h"
#include "mission/testing/fake_chat_network.h"
#include "mission/testing/fake_flight_end_messages.h"
#include "mission/testing/fake_player_planes.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

using MISSION_LOOP::FLIGHT_END_STATE;
using MISSION_LOOP::PLANE_DISPOSAL;
using MISSION_LOOP::PLAYER_FLIGHT;
using CALLS = std::vector<std::string>;

// Gives the tests a plane and an attacker to point at. A bare scene object is enough, because
// damage, flight state and killer come from the fake's fields.
class BODY : public INTERFACE_OBJECT {
public:
    BODY() : INTERFACE_OBJECT(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false) {}
};

class PlayerFlight : public testing::Test {
protected:
    void SetUp() override {
        // The plane the fake makes and the player's current plane are the same object, so a test
        // of a first flight sets player to null beforehand.
        planes.madePlane = &plane;
        planes.player = &plane;
        GAME::Install<FLIGHT_END_MESSAGES>(messages);
    }
    // The installed fake is a member of the fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { GAME::Remove<FLIGHT_END_MESSAGES>(); }

    BODY plane, attacker;
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    GAME_TESTING::FAKE_FLIGHT_END_MESSAGES messages;
    FLIGHT_END_STATE end;
    // Built from planes and end, which must therefore be declared before it. It goes on working
    // with this same end object, which is why a test can reset the state by assigning to it.
    PLAYER_FLIGHT flight{planes, end};
};

}  // namespace

TEST_F(PlayerFlight, TheFirstFlightStartsInTheChosenPlaneAtItsStart) {
    planes.player = nullptr;
    ASSERT_TRUE(flight.StartPlayerFlight(3, 1, true));
    EXPECT_EQ(planes.player, &plane);
    // The third argument picks the start: true gives "place air", false gives "place ground". The
    // pilot record and the view follow only once the plane has been placed.
    EXPECT_EQ(planes.calls, (CALLS{"make 3 1", "airfield", "place air", "pilot record", "view"}));

    planes.calls.clear();
    planes.player = nullptr;
    // A type that does not exist stops the start right after the make call, with nothing to place
    // or delete.
    planes.typeExists = false;
    EXPECT_FALSE(flight.StartPlayerFlight(99, -1, false));
    EXPECT_EQ(planes.calls, (CALLS{"make 99 -1"}));

    // A plane with no start goes again.
    planes.calls.clear();
    planes.typeExists = true;
    planes.placed = false;
    EXPECT_FALSE(flight.StartPlayerFlight(3, 1, false));
    EXPECT_EQ(planes.player, nullptr);
    EXPECT_EQ(planes.calls, (CALLS{"make 3 1", "airfield", "place ground", "delete"}));
}

// The flight's start tells the server the plane's camp with the chat flags
// (message 32).
TEST_F(PlayerFlight, TheFlightsStartSendsTheChatSettingsWithThePlanesCamp) {
    GAME_TESTING::FAKE_CHAT_NETWORK network;
    GAME::Install<MISSION_CHAT_NETWORK>(network);
    GAME::COMMAND_TABLE table;
    MISSION_LOOP::ADMIN_COMMANDS commands{table};
    MISSION_LOOP::CHAT_ENTRY chat{commands};
    // The chat entry is reached through a global pointer, here to a local of this test, so it is
    // set back to null before the local goes out of scope.
    MISSION_LOOP::CHAT_ENTRY::SetCurrent(&chat);
    chat.SetPlayerFlags(5);
    planes.player = nullptr;
    planes.side = 3;
    ASSERT_TRUE(flight.StartPlayerFlight(3, 3, true));
    MISSION_LOOP::CHAT_ENTRY::SetCurrent(nullptr);
    GAME::Remove<MISSION_CHAT_NETWORK>();
    EXPECT_EQ(network.camps, (std::vector<int>{3}));
    EXPECT_EQ(network.flags, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(chat.PlaneCamp(), 3);
}

TEST_F(PlayerFlight, EndPlayerFlightSettlesTheResultIntoTheFlightsEnd) {
    struct CASE {
        const char* what;
        int code;
        bool killed;
        int damage;
        int settled;
        const char* text;
        int outside, second, score;
        const char* death;
    };
    // Hits matter from a damage of 20: 19 leaves the landing at code 1, while 20 with an attacker
    // turns it into code 5 with a score of 3. Code 6 settles as 8 with the flight state at 1, and
    // 0x10 becomes 0x1A with neither text nor score.
    const CASE cases[] = {
        {"a clean landing", 1, false, 0, 1, "T192", 1, 0, 1, ""},
        {"a landing below the credit keeps result 1", 1, false, 19, 1, "T192", 1, 0, 1, ""},
        {"a landing after a known attacker's hits", 1, true, 20, 5, "T130", 1, 0, 3, "S1 Hans"},
        {"a crash in flight", 6, false, 0, 8, "T31", 0, 1, 1, ""},
        {"leaving without a result", 0x10, false, 0, 0x1A, "", 0, 0, 0, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so the end, the facts and the records start fresh in each.
        // Otherwise the single loss expected below would add up from row to row.
        end = FLIGHT_END_STATE();
        planes.facts = MISSION_LOOP::FLIGHT_END_PLAYER();
        planes.facts.hitDamage = c.damage;
        planes.facts.flightState = c.code == 6 ? 1 : 0;
        planes.killer = MISSION_LOOP::FLIGHT_KILLER();
        // The killer's details are filled in for each row, yet only the row that passes an
        // attacker gets a death line. It is built from the side and the name: side 1 and Hans give
        // "S1 Hans".
        planes.killer.kind = 0;
        planes.killer.side = 1;
        planes.killer.name = "Hans";
        planes.losses.clear();
        planes.results.clear();
        flight.EndPlayerFlight(c.code, c.killed ? &attacker : nullptr);
        EXPECT_EQ(end.resultSettled, 1);
        EXPECT_EQ(end.code, c.settled);
        // Only the start of the text is compared, so what follows the T number is left open.
        EXPECT_EQ(end.resultText.substr(0, std::string(c.text).size()), c.text);
        EXPECT_EQ(end.outsideView, c.outside);
        EXPECT_EQ(end.secondView, c.second);
        EXPECT_EQ(end.deathLine, c.death) << "the score sheet's line of the killer";
        ASSERT_EQ(planes.losses.size(), 1u);
        EXPECT_TRUE(planes.losses[0].store);
        EXPECT_EQ(planes.losses[0].code, c.settled);
        EXPECT_EQ(planes.losses[0].score, c.score);
        // A result is stored only when there is a text for it: one for each row with a text, none
        // for leaving without a result.
        EXPECT_EQ(planes.results.size(), c.text[0] != '\0' ? 1u : 0u);
    }
    // Below the credit the hit strength went back to 100; the killer's line
    // of an earlier flight stays for the score sheet.
    end.deathLine = "S1 Hans";
    planes.facts.hitDamage = 19;
    flight.EndPlayerFlight(1, nullptr);
    EXPECT_TRUE(planes.applied.hitStrengthReset);
    EXPECT_EQ(end.deathLine, "S1 Hans");
}

TEST_F(PlayerFlight, WithoutAPlayersObjectOnlyTheSettledFlagAndCodeChange) {
    planes.player = nullptr;
    end.resultText = "old";
    // Without an object there is nothing to judge the flight by, so code 4 is kept as it came and
    // no loss is recorded, although an attacker is given. The old text is cleared all the same.
    flight.EndPlayerFlight(4, &attacker);
    EXPECT_EQ(end.resultSettled, 1);
    EXPECT_EQ(end.code, 4);
    EXPECT_EQ(end.resultText, "");
    EXPECT_TRUE(planes.losses.empty());
    flight.CreatePlayerPlane(0, 1, 0, 0);
    EXPECT_TRUE(planes.calls.empty());
}

TEST_F(PlayerFlight, CargoIsReportedAndARelocationStartsTheNextPlaneAtOnce) {
    planes.cargo = 3;
    flight.EndPlayerFlight(1, nullptr);
    ASSERT_EQ(messages.sent.size(), 1u);
    // The last byte is the cargo amount set above.
    EXPECT_EQ(messages.sent[0], (std::vector<std::uint8_t>{115, 1, 3}));
    EXPECT_EQ(planes.calls.front(), "service");

    // A relocation without cargo asks for no service and has no text.
    planes.cargo = 0;
    planes.calls.clear();
    planes.losses.clear();
    planes.results.clear();
    // Code 9 goes straight on to the next plane within the same call, so the first step recorded
    // is already the hiding of the cockpit.
    flight.EndPlayerFlight(9, nullptr);
    EXPECT_EQ(planes.calls.front(), "hide cockpit");
    EXPECT_EQ(planes.disposal, PLANE_DISPOSAL::RELOCATED) << "the next plane keeps the home and spot";
    ASSERT_EQ(planes.losses.size(), 1u);
    EXPECT_EQ(planes.losses[0].code, 9);
    EXPECT_TRUE(planes.results.empty());
    EXPECT_EQ(end.resultText, "");
}

TEST_F(PlayerFlight, AParachutistOnEnemyGroundIsCapturedOnlyByTheDraw) {
    planes.isPlane = false;
    planes.facts.enemyGround = true;
    // The draw captures at 95 and below: 96 leaves the parachutist without a text, 95 gives T199.
    planes.random = 96;
    flight.EndPlayerFlight(2, nullptr);
    EXPECT_EQ(end.resultText, "");
    planes.random = 95;
    flight.EndPlayerFlight(2, nullptr);
    EXPECT_EQ(end.resultText, "T199");
    // Planes take no draw.
    planes.isPlane = true;
    planes.calls.clear();
    flight.EndPlayerFlight(2, nullptr);
    EXPECT_EQ(std::count(planes.calls.begin(), planes.calls.end(), "random"), 0);
}

TEST_F(PlayerFlight, CreatePlayerPlaneDisposesOfTheOldPlaneByTheFirstFlagThatApplies) {
    // Several flags can be set together, and the rows show which one wins. Landed with water sinks
    // the plane and landed with destroyed leaves a dead wreck. Destroyed without a landing
    // explodes it even though crash is set too, and crash alone leaves a crash wreck.
    struct CASE {
        int landed, destroyed, water, crash;
        PLANE_DISPOSAL disposal;
    } const cases[] = {
        {1, 0, 1, 0, PLANE_DISPOSAL::SINK},    {1, 1, 0, 1, PLANE_DISPOSAL::DEAD_WRECK},
        {0, 1, 0, 1, PLANE_DISPOSAL::EXPLODE}, {0, 0, 0, 1, PLANE_DISPOSAL::CRASH_WRECK},
        {0, 0, 0, 0, PLANE_DISPOSAL::NONE},
    };
    for (const CASE& c : cases) {
        planes.calls.clear();
        flight.CreatePlayerPlane(c.landed, c.destroyed, c.water, c.crash);
        EXPECT_EQ(planes.disposal, c.disposal);
        EXPECT_EQ(planes.calls,
                  (CALLS{"hide cockpit", "end camera", "replace", "airfield", "pilot record", "view"}));
    }
}

TEST_F(PlayerFlight, TheNextPlaneWithoutAHomeAirfieldAsksToLeaveWhereOneIsNeeded) {
    planes.hasAirfield = false;
    flight.CreatePlayerPlane(0, 1, 0, 0);
    EXPECT_EQ(end.noHomeAirfield, 0) << "offline, type 3, ground start";

    planes.start.online = true;
    end.ghost = 1;
    planes.calls.clear();
    // RestoredPlaneFlag returns a reference to state that outlives the test. It is cleared before
    // the call so that the check proves something, and after it so that later tests do not find it
    // set.
    MISSION_LOOP::RestoredPlaneFlag() = false;
    flight.CreatePlayerPlane(0, 1, 0, 0);
    EXPECT_TRUE(MISSION_LOOP::RestoredPlaneFlag()) << "the ghost's plane restored";
    MISSION_LOOP::RestoredPlaneFlag() = false;
    EXPECT_EQ(end.noHomeAirfield, 1);
    // The request to leave takes the place that the pilot record has when there is an airfield.
    EXPECT_EQ(planes.calls, (CALLS{"hide cockpit", "end camera", "replace", "airfield", "exit T69", "restore",
                                   "view", "flush"}));

    // A home airfield is needed online, for type 1, or when the third fact is set, but the fourth
    // fact cancels the third. NeedsHomeAirfield is called on the class, so these rules run without
    // touching the flight.
    const struct {
        MISSION_LOOP::FLIGHT_START_FACTS facts;
        bool needs;
    } rules[] = {
        {{false, 3, false, false}, false}, {{true, 3, false, false}, true}, {{false, 1, false, false}, true},
        {{false, 3, true, false}, true},   {{false, 3, true, true}, false},
    };
    for (const auto& rule : rules) EXPECT_EQ(PLAYER_FLIGHT::NeedsHomeAirfield(rule.facts), rule.needs);
}

// The carrier start: the player's plane, not on a deck airfield, goes to the
// deck of the first ship that is free and carries one; with no such ship,
// on a deck already, as a parachutist or with no player's object nothing
// moves.
TEST_F(PlayerFlight, TheCarrierStartTakesThePlaneToTheFirstFreeShipsDeck) {
    // In the first row the ship with deck 3 is skipped because it is not free, and the next
    // because -1 means it carries no deck. Deck 7 is taken, and 9 comes too late.
    const struct {
        bool player, isPlane, onDeck;
        std::vector<START_SHIP> ships;
        bool moved;
        CALLS calls;
    } table[] = {
        {true, true, false, {{true, 3}, {false, -1}, {false, 7}, {false, 9}}, true, {"deck 7"}},
        {true, true, false, {{true, 3}, {false, -1}}, false, {}},
        {true, true, true, {{false, 7}}, false, {}},
        {true, false, false, {{false, 7}}, false, {}},
        {false, true, false, {{false, 7}}, false, {}},
    };
    for (const auto& row : table) {
        planes.calls.clear();
        planes.player = row.player ? &plane : nullptr;
        planes.isPlane = row.isPlane;
        planes.onDeck = row.onDeck;
        // The distance from the start of the table is the row number shown on a failure. It works
        // only because row is a reference into the table, not a copy.
        EXPECT_EQ(flight.MoveToCarrierStart(row.ships), row.moved) << &row - table;
        EXPECT_EQ(planes.calls, row.calls) << &row - table;
    }
}
