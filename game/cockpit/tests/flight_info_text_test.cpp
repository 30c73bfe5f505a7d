/*
 * Draws the flight information with chosen values and settings into a recording screen and looks
 * up the recorded texts to check wording, column, font and colour. The fixture's Draw clears the
 * recorder and draws once, so what is found belongs to the latest draw. The text object lives for
 * a whole test because it carries state from one draw to the next, such as the last flap stage,
 * the fuel samples and the widest online time. The screen layout is global, so the fixture saves
 * it and puts it back.
 */
#include "cockpit/displays/flight_info_text.h"

#include <gtest/gtest.h>

#include <string>

#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "prefs/game_config.h"
#include "prefs/screen_preferences.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

using COCKPIT::FLIGHT_INFO_SETTINGS;
using COCKPIT::FLIGHT_INFO_TEXT;
using COCKPIT::FLIGHT_INFO_VALUES;
using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

// The game data's texts and an 800 x 600 layout (large text or not) for one test.
class FlightInfoText : public ::testing::Test {
protected:
    // Notes whether the texts were there already, then loads them and starts with the small
    // layout. A failed mount ends SetUp early, and the test body does not run.
    void SetUp() override {
        loaded_ = GAME::GameTextTable() != nullptr;
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        Layout(false);
    }
    void TearDown() override {
        if (!loaded_)
            GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
        // The layout is shared by the whole program. Leaving an 800 or 130 pixel screen behind
        // would change the results of later tests.
        ScreenLayout() = saved_;
    }
    // The preference callback is needed only while RecalcLayout runs, so it is set just before and
    // removed after. The width is zeroed first, so that the calculation never starts from a layout
    // that already has the wanted size.
    void Layout(bool large) {
        ScreenPreferences().enlargedLayout = [large] { return large ? 1 : 0; };
        ScreenLayout().width = 0;
        RecalcLayout(800, 600);
        ScreenPreferences().enlargedLayout = nullptr;
    }
    // Returns the fixture's own recorder, not a copy. Pointers from FindText point into its list
    // of texts, so they must not be used after the next Draw or Clear; tests that compare two
    // draws copy the number they need.
    RECORDING_SCREEN_MANAGER& Draw(const FLIGHT_INFO_VALUES& values) {
        screen.Clear();
        text.Draw(screen, settings, &values, 300);
        return screen;
    }

    // Initialised when the fixture is constructed, before SetUp changes the layout, so it holds
    // the state from before the test.
    SCREEN_LAYOUT saved_ = ScreenLayout();
    bool loaded_ = false;
    FLIGHT_INFO_SETTINGS settings;
    // Each test gets a new fixture and with it a text object without history.
    FLIGHT_INFO_TEXT text;
    RECORDING_SCREEN_MANAGER screen;
};

TEST_F(FlightInfoText, LargeTextMultipliesTheColumnsByThreeHalves) {
    settings.expanded = false;
    screen.charWidth = 3;  // every text narrower than its column
    FLIGHT_INFO_VALUES v;
    const RECORDING_SCREEN_MANAGER::TEXT* speed = Draw(v).FindTextStarting("IAS: ");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->x, 2);
    ASSERT_NE(screen.FindTextStarting("Alt: "), nullptr);
    EXPECT_EQ(screen.FindTextStarting("Alt: ")->x, 45);
    EXPECT_EQ(screen.FindTextStarting("Alt: ")->font, 2);
    Layout(true);
    ASSERT_NE(Draw(v).FindTextStarting("Alt: "), nullptr);
    // 45 * 3 / 2 = 67.5, cut to 67. The first column would become 3 by the same rule but keeps its
    // 2.
    EXPECT_EQ(screen.FindTextStarting("Alt: ")->x, 67);
    EXPECT_EQ(screen.FindTextStarting("Alt: ")->font, 1);
    EXPECT_EQ(screen.FindTextStarting("IAS: ")->x, 2) << "the first column stays";
}

