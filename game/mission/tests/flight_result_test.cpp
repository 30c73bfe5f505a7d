/*
 * Checks how SettleFlightEnd turns the way a flight ended into a result code, a text, a view and a
 * score, and how SendCargoReport reports leftover cargo. A call takes the end code, an optional
 * killer, the player's state, the damage threshold and a draw, and it also writes to the player:
 * the killer's record, the hit damage and the marks for clearing. That is why tables build a new
 * player for each case. The text source returns marked strings instead of real texts, so an
 * expected string shows which texts were joined and in which order.
 */
#include "mission/player/flight_result.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mission/testing/fake_flight_end_messages.h"

namespace {

using MISSION_LOOP::FLIGHT_END_PLAYER;
using MISSION_LOOP::FLIGHT_KILLER;
using MISSION_LOOP::FLIGHT_RESULT;

// Texts that show their number and, for the formatted ones, their values.
struct TEXTS : MISSION_LOOP::FLIGHT_END_TEXTS {
    // The number of %s places must fit the arguments given for each text: 130 takes side, owner
    // field, name and a closing text, 207 and 35 take the first three, and 34 takes a reason. For
    // example, 130 with 37 gives "T130 S1[JG2] Hans T37".
    std::string GameText(int number) override {
        switch (number) {
            case 130:
                return "T130 %s%s %s %s";
            case 207:
            case 35:
                return "T" + std::to_string(number) + " %s%s %s";
            case 34:
                return "T34 %s";
            default:
                return "T" + std::to_string(number);
        }
    }
    std::string SideName(int side) override { return "S" + std::to_string(side); }
    // Kinds up to 2 count as air types and keep the pilot's name; above that the type's name
    // replaces it. The limit must match IsAirType.
    std::string DescribedName(int kind, const std::string& name) override {
        return kind <= 2 ? name : "type" + std::to_string(kind);
    }
    bool IsAirType(int kind) override { return kind <= 2; }
    // Kind 12 alone has a weapon name, so the other cases add nothing after the closing text.
    std::string WeaponName(int kind) override { return kind == 12 ? "bomb" : ""; }
    std::string CrashReasonText(int reason) override { return "reason" + std::to_string(reason); }
};

// A complete killer of an air kind, which the tests copy and change. It shows up in texts as
// "S1[JG2] Hans".
FLIGHT_KILLER Attacker() {
    FLIGHT_KILLER k;
    k.kind = 0;
    k.side = 1;
    k.number = 7;
    k.name = "Hans";
    k.ownerField = "[JG2]";
    return k;
}

// The threshold is inclusive: 20 damage on landing credits an attacker, while 19 counts as an
// ordinary landing.
constexpr int kKillCredit = 20;

}  // namespace

// Each case: the code, the killer object, the player's object, and the
// settled code, text, view and score.
TEST(FlightResult, EveryWayAFlightEndsSettlesItsResultTextViewAndScore) {
    struct CASE {
        const char* what;
        int code;
        bool killerObject;
        bool attackerInRecord;
        int damage;
        int landingReason;
        int flightState;
        int code2;
        std::string text;
        int view;
        int score;
        bool strengthReset;
    };
    // With an attacker on record, landing at 20 damage settles as code 5 with score 3; at 30 with
    // nobody to credit it is code 7 with score 1. View 14 goes with a flight state other than 0 in
    // the crash and shot-down rows. The leaving codes keep their 0x10: damage 10 gives 0x1A, and
    // 20 with an attacker gives 0x15, the landing's 5 plus 0x10.
    const CASE cases[] = {
        {"landing after a hit at the threshold", 1, false, true, 20, 0, 0, 5, "T130 S1[JG2] Hans T37", 13, 3,
         false},
        {"landing below the threshold", 1, false, false, 19, 0, 0, 1, "T192", 13, 1, true},
        {"landing with a reason", 1, false, false, 19, 4, 0, 1, "T32", 13, 1, true},
        {"landing for no score", 1, false, false, 0, 10, 0, 1, "T32", 13, 0, true},
        {"damaged landing, nobody to credit", 1, false, false, 30, 0, 0, 7, "T30", 13, 1, false},
        {"crash in flight", 6, false, false, 0, 0, 2, 8, "T31", 14, 1, false},
        {"crash on the ground", 6, false, false, 0, 0, 0, 8, "T31", 13, 1, false},
        {"crash after an attack", 6, false, true, 50, 0, 2, 6, "T130 S1[JG2] Hans T36", 14, 3, false},
        {"shot down", 4, true, false, 100, 0, 1, 4, "T35 S1[JG2] Hans", 14, 4, false},
        {"crash-landing", 2, false, false, 0, 0, 0, 2, "T33", 13, 2, true},
        {"crash-landing after an attack", 2, false, true, 40, 0, 0, 2, "T207 S1[JG2] Hans", 13, 13, false},
        {"touch-down with a reason", 3, false, false, 0, 5, 0, 3, "T34 reason5", 13, 2, true},
        {"leaving below the threshold", 0x10, false, false, 10, 0, 0, 0x1A, "", 0, 0, false},
        {"leaving after a hit", 0x10, false, true, 20, 0, 0, 0x15, "T130 S1[JG2] Hans T37", 13, 3, false},
        {"leaving with a landing", 0x11, false, false, 0, 0, 0, 0x11, "T192", 13, 1, true},
    };
    for (const CASE& c : cases) {
        TEXTS texts;
        FLIGHT_END_PLAYER player;
        player.hitDamage = c.damage;
        player.landingReason = c.landingReason;
        player.flightState = c.flightState;
        player.noScore = false;
        // Stands for looking up the last attacker, and fills the record just when it names no
        // killer yet. Rows without it have nobody to credit.
        if (c.attackerInRecord)
            player.resolveKiller = [](FLIGHT_KILLER& record) {
                if (!record.NamesKiller())
                    record = Attacker();
            };
        const FLIGHT_KILLER attacker = Attacker();
        const FLIGHT_RESULT result = MISSION_LOOP::SettleFlightEnd(
            c.code, c.killerObject ? &attacker : nullptr, player, kKillCredit, 0, texts);
        EXPECT_EQ(result.code, c.code2) << c.what;
        EXPECT_EQ(result.text, c.text) << c.what;
        EXPECT_EQ(result.view, c.view) << c.what;
        EXPECT_EQ(result.score, c.score) << c.what;
        EXPECT_EQ(player.hitStrengthReset, c.strengthReset) << c.what;
        // Where the hit strength is reset, the damage must go as well, so that old hits do not
        // count at the next flight end.
        if (c.strengthReset) {
            EXPECT_EQ(player.hitDamage, 0) << c.what;
        }
    }
}

