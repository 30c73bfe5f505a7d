/*
 * Checks the flight's timers by passing clock values in by hand, so minutes of flight pass without
 * waiting. Scheduled routines run through RunDue on a shared call list, while the countdowns
 * advance through Update, which takes the frame's length and the current tick. Both act on a fake
 * world that records what reaches it, such as clocks, sent messages and status lines, and the
 * checks read those records. The choice of the status line is also tested directly as a table of
 * inputs, and the last test fills the texts of the real game data.
 */
#include "mission/player/flight_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_format.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "mission/core/timed_calls.h"
#include "mission/player/flight_end_state.h"
#include "mission/testing/fake_flight_timer_world.h"

namespace {

using MISSION_LOOP::FLIGHT_END_STATE;
using MISSION_LOOP::FLIGHT_TIMERS;
using MISSION_LOOP::STATUS_INPUT;
using MISSION_LOOP::TIMED_CALLS;

// Tick times in and out of the blink phase.
constexpr std::int32_t kBlinkOn = 200;
constexpr std::int32_t kBlinkOff = 400;

}  // namespace

TEST(TimedCalls, DueRoutinesRunEarliestFirstAndAnswerTheirNextTime) {
    TIMED_CALLS calls;
    std::string order;
    // The answer is the routine's next due time, here 30 + 100 = 130, and an answer of 0 takes the
    // routine off the list. That is why one call is still pending after the three have run.
    calls.Schedule(30, [&](std::uint32_t now) {
        order += "b";
        return now + 100;
    });
    calls.Schedule(10, [&](std::uint32_t) {
        order += "a";
        return 0u;
    });
    // This shares the due time 30 with the first routine and was scheduled after it. The expected
    // order "abc" therefore also fixes that equal times run in the order of scheduling.
    calls.Schedule(30, [&](std::uint32_t) {
        order += "c";
        return 0u;
    });
    EXPECT_EQ(calls.RunDue(9), 0);
    EXPECT_EQ(calls.RunDue(30), 3);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(calls.Pending(), 1u);
    EXPECT_EQ(calls.RunDue(129), 0);
    EXPECT_EQ(calls.RunDue(130), 1);
    EXPECT_EQ(order, "abcb");
    // Across the clock's wrap a time just past 2^32 is later, not earlier.
    TIMED_CALLS wrapped;
    int runs = 0;
    // The comma expression counts the run and then answers 0, so the routine runs once.
    wrapped.Schedule(5, [&](std::uint32_t) { return ++runs, 0u; });
    // The distance from 0xFFFFFFF0 to 5 is 21 ticks across the wrap, so the call is not yet due. A
    // plain comparison would find 5 smaller and run it at once.
    EXPECT_EQ(wrapped.RunDue(0xFFFFFFF0u), 0);
    EXPECT_EQ(wrapped.RunDue(5), 1);
}

TEST(FlightTimers, TheMissionsRoutinesRunOnTheirPeriods) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    world.online = true;
    world.mailbox = true;
    world.mapX = 0x01020304;
    world.mapY = -2;
    FLIGHT_TIMERS timers(world);
    TIMED_CALLS calls;
    timers.ScheduleMissionTimers(calls, 1000);
    calls.RunDue(1000);
    EXPECT_EQ(world.windClocks, (std::vector<std::uint32_t>{1000}));
    // The loop starts again at 1000, which was already served, so it also shows that a repeated
    // time does not run the wind a second time. Steps of 500 hit each expected due time exactly.
    for (std::uint32_t now = 1000; now <= 1000 + 121000; now += 500) calls.RunDue(now);
    // The wind runs at the start and then every 59 s: 1000, 60000, 119000.
    EXPECT_EQ(world.windClocks, (std::vector<std::uint32_t>{1000, 60000, 119000}));
    // The first prune comes 61 s after the start and the next 60 s after that.
    EXPECT_EQ(world.prunes, (std::vector<std::uint32_t>{62000, 122000}));
    // The mailbox from 4 s every 3 s: 5000, 8000, ... 122000.
    EXPECT_EQ(world.mailboxPolls, 40);
    // The view report every 15 s: message 57 with the centre's two words.
    ASSERT_EQ(world.sent.size(), 8u);
    // Each word goes out with its lowest byte first: 0x01020304 becomes 4, 3, 2, 1 and -2 becomes
    // FE FF FF FF. The first report is due at 16000, not at the start, which gives eight up to
    // 121000.
    EXPECT_EQ(world.sent[0], (std::vector<std::uint8_t>{57, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}));

    // Beyond the scale limit message 70; while suspended nothing.
    world.sent.clear();
    world.mapScale = 36001.0f;
    // The ninth report falls due at 136000 and the tenth at 151000. Only the ninth may leave a
    // message, because the report is suspended before the tenth.
    calls.RunDue(1000 + 9 * 15000);
    timers.SuspendViewReport(true);
    calls.RunDue(1000 + 10 * 15000);
    EXPECT_EQ(world.sent, (std::vector<std::vector<std::uint8_t>>{{70}}));

    // Offline without a mailbox only the wind and the sector grid.
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD offline;
    FLIGHT_TIMERS quiet(offline);
    TIMED_CALLS few;
    quiet.ScheduleMissionTimers(few, 0);
    EXPECT_EQ(few.Pending(), 2u);
}

