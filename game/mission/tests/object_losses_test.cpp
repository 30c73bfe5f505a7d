/*
 * Checks how the loss of an object becomes bytes for the network, and how the report made before
 * it picks type, score, colour and log line. ReportObjectDestroyed yields a type, a score and a
 * store flag, which SendObjectLoss takes together with the object, its killer and a context. The
 * result holds either messages to send or a record stored for later, plus flags for reported and
 * death. The helpers build an online context and a fighter owned by the same client, and each test
 * changes just the part it is about. The tournament delays are checked here too, since they decide
 * whether an offline death counts.
 */
#include "mission/network/object_losses.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"
#include "mission/network/destruction_reports.h"

namespace {

using MISSION_LOOP::KILLER_RECORD;
using MISSION_LOOP::LOSS_CONTEXT;
using MISSION_LOOP::LOSS_OBJECT;
using BYTES = std::vector<std::uint8_t>;

// Side, kind and client are fixed, so the expected bytes can be told apart by number, player id
// and damage.
KILLER_RECORD Attacker(int number, std::int32_t playerId, std::int32_t damage) {
    KILLER_RECORD hit;
    hit.kind = 0;
    hit.side = 1;
    hit.number = number;
    hit.clientIndex = 4;
    hit.playerId = playerId;
    hit.damage = damage;
    return hit;
}

// The local client is 2, the same as the fighter's owner; a loss is reported by the owner's client
// only, so the two values must be changed together.
LOSS_CONTEXT Online() {
    LOSS_CONTEXT context;
    context.online = true;
    context.localClientIndex = 2;
    return context;
}

LOSS_OBJECT Fighter() {
    LOSS_OBJECT fighter;
    // The two bytes differ so that the byte order shows: 0x0102 is written as 0x02, 0x01.
    fighter.number = 0x0102;
    fighter.ownerClientIndex = 2;
    // A cost of 100 makes a share equal to its percentage: 90 of 100 damage is a share of 90.
    fighter.shares = {100, 20, true};
    fighter.hits = {Attacker(7, 0x11223344, 90), Attacker(8, 0x55, 10)};
    return fighter;
}

}  // namespace

// A fighter shot down after 90 % and 10 % of the damage with a fighter
// threshold of 20: only the first attacker is credited.
TEST(ObjectLoss, AShotDownFighterCreditsOnlyTheAttackersAboveTheThreshold) {
    LOSS_OBJECT fighter = Fighter();
    // A copy, because sending empties the fighter's hit list and a reference into it would be left
    // dangling.
    const KILLER_RECORD killer = fighter.hits[0];
    const auto outcome = MISSION_LOOP::SendObjectLoss(false, fighter, killer, 1, 3, 1, Online());
    ASSERT_EQ(outcome.sent.size(), 2u);
    // The first two bytes are the message number and the last argument. The fifth byte holds the
    // type in its high half and the score in its low half, so type 1 and score 3 give 0x13.
    // Numbers of more than one byte go low byte first. The share of 90 takes the last two bytes;
    // the attacker with 10 % lies under the threshold of 20 and is not listed.
    const BYTES expected{33,   1, 0x02, 0x01, 0x13,                    // number, score 3 reason 1
                         7,    0, 4,    0,    0x44, 0x33, 0x22, 0x11,  // killer number, client, id
                         0x20,                                         // kind 0, side 1
                         1,                                            // one share
                         7,    0, 0x44, 0x33, 0x22, 0x11, 90,   0};
    EXPECT_EQ(outcome.sent[0], expected);
    EXPECT_EQ(outcome.sent[1], (BYTES{76, 4, 0, 0x02, 0x01})) << "the killer's client, shot down by it";
    EXPECT_TRUE(fighter.hits.empty());
}