// Texts wider than the layout's pixel columns (a font wider than the one
// the columns were made for) push the rest of their row right, a space
// apart, instead of overlapping it; a row that no longer fits drops its last
// texts rather than run off the screen.
TEST_F(FlightInfoText, TextsWiderThanTheirColumnsPushTheRowRightWithoutOverlapping) {
    FLIGHT_INFO_VALUES v;
    for (const int width : {3, 9, 14}) {
        SCOPED_TRACE(width);
        screen.charWidth = width;
        Draw(v);
        ASSERT_FALSE(screen.texts.empty());
        for (std::size_t i = 0; i < screen.texts.size(); ++i) {
            const RECORDING_SCREEN_MANAGER::TEXT& a = screen.texts[i];
            const int end = a.x + width * static_cast<int>(a.text.size());
            EXPECT_LT(end, 800) << a.text;
            // Each pair is compared once, and either text may be the left one, because the order
            // of drawing need not be the order on the row.
            for (std::size_t j = i + 1; j < screen.texts.size(); ++j) {
                const RECORDING_SCREEN_MANAGER::TEXT& b = screen.texts[j];
                if (b.y != a.y)
                    continue;
                const int bEnd = b.x + width * static_cast<int>(b.text.size());
                // The gap must be at least one character width, so texts that merely touch fail as
                // well.
                EXPECT_TRUE(end + width <= b.x || bEnd + width <= a.x) << a.text << " | " << b.text;
            }
        }
    }
    // Narrow texts stand in the layout's own columns (the compact rows begin
    // with the speed, then the height).
    settings.expanded = false;
    screen.charWidth = 3;
    Draw(v);
    // Copied as a number, because the next Draw clears the text it was read from.
    const int narrow = screen.FindTextStarting("Alt")->x;
    screen.charWidth = 14;
    Draw(v);
    ASSERT_NE(screen.FindTextStarting("Alt"), nullptr);
    EXPECT_GT(screen.FindTextStarting("Alt")->x, narrow) << "pushed by the wider text before it";
}

TEST_F(FlightInfoText, ThreeEnginesShowInTheOrderOneZeroTwo) {
    FLIGHT_INFO_VALUES v;
    v.engineCount = 3;
    // Each engine gets its own second percentage, 10, 20 or 30, which ties a label to its index:
    // E2 with 20% is engines[1].
    for (int i = 0; i < 3; ++i) v.engines[i] = {0.5f, 10 * (i + 1), true};
    // Counted from one: 3 is engines[2], shown as E3. The labels count the same way.
    v.selectedEngine = 3;
    Draw(v);
    const auto* first = screen.FindText("E2: 50%/20%");
    const auto* second = screen.FindText("E1: 50%/10%");
    const auto* third = screen.FindText("E3: 50%/30%");
    ASSERT_TRUE(first && second && third);
    EXPECT_LT(first->x, second->x);
    EXPECT_LT(second->x, third->x);
    EXPECT_EQ(third->colour, 14) << "the engine selected for the throttle";
    EXPECT_EQ(first->colour, 15);
    // Maps an engine's index to its place from the left. With four engines index 2 comes first and
    // index 0 second.
    EXPECT_EQ(COCKPIT::EngineDisplayPlace(2, 4), 0);
    EXPECT_EQ(COCKPIT::EngineDisplayPlace(0, 4), 1);
}

TEST_F(FlightInfoText, LoadFactorWarnsFromFiveAndBelowMinusThree) {
    struct CASE {
        float g;
        const char* shown;
        // The values sit on both sides of the two limits. The shown number moves in halves, so 4.7
        // reads 4.5 and keeps the normal colour, while 5.0 already warns. On the negative side
        // -3.0 is still normal and -3.5 warns.
        int colour;
    } cases[] = {{5.0f, "5.0", 12}, {4.7f, "4.5", 15}, {-3.0f, "-3.0", 15}, {-3.5f, "-3.5", 12}};
    for (const CASE& c : cases) {
        FLIGHT_INFO_VALUES v;
        v.loadFactor = c.g;
        const auto* g = Draw(v).FindText(c.shown);
        ASSERT_NE(g, nullptr) << c.g;
        EXPECT_EQ(g->colour, c.colour) << c.g;
    }
    // The usual warning colour is 12. With the text in 12 as well, a warning would not stand out,
    // so it changes to 14.
    settings.textColour = 12;
    FLIGHT_INFO_VALUES v;
    v.loadFactor = 6.0f;
    EXPECT_EQ(Draw(v).FindText("6.0")->colour, 14) << "a text colour of 12 warns in 14";
}