TEST(FlightTimers, ACockpitOnlyArenaReturnsAFlyingPlanesViewAfterThreeSeconds) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    world.arena.onlyCockpitView = true;
    world.player.exists = world.player.plane = true;
    world.player.flightState = 1;
    world.viewMode = 4;
    FLIGHT_TIMERS timers(world);
    FLIGHT_END_STATE end;
    timers.Update(20, kBlinkOff, end, "", {});
    // The frame that starts the countdown already takes its own 20 ms from it.
    EXPECT_EQ(timers.ViewReturnCountdown(), 3000 - 20);
    // While it runs, the blink phase shows text 78.
    timers.Update(20, kBlinkOn, end, "", {});
    EXPECT_EQ(world.lines.back(), (std::pair<std::string, int>("T78", 12)));
    // Exactly its rest ends it and the view goes back to the cockpit.
    timers.Update(3000 - 40, kBlinkOff, end, "", {});
    EXPECT_EQ(world.cockpitReturns, 1);
    // On the ground it is cleared; in the map view it does not start.
    timers.Update(20, kBlinkOff, end, "", {});
    world.player.flightState = 0;
    timers.Update(20, kBlinkOff, end, "", {});
    EXPECT_EQ(timers.ViewReturnCountdown(), 0);
    world.player.flightState = 1;
    world.viewMode = 12;
    timers.Update(20, kBlinkOff, end, "", {});
    EXPECT_EQ(timers.ViewReturnCountdown(), 0);
}

TEST(FlightTimers, TheCargoRequestUnloadsAfterFifteenSecondsAndTheGhostsFirstSecondShows) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    FLIGHT_TIMERS timers(world);
    FLIGHT_END_STATE end;
    // The request keeps its start time, so the frame lengths passed below do not matter for it. At
    // 3600 it is 2600 ms old and the line shows 2 whole seconds.
    timers.RequestCargoUnload(1000);
    timers.Update(20, 3600, end, "", {});
    EXPECT_EQ(world.lines.back().first, "T253 2");
    // At 16000 the request is exactly 15000 ms old, which is not enough. The unloading needs one
    // more millisecond and also clears the request.
    timers.Update(20, 16000, end, "", {});
    EXPECT_EQ(world.cargoUnloads, 0);
    timers.Update(20, 16001, end, "", {});
    EXPECT_EQ(world.cargoUnloads, 1);
    EXPECT_FALSE(timers.CargoRequested());

    end.ghost = 1;
    world.viewFlags = 1;
    world.lines.clear();
    timers.Update(20, 20000, end, "", {});
    // Unlike the view's countdown, this one stays at its full 60000 in the frame that starts it.
    EXPECT_EQ(timers.GhostCountdown(), 60000);
    EXPECT_EQ(world.lines.back(), (std::pair<std::string, int>("T210", 5)));
    timers.Update(999, 21000, end, "", {});
    EXPECT_EQ(timers.GhostCountdown(), 59001);
    // The line shows while more than 59000 is left. The frame at 59001 still adds the second line,
    // and this one reaches 59000 and adds none.
    timers.Update(1, 21001, end, "", {});
    EXPECT_EQ(world.lines.size(), 2u) << "after its first second the ghost line goes";
}