// The lengths leave out the two leading bytes, hence the 2 added below. A score of 12 gives a
// message of 6 bytes, a score of 6 just the leading 33, 1.
TEST(ObjectLoss, RecordLengthsFollowTheScoreCodeAndSomeCodesSendJustTheCounts) {
    struct CASE {
        int score;
        std::size_t length;
    };
    const CASE cases[] = {{0, 3},  {1, 3},   {2, 4},  {4, 12}, {5, 12}, {7, 12}, {8, 12},
                          {12, 4}, {13, 17}, {14, 6}, {6, 0},  {10, 0}, {11, 0}};
    for (const CASE& c : cases) {
        LOSS_OBJECT object = Fighter();
        // Without hits no share can lengthen the record, so the length depends on the score alone.
        object.hits.clear();
        const auto outcome =
            MISSION_LOOP::SendObjectLoss(false, object, KILLER_RECORD(), 2, c.score, 1, Online());
        ASSERT_EQ(outcome.sent.size(), 1u) << c.score;
        EXPECT_EQ(outcome.sent[0].size(), 2 + c.length) << c.score;
        if (c.length == 0) {
            EXPECT_EQ(outcome.sent[0], (BYTES{33, 1})) << c.score;
        }
    }
    // With score 14 the object's number 0x0102 does not appear: 0xFFFF stands in its place. Type
    // and score are both 14, which makes 0xEE, and the last argument 0 shows in the second byte.
    LOSS_OBJECT object = Fighter();
    const auto remote = MISSION_LOOP::SendObjectLoss(false, object, KILLER_RECORD(), 14, 14, 0, Online());
    EXPECT_EQ(remote.sent[0], (BYTES{33, 0, 0xFF, 0xFF, 0xEE, 0, 2, 0}));
}

TEST(ObjectLoss, ACostOfNothingSharesNothingAndOthersLossesAreNotReported) {
    LOSS_OBJECT object = Fighter();
    // A cost of zero leaves the 12 fixed bytes (number 2, type and score 1, killer's number 2,
    // client 2, id 4, kind and side 1) and a share count of 0, which makes 13. The stored form has
    // no leading message bytes.
    object.shares.cost = 0;
    const auto outcome = MISSION_LOOP::SendObjectLoss(true, object, object.hits[0], 5, 9, 1, Online());
    ASSERT_EQ(outcome.stored.size(), 13u);
    EXPECT_EQ(outcome.stored.back(), 0) << "no share list";
    EXPECT_TRUE(outcome.sent.empty()) << "kept on the object";

    LOSS_OBJECT other = Fighter();
    // Owner 5 is not the local client 2, so this client leaves the report to the other one.
    other.ownerClientIndex = 5;
    EXPECT_FALSE(MISSION_LOOP::SendObjectLoss(false, other, KILLER_RECORD(), 1, 3, 1, Online()).reported);
    LOSS_CONTEXT suspended = Online();
    suspended.sendingSuspended = true;
    // The assignment gives the fighter back to client 2; otherwise the foreign owner, and not the
    // suspension, could explain the empty list.
    EXPECT_TRUE(MISSION_LOOP::SendObjectLoss(false, other = Fighter(), KILLER_RECORD(), 1, 3, 1, suspended)
                    .sent.empty());
}

// The share list stops once the record reaches 1444 bytes.
TEST(ObjectLoss, TheShareListIsCutAtItsLimit) {
    LOSS_OBJECT object = Fighter();
    // Each of the 300 equal hits is a third of a percent, so any higher threshold would drop them
    // before the limit is reached.
    object.shares.thresholdPercent = 0;
    object.hits.assign(300, Attacker(9, 1, 1));
    const BYTES record =
        MISSION_LOOP::BuildLossRecord(1, 1, 3, KILLER_RECORD(), 1, 0, 0, object.hits, object.shares, 2);
    // The size is tested before a share is added, so the last one may run over by up to its 8
    // bytes. The 2 stands for the leading message bytes.
    EXPECT_LE(record.size() + 2, MISSION_LOOP::kShareListLimit + 8);
    // The count follows the 12 fixed bytes and must fit one byte. With at most 1452 - 2 - 13 bytes
    // for shares of 8 bytes, no more than 179 are listed.
    EXPECT_EQ(record[12], (record.size() - 13) / 8);
}