TEST_F(FlightInfoText, EmergencyThrottleShowsItsTextAndAStoppedEngineIsGrey) {
    FLIGHT_INFO_VALUES v;
    v.engines[0] = {1.1f, 110, true};
    ASSERT_NE(Draw(v).FindText("Boost"), nullptr);
    // A throttle a hair above 1 still counts as 100% and not as boost, so rounding in the throttle
    // value does not switch the text. The false marks the engine as stopped, which gives the grey
    // 7.
    v.engines[0] = {1.00001f, 100, false};
    ASSERT_NE(Draw(v).FindText("100%"), nullptr);
    EXPECT_EQ(screen.FindText("100%")->colour, 7);
    // The compact form puts the label and the value into one text, so the search is for both
    // together.
    settings.expanded = false;
    v.engines[0] = {1.1f, 110, true};
    EXPECT_NE(Draw(v).FindText("Thr: Boost"), nullptr);
}

TEST_F(FlightInfoText, MovingFlapsShowThePreviousStageInGrey) {
    FLIGHT_INFO_VALUES v;
    v.flapStages = 3;
    v.flapStage = 2;
    ASSERT_NE(Draw(v).FindText("2/3"), nullptr);
    EXPECT_EQ(screen.FindText("2/3")->colour, 15);
    // -1 stands for flaps on the move and names no stage. The 2 of the expected text is remembered
    // from the draw before, so this check depends on the earlier Draw with the same text object.
    v.flapStage = -1;
    ASSERT_NE(Draw(v).FindText("2/3"), nullptr);
    EXPECT_EQ(screen.FindText("2/3")->colour, 7);
}

TEST_F(FlightInfoText, TheDisplayKeyCyclesZeroOneThreeAndBitZeroHidesTheData) {
    EXPECT_EQ(COCKPIT::NextDisplayMode(0), 1);
    EXPECT_EQ(COCKPIT::NextDisplayMode(1), 3);
    EXPECT_EQ(COCKPIT::NextDisplayMode(3), 0);
    // Mode 2 is not part of the key's cycle. It has bit 1 set and bit 0 clear, which shows that
    // bit 0 alone is enough to hide everything here.
    settings.displayMode = 2;
    FLIGHT_INFO_VALUES v;
    EXPECT_TRUE(Draw(v).texts.empty());
}

TEST_F(FlightInfoText, TextsThatLeaveTheScreenAreSkippedNotCut) {
    RecalcLayout(130, 600);
    FLIGHT_INFO_VALUES v;
    Draw(v);
    for (const auto& t : screen.texts)
        EXPECT_LT(t.x + screen.GetTextWidth(t.font, t.text.c_str()), 130) << t.text;
    // Keeps the loop above from passing on an empty screen. The text has 15 characters, 120 pixels
    // at the recorder's 8 each, so it just fits into 130.
    EXPECT_NE(screen.FindText("Altitude(start)"), nullptr);
}

TEST_F(FlightInfoText, EnduranceAveragesTheLastFourSamplesAndSurvivesNoConsumption) {
    // Four samples of 0.1 kg/s: 1000 kg last 10000 s.
    int minutes = 0;
    for (int i = 0; i < 4; ++i) minutes = text.EnduranceMinutes(1000.0f, 0.1f);
    // 10000 s are 166.7 minutes, cut to whole minutes.
    EXPECT_EQ(minutes, 166);
    // Four zero samples push all the earlier ones out of the average, so the consumption is really
    // zero. The result is then the longest time shown, 99:59 or 5999 minutes, instead of a
    // division by zero.
    for (int i = 0; i < 4; ++i) minutes = text.EnduranceMinutes(1000.0f, 0.0f);
    EXPECT_EQ(minutes, 99 * 60 + 59);
}

}  // namespace