TEST(FlightResult, KillsNameTheKillerInTheDeathAndKillLines) {
    TEXTS texts;
    FLIGHT_END_PLAYER player;
    const FLIGHT_KILLER attacker = Attacker();
    FLIGHT_RESULT result = MISSION_LOOP::SettleFlightEnd(4, &attacker, player, kKillCredit, 0, texts);
    // A named killer is copied into the player's record and the hit list is cleared, so later code
    // finds the killer there.
    EXPECT_TRUE(player.hitListCleared);
    EXPECT_EQ(player.killer.name, "Hans");
    EXPECT_EQ(result.deathLine, "S1[JG2] Hans");
    EXPECT_EQ(result.killLine, result.deathLine);

    // A bomb of a ground kind: its type's name and the weapon, no death line.
    FLIGHT_KILLER bomb = Attacker();
    // Kind 12 is above the air types, so "type12" stands in place of Hans, the weapon follows the
    // closing text, and the death line stays empty.
    bomb.kind = 12;
    FLIGHT_END_PLAYER bombed;
    result = MISSION_LOOP::SettleFlightEnd(5, &bomb, bombed, kKillCredit, 0, texts);
    EXPECT_EQ(result.text, "T130 S1[JG2] type12 T37 bomb");
    EXPECT_EQ(result.deathLine, "");

    // A plane flying for no score scores nothing, whatever the result.
    FLIGHT_END_PLAYER noScore;
    noScore.noScore = true;
    EXPECT_EQ(MISSION_LOOP::SettleFlightEnd(4, &attacker, noScore, kKillCredit, 0, texts).score, 0);
}

TEST(FlightResult, NamesFromTheNetworkAreArgumentsAndCutToTheRecord) {
    TEXTS texts;
    FLIGHT_KILLER attacker = Attacker();
    // The percent signs must appear as typed, since names are arguments and not part of the
    // format. The 600 extra letters push the text past its limit.
    attacker.name = "%s%n%x" + std::string(600, 'n');
    attacker.ownerField = "%s";
    FLIGHT_END_PLAYER player;
    const FLIGHT_RESULT result = MISSION_LOOP::SettleFlightEnd(4, &attacker, player, kKillCredit, 0, texts);
    EXPECT_EQ(result.text.rfind("T35 S1%s %s%n%x", 0), 0u) << result.text;
    // The limit counts a closing zero, so one character less than kTextLimit remains.
    EXPECT_EQ(result.text.size(), static_cast<std::size_t>(FLIGHT_RESULT::kTextLimit - 1));
    EXPECT_EQ(result.deathLine.size(), static_cast<std::size_t>(FLIGHT_RESULT::kTextLimit - 1));
}

