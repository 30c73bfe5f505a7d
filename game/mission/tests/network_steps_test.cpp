/*
 * Drives the client's network steps against a scripted network, with no socket and no real clock.
 * A test sets plain fields of the fake (times, client index, table, player) and calls a step, then
 * checks the NEXT it returns and how often the fake was asked for an action by name. The steps
 * object keeps state between calls, so the order of calls matters: the join must reach CLOCK_WAIT
 * before WaitForClock is called, and each scenario needs a new fake and a new steps object.
 */
#include "mission/network/network_steps.h"

#include <gtest/gtest.h>

#include "mission/testing/fake_mission_network.h"

namespace {

using GAME_TESTING::FAKE_MISSION_NETWORK;
using MISSION_LOOP::NETWORK_STEPS;
using NEXT = MISSION_LOOP::NETWORK_STEPS::NEXT;

// The two flags are dropped, so these tests judge a join by the returned NEXT alone.
NEXT Join(NETWORK_STEPS& steps) {
    bool stop = false;
    bool start = false;
    return steps.WaitForJoin(stop, start);
}

}  // namespace

// Advance adds the current interval to the given time and then lets the interval grow by 100, up
// to 250. From 1000 the due time is 1100, from 1100 it is 1300 with the interval now 200, and the
// next growth stops at 250 instead of 300.
TEST(StatePacer, IsDueAtItsTimeAndGrowsToItsLimit) {
    MISSION_LOOP::STATE_PACER pacer(100, 250, 100);
    EXPECT_TRUE(pacer.IsDue(0));
    pacer.Advance(1000);
    EXPECT_FALSE(pacer.IsDue(1099));
    EXPECT_TRUE(pacer.IsDue(1100));
    pacer.Advance(1100);
    EXPECT_EQ(pacer.Due(), 1300u);
    pacer.Advance(1300);
    EXPECT_EQ(pacer.Interval(), 250u);
    // The flag picks the gap to the next save: 5000 + 60000 with it, 5000 + 10000 without.
    EXPECT_EQ(MISSION_LOOP::NextPilotSave(5000, true), 65000u);
    EXPECT_EQ(MISSION_LOOP::NextPilotSave(5000, false), 15000u);
}

// A join confirmed within 3 s never shows the connecting dialog; a later
// one shows it once.
TEST(WaitForJoin, TheConnectingDialogOpensOnceAfterThreeSeconds) {
    FAKE_MISSION_NETWORK net;
    NETWORK_STEPS early(net);
    EXPECT_EQ(Join(early), NEXT::STAY);
    EXPECT_EQ(net.Count("arm"), 1);
    net.realTime += 2500;
    EXPECT_EQ(Join(early), NEXT::STAY);
    net.clientIndex = 3;
    net.table = true;
    EXPECT_EQ(Join(early), NEXT::CLOCK_WAIT);
    EXPECT_EQ(net.Count("dialog 168 30000"), 0);
    EXPECT_EQ(net.Count("prepare"), 1);

    FAKE_MISSION_NETWORK late;
    NETWORK_STEPS steps(late);
    // The first call starts the three seconds, so the dialog opens on the second call, 3000 ms
    // later; the third call finds it open already.
    Join(steps);
    late.realTime += 3000;
    Join(steps);
    late.realTime += 500;
    Join(steps);
    EXPECT_EQ(late.Count("dialog 168 30000"), 1);
    EXPECT_EQ(late.Count("arm"), 1) << "the keep-alive is armed on the first frame only";
    late.dialogClosed = true;
    EXPECT_EQ(Join(steps), NEXT::END_FLYING);
    EXPECT_EQ(late.Count("unqueue"), 1);
}

// A client index of -1 is the refusal. Without a player there is no clock to wait for, so the join
// goes straight to START_FRAME.
TEST(WaitForJoin, ARefusalOrNoSpotEndsTheFlyingAndNoPlayerStartsAtOnce) {
    FAKE_MISSION_NETWORK net;
    NETWORK_STEPS steps(net);
    net.clientIndex = -1;
    EXPECT_EQ(Join(steps), NEXT::END_FLYING);

    FAKE_MISSION_NETWORK noSpot;
    noSpot.clientIndex = 0;
    noSpot.table = true;
    noSpot.holdsSpot = false;
    NETWORK_STEPS spotless(noSpot);
    EXPECT_EQ(Join(spotless), NEXT::END_FLYING);
    EXPECT_EQ(noSpot.Count("noPlace"), 1);

    FAKE_MISSION_NETWORK noPlayer;
    noPlayer.clientIndex = 0;
    noPlayer.table = true;
    noPlayer.player = false;
    NETWORK_STEPS alone(noPlayer);
    EXPECT_EQ(Join(alone), NEXT::START_FRAME);

    // The table without the index, or a plane still waiting, is no join.
    FAKE_MISSION_NETWORK waiting;
    waiting.clientIndex = 0;
    waiting.table = true;
    waiting.waitingForServer = true;
    NETWORK_STEPS held(waiting);
    EXPECT_EQ(Join(held), NEXT::STAY);
}