namespace {

// Needs no game data, so it runs without the fixture. With two lines the lower one is recorded
// first: texts[0] is the second line and texts[1] the first.
TEST(CentredMessage, TwoLinesCutAtSpacesAndCentred) {
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen;
    COCKPIT::DrawCentredMessage(screen, 3, 800, 300, "Mission complete", 15);
    ASSERT_EQ(screen.texts.size(), 1u);
    // 16 characters of 8 pixels are 128 wide, which leaves 672 and puts the text at 336.
    EXPECT_EQ(screen.texts[0].x, (800 - 16 * 8) / 2);
    EXPECT_EQ(screen.texts[0].y, 300 - 20);
    screen.Clear();
    // 10 characters fit in 80 pixels: cut back to the space, the rest below.
    COCKPIT::DrawCentredMessage(screen, 3, 80, 300, "Well done pilot", 15);
    ASSERT_EQ(screen.texts.size(), 2u);
    EXPECT_EQ(screen.texts[1].text, "Well done");
    EXPECT_EQ(screen.texts[0].text, "pilot");
    EXPECT_EQ(screen.texts[0].y, 305);
    screen.Clear();
    // A line break in the message splits it even though both parts would fit on one line, and
    // neither the \r nor the \n ends up in the texts.
    COCKPIT::DrawCentredMessage(screen, 3, 800, 300, "First\r\nSecond", 12);
    ASSERT_EQ(screen.texts.size(), 2u);
    EXPECT_EQ(screen.texts[1].text, "First");
    EXPECT_EQ(screen.texts[0].text, "Second");
    EXPECT_EQ(screen.texts[0].colour, 12);
}

TEST_F(FlightInfoText, StatusLinesShowClockFilmTimeAndTimeAcceleration) {
    FLIGHT_INFO_VALUES v;
    settings.minuteOfDay = 13 * 60 + 5;
    settings.displayMode = 1;
    EXPECT_EQ(Draw(v).FindTextStarting("Time "), nullptr) << "the clock needs display bit 1";
    settings.displayMode = 3;
    const RECORDING_SCREEN_MANAGER::TEXT* clock = Draw(v).FindTextStarting("Time ");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->x + screen.GetTextWidth(0, clock->text.c_str()), 800 - 5) << "right-aligned";
    // The third row of font 0, each row being the font height plus one pixel.
    EXPECT_EQ(clock->y, 2 * (screen.GetFontHeight(0) + 1));

    // 3725 = 3600 + 2 * 60 + 5. The parts are written without leading zeros, hence 1:2:5.
    settings.recordingSeconds = 3725;  // 1:02:05
    settings.frameTime = 500;          // blink on
    const RECORDING_SCREEN_MANAGER::TEXT* film = Draw(v).FindText("REC 1:2:5");
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->colour, 12);
    EXPECT_EQ(film->font, 1);
    settings.recordingSeconds = 65;
    EXPECT_NE(Draw(v).FindText("REC 1:5"), nullptr) << "below an hour: minutes and seconds";
    settings.frameTime = 1000;  // blink off
    EXPECT_EQ(Draw(v).FindTextStarting("REC "), nullptr);

    EXPECT_EQ(Draw(v).FindText("x1"), nullptr) << "normal speed shows no factor";
    // The shown factor is one more than the setting: 3 reads x4.
    settings.timeAcceleration = 3;
    const RECORDING_SCREEN_MANAGER::TEXT* factor = Draw(v).FindText("x4");
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->y + screen.GetFontHeight(3), ScreenLayout().centreY) << "its bottom at the centre";
}

TEST_F(FlightInfoText, OnlineScoresAndChannels) {
    FLIGHT_INFO_VALUES v;
    std::int32_t words[FLIGHT_INFO_SETTINGS::kStatisticsWords] = {};
    words[24] = 10, words[44] = 1, words[15] = 2;  // points 11
    words[25] = 3, words[13] = 4, words[33] = 1;
    // The settings refer to this local array, so the change to words[20] further down reaches the
    // next Draw without setting it again.
    settings.statistics = words;
    settings.displayMode = 3;
    settings.playerDescribed = true;
    settings.channel = 1;
    // Binary 101: channels 0 and 2 are listened to and channel 1 is not, which gives the colours
    // 10, 7 and 10 below.
    settings.channelMask = 0x5;
    EXPECT_EQ(Draw(v).FindTextStarting("Points"), nullptr) << "offline: no scores";
    settings.online = true;
    Draw(v);
    ASSERT_NE(screen.FindText("Points: 11"), nullptr);
    EXPECT_NE(screen.FindText("Kills: 3  Losses: 3"), nullptr);
    words[20] = 2;
    EXPECT_NE(Draw(v).FindText("Points: 11 (2 deaths)"), nullptr);
    const RECORDING_SCREEN_MANAGER::TEXT* label = screen.FindText("Channel:");
    ASSERT_NE(label, nullptr);
    // The channel texts are checked by their place after the label: the chosen letter, the second
    // label, then one text for each of three channels. Reaching at + 5 needs at least at + 6
    // texts, which the next line makes sure of.
    const std::size_t at = static_cast<std::size_t>(label - screen.texts.data());
    ASSERT_GE(screen.texts.size(), at + 6);
    EXPECT_EQ(screen.texts[at + 1].text, "S") << "the selected channel's letter";
    EXPECT_EQ(screen.texts[at + 1].colour, 10);
    EXPECT_EQ(screen.texts[at + 2].text, "Listen:");
    EXPECT_EQ(screen.texts[at + 3].colour, 10) << "channel 0 listened to";
    EXPECT_EQ(screen.texts[at + 4].colour, 7) << "channel 1 not";
    EXPECT_EQ(screen.texts[at + 5].colour, 10);
    settings.connectionLost = true;
    EXPECT_EQ(Draw(v).FindText("Channel:")->colour, 12) << "the labels warn while the connection is lost";
}