// Nothing is sent offline, yet the outcome still tells the caller that a death counts.
TEST(ObjectLoss, OfflineOnlyThePlayersTournamentDeathCounts) {
    LOSS_OBJECT player = Fighter();
    player.player = true;
    LOSS_CONTEXT offline;
    // Delays of 2 and 3 minutes are 300000 ms, and the death counts from one millisecond after
    // that.
    offline.tournamentDelaysOver = MISSION_LOOP::TournamentDelaysOver(1000 + 300001, 1000, 2, 3);
    auto outcome = MISSION_LOOP::SendObjectLoss(false, player, KILLER_RECORD(), 6, 3, 1, offline);
    EXPECT_TRUE(outcome.death);
    EXPECT_TRUE(outcome.sent.empty());
    offline.tournamentDelaysOver = MISSION_LOOP::TournamentDelaysOver(1000 + 300000, 1000, 2, 3);
    EXPECT_FALSE(MISSION_LOOP::SendObjectLoss(false, player, KILLER_RECORD(), 6, 3, 1, offline).death);
}

// The shoot delay and the deaths' delays share one end (start + 2 + 3
// minutes here): the guns are free from the end itself, deaths count only
// after it; no tournament, no known start or no definition hold nothing. A
// start near the clock's top does not wrap the end.
TEST(TournamentDelays, TheShootDelayAndTheDeathsShareOneEnd) {
    FAKE_PHYSICS_OPTIONS physics;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> installed{physics};
    GAME_DEF definition;
    definition.tournamentActive = 1;
    definition.startDelay = 2;
    definition.shootDelay = 3;
    struct CASE {
        const char* what;
        std::uint32_t start, now;
        bool runs, over;
    };
    constexpr std::uint32_t kStart = 1000;
    constexpr std::uint32_t kEnd = kStart + 300000;
    // Only 65536 ms remain before the clock wraps. A 32-bit sum with 300000 would come out as
    // 234464, and a time 1000 ms after the start would seem to be long past the end.
    constexpr std::uint32_t kLate = 0xFFFF0000u;
    const CASE cases[] = {
        {"before the start", kStart, kStart - 1, true, false},
        {"within the delays", kStart, kEnd - 1, true, false},
        {"at their end", kStart, kEnd, false, false},
        {"after it", kStart, kEnd + 1, false, true},
        {"a start near the clock's top", kLate, kLate + 1000, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MISSION_LOOP::TournamentShootDelayRuns(&definition, true, c.start, c.now), c.runs);
        EXPECT_EQ(MISSION_LOOP::TournamentDelaysOver(c.now, c.start, 2, 3), c.over);
    }
    EXPECT_FALSE(MISSION_LOOP::TournamentShootDelayRuns(&definition, false, kStart, kStart));
    EXPECT_FALSE(MISSION_LOOP::TournamentShootDelayRuns(nullptr, true, kStart, kStart));
    definition.tournamentActive = 0;
    EXPECT_FALSE(MISSION_LOOP::TournamentShootDelayRuns(&definition, true, kStart, kStart));
}

namespace {

// The kill line takes six strings in the order killer's side, killer's type, verb, victim's side,
// owner, weapon. A format with another order or count would not match the arguments.
MISSION_LOOP::REPORT_CONTEXT Texts() {
    MISSION_LOOP::REPORT_CONTEXT context;
    context.crashedVerb = "crashed";
    context.destroyedVerb = "destroyed";
    context.parachutistVerb = "killed";
    context.landedLine = "%s%s %s landed";
    context.crashLandedLine = "%s%s %s ditched";
    context.killLine = "%s%s %s %s %s %s";
    context.killerSideName = "Axis";
    context.killerTypeName = "Bf109";
    return context;
}

}  // namespace