// The fake answers a text as T with its number, followed by its arguments, so "T27 2" means text
// 27 filled with 2. Several rows set two competing inputs to fix which of them wins.
TEST(FlightTimers, TheStatusLineShowsTheFirstCaseThatHolds) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD texts;
    MISSION_LOOP::TIMER_PLAYER waiting;
    waiting.exists = waiting.plane = true;
    waiting.stateFlags = 8;
    const auto with = [](auto change) {
        STATUS_INPUT in;
        // The blink phase is set before the row's own change, so a row can still choose another
        // tick time.
        in.tickTime = kBlinkOn;
        change(in);
        return in;
    };
    const struct {
        const char* name;
        STATUS_INPUT in;
        std::string text;
        int colour;
    } cases[] = {
        {"exit with label",
         with([](STATUS_INPUT& in) { in.exitCountdown = 1499, in.exitLabel = "Bye", in.leaveCountdown = 9; }),
         "Bye...1", 12},
        {"exit seconds", with([](STATUS_INPUT& in) { in.exitCountdown = 1500; }), "T27 2", 12},
        {"exit message", with([](STATUS_INPUT& in) { in.exitMessageCountdown = 4000; }), "T28 Y 4", 12},
        {"leave", with([](STATUS_INPUT& in) { in.leaveCountdown = 20; }), "T29 0", 12},
        {"debug error", with([](STATUS_INPUT& in) { in.debugError = "bad", in.timed = "t"; }), "bad", 12},
        {"bail-out", with([](STATUS_INPUT& in) { in.bailOutPending = true; }), "T53", 12},
        {"bail-out dark", with([](STATUS_INPUT& in) { in.bailOutPending = true, in.tickTime = kBlinkOff; }),
         "", 12},
        {"service", with([](STATUS_INPUT& in) { in.serviceRequestAge = 2999; }), "T79 2", 12},
        {"timed", with([](STATUS_INPUT& in) { in.timed = "hello"; }), "hello", 14},
        {"silent", with([](STATUS_INPUT& in) { in.silentTimed = "quiet"; }), "quiet", 12},
        {"view request",
         with([](STATUS_INPUT& in) { in.viewRequestPending = true, in.tickTime = kBlinkOff; }), "T152", 14},
        {"start confirmed",
         with([&](STATUS_INPUT& in) { in.online = true, in.player = waiting, in.player.counter = 1; }),
         "T170", 14},
        {"start waits",
         with([&](STATUS_INPUT& in) { in.online = true, in.player = waiting, in.player.counter = 0; }),
         "T171", 13},
        {"start queue",
         with([&](STATUS_INPUT& in) { in.online = true, in.player = waiting, in.player.counter = 3; }),
         "T174 3", 13},
        // Outside the blink phase a waiting start hides the later cases.
        {"start dark", with([&](STATUS_INPUT& in) {
             in.online = true, in.player = waiting, in.player.counter = 3, in.tickTime = kBlinkOff,
             in.arena.tournamentActive = in.arena.tournamentStartKnown = true, in.arena.startDelayMinutes = 1;
         }),
         "", 12},
        {"tournament start", with([](STATUS_INPUT& in) {
             // Two minutes less the 30 s already gone leave 90 s, shown as 1:30.
             in.arena.tournamentActive = in.arena.tournamentStartKnown = true, in.arena.startDelayMinutes = 2,
             in.tickTime = 30000;
         }),
         "T289 1:30", 14},
        {"tournament shoot", with([](STATUS_INPUT& in) {
             // The shooting delay counts on from the start delay: 60 + 60 - 61 = 59 s. At 61 s the
             // start itself has passed, so its line no longer comes first.
             in.arena.tournamentActive = in.arena.tournamentStartKnown = true, in.arena.startDelayMinutes = 1,
             in.arena.shootDelayMinutes = 1, in.tickTime = 61000;
         }),
         "T234 0:59", 14},
        {"service hint", with([](STATUS_INPUT& in) { in.serviceHintShown = true, in.player.role = 1; }),
         "T268 S", 14},
        {"nothing", with([](STATUS_INPUT&) {}), "", 12},
    };
    for (auto c : cases) {
        const MISSION_LOOP::STATUS_LINE line = MISSION_LOOP::ChooseStatusLine(c.in, texts);
        EXPECT_EQ(line.text, c.text) << c.name;
        // The colour is compared only where there is a text, so the 12 in the empty rows carries
        // no meaning.
        if (!c.text.empty()) {
            EXPECT_EQ(line.colour, c.colour) << c.name;
        }
    }
}