// The quiet time counts from the last clock message: 900 + 2000 gives 2900, so 2899 still waits.
// In the second half a message 100 ms old at each check keeps the quiet time short, and only the
// limit of 15000 from the join ends the wait.
TEST(WaitForClock, EndsTwoSecondsAfterTheLastClockMessageOrAfterFifteen) {
    FAKE_MISSION_NETWORK net;
    net.clientIndex = 0;
    net.table = true;
    NETWORK_STEPS steps(net);
    ASSERT_EQ(Join(steps), NEXT::CLOCK_WAIT);
    const std::uint32_t start = net.realTime;
    net.realTime = start + 1000;
    net.lastClock = start + 900;
    EXPECT_EQ(steps.WaitForClock(), NEXT::STAY);
    net.realTime = start + 2899;
    EXPECT_EQ(steps.WaitForClock(), NEXT::STAY);
    net.realTime = start + 2900;
    EXPECT_EQ(steps.WaitForClock(), NEXT::START_FRAME);
    EXPECT_EQ(net.Count("noPlane"), 1) << "the pacer sends once until it is due again";
    EXPECT_EQ(net.Count("keepAlive"), 3);

    FAKE_MISSION_NETWORK busy;
    busy.clientIndex = 0;
    busy.table = true;
    NETWORK_STEPS slow(busy);
    Join(slow);
    const std::uint32_t begin = busy.realTime;
    for (std::uint32_t t = 1000; t < 15000; t += 1000) {
        busy.realTime = begin + t;
        busy.lastClock = busy.realTime - 100;
        ASSERT_EQ(slow.WaitForClock(), NEXT::STAY) << t;
    }
    busy.realTime = begin + 15000;
    EXPECT_EQ(slow.WaitForClock(), NEXT::START_FRAME);
}

// The gap between game time and last tick decides: 10000 - 9499 is 501 and holds the plane states
// back, 500 lets them go. The other per-frame work runs in both cases.
TEST(NetworkFrameStep, AFrameStalledPastTheLastTickSendsNoPlaneStates) {
    FAKE_MISSION_NETWORK net;
    NETWORK_STEPS steps(net);
    net.gameTime = 10000;
    net.lastTick = 9499;
    steps.NetworkFrameStep(0);
    EXPECT_TRUE(net.playerStates.empty());
    EXPECT_EQ(net.Count("localPlanes"), 0);
    EXPECT_EQ(net.Count("stale"), 1);
    EXPECT_EQ(net.Count("objectData"), 1) << "the objects' marks go once a frame";
    EXPECT_EQ(net.Count("batches"), 1);
    EXPECT_EQ(net.Count("slots"), 1);
    net.lastTick = 9500;
    net.viewMode = 6;
    steps.NetworkFrameStep(0);
    EXPECT_EQ(net.playerStates, std::vector<bool>{true});
    EXPECT_EQ(net.Count("localPlanes"), 1);
    EXPECT_EQ(net.Count("parachutists"), 1);
    // Paced: not again until the interval passed.
    steps.NetworkFrameStep(0);
    EXPECT_EQ(net.playerStates.size(), 1u);
    net.gameTime += 250;
    // The last tick moves along with the game time, or the gap rule would hold the message back
    // before the ghost case is reached.
    net.lastTick = net.gameTime;
    net.ghost = true;
    steps.NetworkFrameStep(0);
    EXPECT_EQ(net.Count("noPlane"), 1);
}

// The beacon runs on the time passed in, not on the fake's game time. The first call at 20 sends
// at once and the next is due at 20 + 300000, so 300019 is one millisecond early.
TEST(NetworkFrameStep, TheAiHostWithoutAPlayerSendsItsBeaconEveryFiveMinutes) {
    FAKE_MISSION_NETWORK net;
    net.aiHost = true;
    net.player = false;
    NETWORK_STEPS steps(net);
    steps.NetworkFrameStep(20);
    steps.NetworkFrameStep(300019);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0], (std::vector<std::uint8_t>{89, 0, 0, 0, 0, 0, 0, 0, 0}));
    steps.NetworkFrameStep(300020);
    EXPECT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.Count("aiHostFull"), 1);
    EXPECT_EQ(net.Count("airfields"), 0);
}