// The kill is the player's because the killer's name equals the context's player name. Colour 11
// also needs a hostile victim: with that flag off the same kill is coloured 12.
TEST(DestructionReport, ThePlayersKillOfAHostilePlaneIsColour11AndCounted) {
    MISSION_LOOP::DESTROYED_OBJECT plane;
    plane.plane = true;
    plane.sideName = "Allies";
    plane.ownerName = "Tom";
    plane.killer = Attacker(3, 9, 0);
    plane.killer.name = "Me";
    MISSION_LOOP::REPORT_CONTEXT context = Texts();
    context.killerAir = true;
    context.playerExists = true;
    context.playerOwnerName = "Me";
    context.hostileToPlayer = true;
    context.killerWeaponName = "(MG)";
    const auto report = MISSION_LOOP::ReportObjectDestroyed(plane, MISSION_LOOP::kReportDestroyed, context);
    EXPECT_EQ(report.colour, 11);
    EXPECT_EQ(report.planesKilled, 1);
    EXPECT_EQ(report.score, 3);
    EXPECT_EQ(report.line, "Axis Bf109 destroyed Allies Tom (MG)");
    context.hostileToPlayer = false;
    EXPECT_EQ(MISSION_LOOP::ReportObjectDestroyed(plane, MISSION_LOOP::kReportDestroyed, context).colour, 12);
}

// The report's store flag goes straight into SendObjectLoss, so the record is kept and not sent.
// Type 10 and score 0 make 0xA0, and score 0 ends the record after number and type.
TEST(DestructionReport, ARemovedObjectLogsNothingAndKeepsAThreeByteRecordOfReason10) {
    MISSION_LOOP::DESTROYED_OBJECT tank;
    tank.objectType = MISSION_LOOP::kTankType;
    const auto report = MISSION_LOOP::ReportObjectDestroyed(tank, MISSION_LOOP::kReportRemoved, Texts());
    EXPECT_TRUE(report.line.empty());
    EXPECT_EQ(report.type, 10);
    EXPECT_EQ(report.score, 0);
    EXPECT_TRUE(report.store);
    LOSS_OBJECT object = Fighter();
    const auto outcome = MISSION_LOOP::SendObjectLoss(report.store, object, tank.killer, report.type,
                                                      report.score, 1, Online());
    EXPECT_EQ(outcome.stored, (BYTES{0x02, 0x01, 0xA0}));
}

// The damage decides between a landing and a kill: 10 % is under the credit, 20 % reaches it and
// turns the landing into a destruction.
TEST(DestructionReport, ACrashLandingBelowTheKillCreditOverFriendlyGroundCountsNothingAndLosesTheKiller) {
    MISSION_LOOP::DESTROYED_OBJECT plane;
    plane.plane = true;
    plane.hitDamagePercent = 10;
    plane.killer = Attacker(3, 9, 0);
    const auto report = MISSION_LOOP::ReportObjectDestroyed(plane, MISSION_LOOP::kReportCrashLanded, Texts());
    EXPECT_EQ(report.counts, 0);
    EXPECT_EQ(report.score, 2) << "no killer left";
    // The report changes the object it is given: the killer is cleared in place, so a later loss
    // record built from this plane names nobody.
    EXPECT_EQ(plane.killer.number, -1);
    EXPECT_EQ(plane.killer.playerId, 0);
    // Landed with damage at the credit and a killer's side: destroyed.
    MISSION_LOOP::DESTROYED_OBJECT hit;
    hit.plane = true;
    hit.hitDamagePercent = 20;
    hit.killer = Attacker(3, 9, 0);
    EXPECT_EQ(MISSION_LOOP::ReportObjectDestroyed(hit, MISSION_LOOP::kReportLanded, Texts()).type,
              MISSION_LOOP::kReportDestroyed);
}