TEST(FlightTimers, TheServiceHintShowsAfterThreeSecondsOfStandingUnarmed) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    world.player.exists = world.player.plane = true;
    world.player.modelState = 5;
    world.player.role = 2;
    FLIGHT_TIMERS timers(world);
    FLIGHT_END_STATE end;
    // Of these frames only those at 4000 and 4200 lie 3 s or more after the first, and just one of
    // the two adds a line.
    for (std::int32_t now = 1000; now <= 4200; now += 200) timers.Update(200, now, end, "", {});
    ASSERT_FALSE(world.lines.empty());
    EXPECT_EQ(world.lines.back(), (std::pair<std::string, int>("T269 S", 14)));
    EXPECT_EQ(world.lines.size(), 1u) << "only from 3 s on, in the blink phase";
    // A gap of more than a second renews the start.
    world.lines.clear();
    // The last frame was at 4200, so this gap is 1801 ms. The standing time counts anew from 6001
    // and is only 199 ms at the next frame.
    timers.Update(20, 6001, end, "", {});
    timers.Update(20, 6200, end, "", {});
    EXPECT_TRUE(world.lines.empty());
}

TEST(FlightTimers, TheSurfaceWindIsFreeAtFiftyAndBentAlongFlatGroundEqualsIt) {
    GAME_TESTING::FAKE_FLIGHT_TIMER_WORLD world;
    world.wind = {3.0f, 4.0f, 2.0f};
    FLIGHT_TIMERS timers(world);
    for (const float height : {50.0f, 0.0f, 20.0f}) {
        world.groundHeight = height;
        const MISSION_LOOP::WIND_VECTOR wind = timers.GetSurfaceWindAt(100.0f, 200.0f);
        EXPECT_FLOAT_EQ(wind.x, 3.0f) << height;
        EXPECT_FLOAT_EQ(wind.y, 4.0f) << height;
        // The world's wind has a vertical part of 2, which must not come through. Over level
        // ground there is no slope to give the wind another one.
        EXPECT_FLOAT_EQ(wind.z, 0.0f) << height;
    }
}

// The game data's texts of the flight's timers and results, filled as the
// mission fills them.
TEST(FlightTimers, TheFlightsTextsAreInTheGameDataWithTheirPlaceholders) {
    // Remembers whether the text table was there before this test, so that the end frees it only
    // when this test brought it in.
    const bool loaded = GAME::GameTextTable() != nullptr;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    const auto filled = [](int number, std::initializer_list<GAME::TEXT_ARG> args) {
        return std::string(GAME::FillText(GAME::GameText(number), args).c_str());
    };
    EXPECT_EQ(filled(29, {3}), "Leaving the mission in 3");
    EXPECT_EQ(filled(28, {"Y", 4}), "Press Y to leave the mission (4)");
    // The second argument is a plain 5; the leading zero of 1:05 comes from the text's own
    // placeholder.
    EXPECT_EQ(filled(234, {1, 5}), "Weapons free in 1:05");
    EXPECT_EQ(filled(289, {0, 30}), "The tournament starts in 0:30");
    // Text 37 is itself an argument here, so the reason of the loss is a whole sentence set into
    // text 130.
    EXPECT_EQ(filled(130, {"Red", "[Ace]", "Fighter One", GAME::GameText(37)}),
              "Red[Ace] Fighter One: You were shot down.");
    // An empty middle argument must not leave a second space between Red and Bob.
    EXPECT_EQ(filled(35, {"Red", "", "Bob"}), "You were shot down by Red Bob.");
    EXPECT_EQ(filled(174, {3}), "Place in the start queue: 3");
    EXPECT_EQ(filled(268, {"S"}), "Press S for airfield service");
    // These texts are only checked to hold more than one character; their wording is left open.
    for (const int number : {18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  30,  31,  32,  33,  34,  36,
                             38,  39,  49,  50,  51,  52,  53,  77,  78,  79,  152, 170, 171, 172, 173, 192,
                             193, 194, 195, 196, 197, 199, 207, 210, 223, 232, 233, 253, 269, 970, 972})
        EXPECT_GT(std::string(GAME::GameText(number)).size(), 1u) << number;
    if (!loaded)
        GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}