// The table agrees with a signed remainder by 101 that captures up to 95: 196 leaves 95 and is
// captured, 197 leaves 96 and is not. Negative draws fall below the limit, including INT32_MIN,
// which has no positive counterpart. Off enemy ground the draw does not matter.
TEST(FlightResult, AParachutistIsCapturedOnEnemyGroundByTheDraw) {
    struct CASE {
        bool enemyGround;
        std::int32_t draw;
        bool captured;
    } cases[] = {
        {true, -100, true}, {true, 0, true},   {true, 95, true},   {true, 96, false}, {true, 100, false},
        {true, 101, true},  {true, 196, true}, {true, 197, false}, {false, 0, false}, {true, INT32_MIN, true},
    };
    for (const CASE& c : cases) {
        TEXTS texts;
        FLIGHT_END_PLAYER chute;
        chute.isPlane = false;
        chute.enemyGround = c.enemyGround;
        const FLIGHT_RESULT result =
            MISSION_LOOP::SettleFlightEnd(2, nullptr, chute, kKillCredit, c.draw, texts);
        EXPECT_EQ(result.text, c.captured ? "T199" : "") << c.draw;
        EXPECT_EQ(result.counts, c.captured ? 1 : 0) << c.draw;
        EXPECT_EQ(result.score, c.captured ? 12 : 0) << c.draw;
        EXPECT_EQ(result.view, FLIGHT_RESULT::kNoView) << c.draw;
    }
}

TEST(FlightResult, ParachutistLandingsAndRelocationSettleWithoutAPlane) {
    TEXTS texts;
    FLIGHT_END_PLAYER chute;
    chute.isPlane = false;
    // The number decides the landing score: -1 gives 14 and 3 gives 12, although noScore is set.
    chute.number = -1;
    chute.noScore = true;  // not for the parachutist's rows
    EXPECT_EQ(MISSION_LOOP::SettleFlightEnd(1, nullptr, chute, kKillCredit, 0, texts).score, 14);
    chute.number = 3;
    EXPECT_EQ(MISSION_LOOP::SettleFlightEnd(1, nullptr, chute, kKillCredit, 0, texts).score, 12);
    const FLIGHT_KILLER attacker = Attacker();
    FLIGHT_END_PLAYER shot;
    shot.isPlane = false;
    shot.hitDamage = 100;
    // The same code 5 that closes with T37 for a plane closes with T38 for a parachutist.
    const FLIGHT_RESULT killed = MISSION_LOOP::SettleFlightEnd(5, &attacker, shot, kKillCredit, 0, texts);
    EXPECT_EQ(killed.text, "T130 S1[JG2] Hans T38");
    EXPECT_EQ(killed.score, 5);

    FLIGHT_END_PLAYER moved;
    // Filled beforehand to show that a relocation empties the killer's record, so no old killer is
    // carried into the new start.
    moved.killer = Attacker();
    const FLIGHT_RESULT relocated = MISSION_LOOP::SettleFlightEnd(9, nullptr, moved, kKillCredit, 0, texts);
    EXPECT_TRUE(relocated.relocate);
    EXPECT_EQ(relocated.text, "");
    EXPECT_FALSE(moved.killer.NamesKiller());
}

// The message is code 115, the side and the number of items in one byte, so 300 is held at 255
// rather than wrapping to 44. No cargo or no way to send gives no message, and the return value
// tells whether one went out.
TEST(FlightEndMessages, TheCargoStillCarriedGoesToTheServerInASession) {
    const struct {
        bool canSend;
        int side;
        int items;
        std::vector<std::uint8_t> sent;
    } cases[] = {
        {true, 2, 3, {115, 2, 3}},
        {true, 4, 300, {115, 4, 255}},
        {true, 1, 0, {}},
        {false, 1, 5, {}},
    };
    for (const auto& c : cases) {
        GAME_TESTING::FAKE_FLIGHT_END_MESSAGES messages;
        messages.canSend = c.canSend;
        EXPECT_EQ(MISSION_LOOP::SendCargoReport(messages, c.side, c.items), !c.sent.empty()) << c.items;
        if (c.sent.empty()) {
            EXPECT_TRUE(messages.sent.empty()) << c.items;
        } else {
            ASSERT_EQ(messages.sent.size(), 1u) << c.items;
            EXPECT_EQ(messages.sent[0], c.sent) << c.items;
        }
    }
}

// The rammer given as the killer stays the killer: the hit list it clears
// no longer names the player's last attacker instead.
TEST(FlightResult, AGivenKillerIsNotOverruledByTheHitList) {
    TEXTS texts;
    FLIGHT_END_PLAYER player;
    player.hitDamage = 40;
    player.flightState = 1;
    // Overwrites the record whatever it holds, unlike the lookup in the table test. Kurt can
    // therefore stay the killer only if the lookup is not applied over a killer that was given.
    player.resolveKiller = [](FLIGHT_KILLER& record) { record = Attacker(); };
    FLIGHT_KILLER rammer = Attacker();
    rammer.name = "Kurt";
    rammer.ownerField = "[JG5]";
    const FLIGHT_RESULT result = MISSION_LOOP::SettleFlightEnd(4, &rammer, player, kKillCredit, 0, texts);
    EXPECT_TRUE(player.hitListCleared);
    EXPECT_EQ(player.killer.name, "Kurt");
    EXPECT_EQ(result.text, "T35 S1[JG5] Kurt");
}