// The AI host online with nothing described shows its time online,
// right-aligned on the widest the text has been; a plane described hides it.
TEST_F(FlightInfoText, TheAiHostsOnlineTimeKeepsItsWidestPlace) {
    settings.aiHost = true;
    settings.online = true;
    // 15405 hundredths: 2 minutes of 6000, 34 seconds of 100 and 5 left over.
    settings.onlineHundredths = 2 * 6000 + 34 * 100 + 5;
    screen.Clear();
    // Called directly because the fixture's Draw passes values each time, and a null pointer is
    // what says that nothing is described.
    text.Draw(screen, settings, nullptr, 300);
    const RECORDING_SCREEN_MANAGER::TEXT* time = screen.FindText("Online 2:34.5");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->font, 1);
    EXPECT_EQ(time->colour, 10);
    EXPECT_EQ(time->x, 800 - 10 - screen.GetTextWidth(1, "Online 2:34.5"));
    EXPECT_EQ(time->y, 2 * (screen.GetFontHeight(0) + 1));
    // Kept as a number, since the Clear below removes the text. The next text is one character
    // shorter and would start 8 pixels further right if it were aligned on its own width.
    const int wide = time->x;
    settings.onlineHundredths = 5;
    settings.connectionLost = true;
    screen.Clear();
    text.Draw(screen, settings, nullptr, 300);
    ASSERT_NE(screen.FindText("Online 0:0.5"), nullptr);
    EXPECT_EQ(screen.FindText("Online 0:0.5")->x, wide) << "no jitter on a narrower text";
    EXPECT_EQ(screen.FindText("Online 0:0.5")->colour, 12);
    FLIGHT_INFO_VALUES v;
    EXPECT_EQ(Draw(v).FindTextStarting("Online "), nullptr);
}

// A viewed tank gets its mission object's line, and with a state the
// state's line with the nearest scene; without a state one line.
TEST_F(FlightInfoText, AViewedTankShowsItsMissionObject) {
    COCKPIT::FLIGHT_INFO_TANK tank;
    tank.number = 7, tank.side = "US", tank.name = "Convoy", tank.grid = "C4";
    screen.Clear();
    // The tank is an optional last argument, used here with no plane values. Its line takes the
    // top row, and the state's line follows one row below.
    text.Draw(screen, settings, nullptr, 300, &tank);
    ASSERT_NE(screen.FindText("7 US Convoy (C4)"), nullptr);
    EXPECT_EQ(screen.FindText("7 US Convoy (C4)")->y, 0);
    EXPECT_EQ(screen.FindTextStarting("Kind: "), nullptr);
    tank.state = 2, tank.nearScene = true, tank.sceneSide = "GB", tank.sceneName = "Dover",
    tank.sceneGrid = "D5";
    screen.Clear();
    text.Draw(screen, settings, nullptr, 300, &tank);
    // The word between scene name and grid is fetched from the game texts, so the check does not
    // depend on its wording.
    const std::string second =
        std::string("Kind: Airbase GB Dover ") + GAME::FillGameText(676, {}).c_str() + " D5";
    ASSERT_NE(screen.FindText(second), nullptr) << second;
    EXPECT_EQ(screen.FindText(second)->y, screen.GetFontHeight(0) + 1);
    tank.state = 9, tank.nearScene = false;
    screen.Clear();
    text.Draw(screen, settings, nullptr, 300, &tank);
    // FindText matches the whole text, so nothing may follow the label: neither a state nor, with
    // nearScene off, a scene.
    EXPECT_NE(screen.FindText("Kind: "), nullptr) << "an unknown state has an empty text";
}

}  // namespace
