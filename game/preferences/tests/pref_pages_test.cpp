/*
 * Runs the audio, video and miscellaneous pages inside a whole dialog, with the tab strip, the
 * leave checks, the test sounds and the pending video settings. Audio and miscellaneous choices go
 * straight to the game config, while video choices collect in the dialog's pending settings until
 * apply is clicked. Fake devices, popups and restarts record what the pages ask for, and a clock
 * the tests move by hand times the engine sound.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeindex>

#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {
namespace {

using UI::PREF_AUDIO;
using UI::PREF_MISCELLANEOUS;

TEST_F(PREFS, TheStripOpensOnAudioThenOnThePageShownLast) {
    PREFS_DIALOG& first = Open();
    EXPECT_EQ(first.audio.hidden, 0);
    EXPECT_EQ(first.miscellaneous.hidden, 1);
    EXPECT_STREQ(first.tabs.MiscellaneousTabTYPE.SetCaption(nullptr).c_str(), "T2004");
    Press(first.tabs.MiscellaneousTabTYPE);
    EXPECT_EQ(first.miscellaneous.hidden, 0);
    UI::CloseAllDialogs();

    // The shown page is remembered per placement and outlives the dialog; the fixture clears it,
    // which is why the first dialog opened on audio.
    PREFS_DIALOG& again = Open();
    EXPECT_EQ(again.audio.hidden, 1);
    EXPECT_EQ(again.miscellaneous.hidden, 0);
    EXPECT_EQ(*UI::PrefRememberedPage(UI::PREF_PLACEMENT::LOBBY),
              std::type_index(typeid(PREF_MISCELLANEOUS)));
    EXPECT_FALSE(UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).has_value()) << "each placement its own";
}

TEST_F(PREFS, TheVideoLeaveCheckRunsOnlyAfterTheFirstHidingAndOnlyForUnappliedChanges) {
    GameConfig().textureQuality = 1, GameConfig().textureQualitySteps = 4;
    PREFS_DIALOG& d = Open();
    d.context.pending.textureQuality.level = 3;  // unapplied while the dialog opens
    // This hides the audio page, not the video one, so the unapplied level 3 raises no question.
    Press(d.tabs.MiscellaneousTabTYPE);
    EXPECT_TRUE(popups.calls.empty()) << "the video page was never shown";

    Press(d.tabs.VideoTabTYPE);
    // Showing the page loads the pending settings from the config, so the 3 set above is dropped
    // for the stored 1.
    EXPECT_EQ(d.context.pending.textureQuality.level, 1) << "showing takes the current settings";
    Press(d.tabs.AudioTabTYPE);
    EXPECT_TRUE(popups.calls.empty()) << "nothing to apply";

    Press(d.tabs.VideoTabTYPE);
    // The end of a slider with four steps is level 4, which differs from the stored 1, so leaving
    // the page now has to ask.
    Drag(d.video.textureQuality, 1.0);
    EXPECT_EQ(d.context.pending.textureQuality.level, 4);
    Press(d.tabs.KeysTabTYPE);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0], "video leave");
}

TEST_F(PREFS, ClosingAsksTheShownPagesLeaveCheck) {
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(d.CanClose(), 1);
    Press(d.tabs.VideoTabTYPE);
    EXPECT_EQ(d.CanClose(), 1) << "nothing to apply";
    // Goes to the end farther from where the slider stands, so the drag is a real change whatever
    // smoke length is stored.
    Drag(d.video.smokeLength, d.video.smokeLength.GetPosition() > 0.5 ? 0.0 : 1.0);
    // The fake popup's answer decides: with false the dialog stays open, and after true the same
    // unapplied change no longer holds it.
    popups.videoLeaves = false;
    EXPECT_EQ(d.CanClose(), 0);
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"video leave"}));
    popups.videoLeaves = true;
    EXPECT_EQ(d.CanClose(), 1);
}

TEST_F(PREFS, TheEffectsVolumeStoresTheNearestPercentAndSetsTheDeviceGain) {
    PREFS_DIALOG& d = Open();
    Drag(d.audio.soundEffects, 0.55);
    EXPECT_EQ(GameConfig().effectsVolume, 55);
    EXPECT_FLOAT_EQ(GAME::SOUND::WaveVolume(), 0.55f);
    Drag(d.audio.engineVolume, 0.29);
    EXPECT_EQ(GameConfig().engineVolume, 29);
    UI::CloseAllDialogs();

    // A stored volume loaded and stored again stays: 0.29 x 100 is 28.999...
    GameConfig().effectsVolume = 29;
    // Cutting instead of rounding would turn 29 into 28 in the first round, and repeated rounds
    // could lose more.
    for (int i = 0; i < 10; ++i) {
        PREFS_DIALOG& again = Open();
        again.audio.soundEffects.OnChanged();
        UI::CloseAllDialogs();
    }
    EXPECT_EQ(GameConfig().effectsVolume, 29);

    // Positions on both sides of a half percent: 0.994 is 99.4 and gives 99, 0.996 is 99.6 and
    // gives 100.
    const struct {
        double position;
        int percent;
    } cases[] = {{0.0, 0}, {0.29, 29}, {0.55, 55}, {0.994, 99}, {0.996, 100}, {1.0, 100}};
    for (const auto& c : cases) EXPECT_EQ(UI::VolumePercent(c.position), c.percent) << c.position;
}

TEST_F(PREFS, TheSoundDeviceListRestartsSoundOnTheChosenOneAndStoresItsName) {
    std::strcpy(GameConfig().audioDriver, "Sound Card");
    PREFS_DIALOG& d = Open();
    UI::COMBO_BOX& box = d.audio.audioDriver;
    EXPECT_EQ(Items(box), (std::vector<std::string>{"Speakers", "Headset", "Monitor"}));
    // A stored name that is not in the list selects the first device for show only: the record
    // keeps its name and no device is opened.
    EXPECT_EQ(UI::SelectedItem(box), 0) << "the default names no device: the first";
    EXPECT_STREQ(GameConfig().audioDriver, "Sound Card") << "nothing stored";
    EXPECT_TRUE(devices.opened.empty());

    // Changed in the record alone, without the slider, so the gain checked below can only come
    // from the restart taking up the stored volume.
    GameConfig().effectsVolume = 40;
    box.Select(1, 1);
    EXPECT_STREQ(GameConfig().audioDriver, "Headset");
    ASSERT_FALSE(devices.opened.empty());
    EXPECT_EQ(devices.opened.back(), "Headset");
    EXPECT_FLOAT_EQ(GAME::SOUND::WaveVolume(), 0.40f);
    UI::CloseAllDialogs();

    PREFS_DIALOG& again = Open();
    EXPECT_EQ(UI::SelectedItem(again.audio.audioDriver), 1);
}

TEST_F(PREFS, DeviceNamesAreStoredCutToTheirField) {
    const std::string longName(300, 'n');
    char field[204];
    UI::CopyToField(field, sizeof field, longName.c_str());
    // 300 letters are cut to 203, which leaves the last of the 204 bytes for the ending zero.
    EXPECT_EQ(std::strlen(field), 203u) << "the record's 204 bytes at 1916";
    UI::CopyToField(field, sizeof field, "Headset");
    EXPECT_STREQ(field, "Headset");
    // The ending zero of "Headset" is at index 7. Index 8 still held an 'n' from the long name, so
    // a zero there shows that the old tail was wiped.
    EXPECT_EQ(field[8], '\0') << "the rest cleared";
}

// The test sounds playing, by number, with their flags.
std::vector<std::pair<int, int>> TestSources() {
    std::vector<std::pair<int, int>> sources;
    for (GAME::SOUND::SOURCE* s = GAME::SOUND::FirstSource(); s != nullptr; s = s->next)
        for (int number : {UI::TEST_SOUND::kEffectSound, UI::TEST_SOUND::kEngineSound})
            if (s->definition == GAME::SOUND::Definition(number))
                sources.insert(sources.begin(), {number, s->flags});
    return sources;
}

TEST_F(PREFS, TestPlaysTheEffectThenTheEngine) {
    PREFS_DIALOG& d = Open();
    d.audio.test.OnClick();
    // 68 is the effect and 29 the engine; the second number of each pair is the source's flags.
    EXPECT_EQ(TestSources(), (std::vector<std::pair<int, int>>{{68, 4}, {29, 12}}));
    d.audio.test.OnClick();
    // A second click while both play must not add another pair.
    EXPECT_EQ(TestSources().size(), 2u) << "both still play: the engine's start moves on";
    UI::CloseAllDialogs();
    EXPECT_EQ(UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::LOBBY), nullptr) << "gone with its last slider";
    EXPECT_TRUE(TestSources().empty());
}

TEST_F(PREFS, TheEngineTestSoundFollowsItsVolumeAndStops2000MsAfterTheLastChange) {
    using NOW = PREFS_TESTING::FIXED_PREF_DEVICES;
    PREFS_DIALOG& d = Open();
    // The reference is good only while a dialog of this placement is open, as the last one to
    // close takes the sound with it.
    UI::TEST_SOUND& sound = *UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::LOBBY);
    Drag(d.audio.engineVolume, 0.25);
    ASSERT_NE(sound.EngineSource(), nullptr);
    EXPECT_EQ(TestSources(), (std::vector<std::pair<int, int>>{{29, 12}})) << "no effect with the engine";
    // The offset follows the square root of the volume, less 1: 25 percent gives 0.5 - 1 = -0.5,
    // where a straight line would give -0.75. The volume is read from the record at each call, so
    // assigning it is enough.
    for (const auto& [volume, offset] : {std::pair{0, -1.0f}, {25, -0.5f}, {100, 0.0f}}) {
        GameConfig().engineVolume = volume;
        EXPECT_FLOAT_EQ(sound.GetLevelOffset(sound.EngineSource()), offset) << volume;
    }
    EXPECT_FLOAT_EQ(sound.GetLevelOffset(nullptr), 0.0f);

    // Changes keep it going; the 10 ms event stops it 2000 ms after the last.
    NOW::now += 1500;
    Drag(d.audio.engineVolume, 0.5);
    for (int step = 0; step < 200; ++step) {
        NOW::now += 10;
        GAME::TIME_EVENTS::Dispatch(NOW::now);
    }
    EXPECT_NE(sound.EngineSource(), nullptr) << "2000 ms after the last change";
    NOW::now += 10;
    GAME::TIME_EVENTS::Dispatch(NOW::now);
    EXPECT_EQ(sound.EngineSource(), nullptr);

    Drag(d.audio.soundEffects, 0.4);
    Drag(d.audio.soundEffects, 0.5);
    // The second drag starts no second effect while the first still sounds.
    EXPECT_EQ(TestSources(), (std::vector<std::pair<int, int>>{{68, 4}})) << "one effect at a time";
}

TEST_F(PREFS, EachPlacementSharesOneTestSoundBetweenItsDialogs) {
    PREFS_DIALOG& first = Open();
    PREFS_DIALOG& second = Open();
    PREFS_DIALOG& arena = *new PREFS_DIALOG(UI::PREF_PLACEMENT::ARENA);
    // Two lobby dialogs count as two users of one sound, while the arena has a sound of its own.
    EXPECT_EQ(UI::TEST_SOUND::Users(UI::PREF_PLACEMENT::LOBBY), 2);
    EXPECT_EQ(UI::TEST_SOUND::Users(UI::PREF_PLACEMENT::ARENA), 1);
    EXPECT_NE(UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::LOBBY),
              UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::ARENA));
    // Closed from the newest down. The arena's only user goes, and its sound with it; the lobby's
    // count drops to 1 and its sound stays.
    UI::CloseDialogsDownTo(1, &arena);
    UI::CloseDialogsDownTo(1, &second);
    EXPECT_EQ(UI::TEST_SOUND::Users(UI::PREF_PLACEMENT::LOBBY), 1);
    EXPECT_EQ(UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::ARENA), nullptr);
    first.audio.test.OnClick();
    EXPECT_EQ(TestSources().size(), 2u) << "the first dialog keeps it";
}

TEST_F(PREFS, TheModeListKeepsTheOfferedModesInTheDriversOrder) {
    // The stored names are shorter than the listed ones, so an exact comparison would find
    // neither. "OpenGL" has to lead to "OpenGL 3.3", and the mode without a refresh rate to the
    // entry that begins with it.
    std::strcpy(GameConfig().renderDevice, "OpenGL");
    std::strcpy(GameConfig().screenMode, "1024x768x32");
    PREFS_DIALOG& d = Open();
    Press(d.tabs.VideoTabTYPE);
    UI::COMBO_BOX& modes = d.video.screenSize;
    ASSERT_EQ(modes.list->Count(), 3);
    EXPECT_STREQ(UI::ItemText(modes, 0).c_str(), "640x480x16");
    EXPECT_STREQ(UI::ItemText(modes, 1).c_str(), "800x600x32 (60 Hz)");
    EXPECT_STREQ(UI::ItemText(modes, 2).c_str(), "1024x768x32 (75 Hz)") << "24 bits counted as 32";
    EXPECT_EQ(UI::SelectedItem(modes), 2) << "the longest leading part";
    EXPECT_STREQ(d.context.pending.driverName.c_str(), "OpenGL 3.3");
}

TEST_F(PREFS, DiscreteSlidersShowTheirLevelsInWordsOrNumbers) {
    GameConfig().objectDetail = 2, GameConfig().objectDetailSteps = 4;
    GameConfig().textureLevel = 8, GameConfig().textureLevelMax = 8;
    PREFS_DIALOG& d = Open();
    Press(d.tabs.VideoTabTYPE);
    auto& objects = d.video.objectDetails;
    EXPECT_EQ(objects.StepCount() + 1, 5) << "five notches";
    // Level 2 is shown as 3, counting from 1. The two end levels, 0 and 4, show words instead.
    EXPECT_STREQ(objects.ValueText().c_str(), "3");
    Drag(objects, 0.0);
    EXPECT_STREQ(objects.ValueText().c_str(), "T2193");
    Drag(objects, 1.0);
    EXPECT_STREQ(objects.ValueText().c_str(), "T2194");
    EXPECT_EQ(d.context.pending.objectDetails.level, 4);
    // This slider shows its number even at its maximum, and without adding 1.
    EXPECT_STREQ(d.video.sources.ValueText().c_str(), "8");
}

TEST_F(PREFS, ApplyAndDiscardFollowThePendingSettings) {
    // Device and mode are stored exactly as listed, so nothing is pending when the page opens and
    // apply starts disabled.
    std::strcpy(GameConfig().renderDevice, "OpenGL 3.3");
    std::strcpy(GameConfig().screenMode, "640x480x16");
    GameConfig().smokeLength = 2, GameConfig().smokeLengthSteps = 7;
    PREFS_DIALOG& d = Open();
    Press(d.tabs.VideoTabTYPE);
    // The idle call of apply sets the state of both buttons, so discard is never idled here.
    d.video.apply.OnIdle(0, 0);
    EXPECT_EQ(d.video.apply.enabled, 0);
    EXPECT_EQ(d.video.discard.enabled, 0);

    Drag(d.video.smokeLength, 1.0);
    d.video.apply.OnIdle(0, 0);
    EXPECT_EQ(d.video.apply.enabled, 1);
    EXPECT_EQ(d.video.discard.enabled, 1);
    d.video.discard.OnClick();
    d.video.apply.OnIdle(0, 0);
    EXPECT_EQ(d.video.apply.enabled, 0);
    EXPECT_EQ(GameConfig().smokeLength, 2);

    Drag(d.video.smokeLength, 1.0);
    d.video.apply.OnClick();
    EXPECT_EQ(GameConfig().smokeLength, 7) << "applied at once";
    EXPECT_TRUE(restart.requests.empty());

    // Two changes are pending, but a new screen mode needs a restart: apply only hands on the
    // request. The record keeps its old mode, and the smoke length stays 7 although the slider is
    // at 0.
    Drag(d.video.smokeLength, 0.0);
    d.video.screenSize.Select(1, 1);
    d.video.apply.OnClick();
    ASSERT_EQ(restart.requests.size(), 1u);
    EXPECT_EQ(restart.requests[0], "800x600x32 (60 Hz)");
    EXPECT_STREQ(GameConfig().screenMode, "640x480x16") << "a restart changes nothing else";
    EXPECT_EQ(GameConfig().smokeLength, 7);
}

TEST_F(PREFS, TheMiscellaneousPageClampsAndStoresItsSettings) {
    GameConfig().writeLogs = 7;
    GameConfig().metric = 1;
    PREFS_DIALOG& d = Open();
    // The clamped value is written back on opening, before any choice is made.
    EXPECT_EQ(GameConfig().writeLogs, 3);
    EXPECT_EQ(UI::SelectedItem(d.miscellaneous.saveLog), 3);
    EXPECT_STREQ(d.miscellaneous.saveLog.GetText().c_str(), "T2126");

    // Item 1 switches the log display off and item 0 switches it on, the reverse of the stored
    // number.
    d.miscellaneous.logScreen.Select(1, 1);
    EXPECT_EQ(GameConfig().showLog, 0);
    EXPECT_EQ(d.miscellaneous.metricSystem.checked, 1);
    d.miscellaneous.metricSystem.OnLeftButtonDown(0, 0);
    EXPECT_EQ(GameConfig().metric, 0);
    UI::CloseAllDialogs();

    PREFS_DIALOG& again = Open();
    EXPECT_EQ(UI::SelectedItem(again.miscellaneous.logScreen), 1);
    again.miscellaneous.logScreen.Select(0, 1);
    EXPECT_EQ(GameConfig().showLog, 1);
}

}  // namespace
}  // namespace PREFS_TESTS
