/*
 * Drives the row of on-screen instruments against a scene that merely records which gauge sits in
 * which slot and where. The preferences are read at Create and written back when the player cycles
 * a slot, changes the size or shows the instruments, so the tests check both them and the scene.
 * They store a kind plus one, with 0 for an empty slot, while the instruments and the scene use
 * the kind itself and -1 for empty. The needle angles are tested apart, as plain calculations.
 */
#include "cockpit/displays/on_screen_instruments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/game_texts.h"
#include "files/read_file_system.h"

namespace {

using COCKPIT::INSTRUMENT_PREFERENCES;
using COCKPIT::ON_SCREEN_INSTRUMENTS;

// The instrument scene's gauges by slot, with their positions.
struct RECORDING_SCENE : COCKPIT::INSTRUMENT_SCENE {
    // One -1 for each of the five slots. With more slots than values the rest would start as 0,
    // which is the altimeter and not empty.
    int kinds[COCKPIT::kInstrumentSlots] = {-1, -1, -1, -1, -1};
    float positions[COCKPIT::kInstrumentSlots][3] = {};
    // Makes PlaceGauge fail before it records anything, as when a gauge cannot be had.
    bool refuse = false;
    bool PlaceGauge(int slot, int kind, const float position[3]) override {
        if (refuse)
            return false;
        kinds[slot] = kind;
        MoveGauge(slot, position);
        return true;
    }
    void RemoveGauge(int slot) override { kinds[slot] = -1; }
    void MoveGauge(int slot, const float position[3]) override {
        for (int i = 0; i < 3; ++i) positions[slot][i] = position[i];
    }
};

TEST(OnScreenInstruments, SlotsSitSideBySideLargeAndSmall) {
    INSTRUMENT_PREFERENCES preferences;
    for (int i = 0; i < 5; ++i) preferences.slots[i] = i + 1;
    RECORDING_SCENE scene;
    ON_SCREEN_INSTRUMENTS instruments;
    instruments.Create(&preferences, &scene);
    EXPECT_EQ(instruments.Placed(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scene.kinds[i], i);
        // Slots are 0.42 apart: the last one stands at 1.68 - 1.25 = 0.43.
        EXPECT_FLOAT_EQ(scene.positions[i][0], 0.42f * static_cast<float>(i) - 1.25f);
        EXPECT_FLOAT_EQ(scene.positions[i][1], 1.0f);
        EXPECT_FLOAT_EQ(scene.positions[i][2], -0.9f);
    }
    // Moves the gauges already placed and stores the choice. The last slot goes to 1.68 - 2 =
    // -0.32.
    instruments.SetLargeInstruments(false);
    EXPECT_EQ(preferences.large, 0);
    EXPECT_FLOAT_EQ(scene.positions[4][0], 0.42f * 4.0f - 2.0f);
    EXPECT_FLOAT_EQ(scene.positions[4][2], -1.45f);
}

TEST(OnScreenInstruments, CyclingWalksTheKindsAndTheHorizonEmptiesItsSlot) {
    INSTRUMENT_PREFERENCES preferences;
    // 5 is kind 4, the horizon and the last kind, so the next step empties the slot and the one
    // after starts again at the altimeter.
    preferences.slots[0] = 5;
    RECORDING_SCENE scene;
    ON_SCREEN_INSTRUMENTS instruments;
    instruments.Create(&preferences, &scene);
    instruments.CycleInstrumentSlot(0);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(0), -1);
    EXPECT_EQ(preferences.slots[0], 0);
    instruments.CycleInstrumentSlot(0);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(0), 0) << "an empty slot shows the altimeter";
    EXPECT_EQ(preferences.slots[0], 1);
    instruments.CycleInstrumentSlot(0);
    EXPECT_EQ(preferences.slots[0], 2);
    // Slot 3 was never filled, so there is no kind to hand back.
    EXPECT_EQ(instruments.RemoveInstrument(3, true), -1);
    // Hidden instruments do not cycle.
    preferences.shown = 0;
    // Create reads the preferences, so the changed shown word takes effect here.
    instruments.Create(&preferences, &scene);
    instruments.CycleInstrumentSlot(1);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(1), -1);
    // The instruments' key shows them again, and the preferences keep it.
    instruments.SetShown(true);
    EXPECT_EQ(preferences.shown, 1);
    instruments.CycleInstrumentSlot(1);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(1), 0);
}

TEST(OnScreenInstruments, DamagedPreferenceWordsLeaveTheirSlotsEmpty) {
    INSTRUMENT_PREFERENCES preferences;
    // Valid words run from 0 to 5. 6 is just above, -1 just below and 1 << 30 far outside; slot 3
    // holds the one valid word, which gives kind 2.
    preferences.slots[0] = 6;
    preferences.slots[1] = -1;
    preferences.slots[2] = 1 << 30;
    preferences.slots[3] = 3;
    RECORDING_SCENE scene;
    ON_SCREEN_INSTRUMENTS instruments;
    instruments.Create(&preferences, &scene);
    EXPECT_EQ(instruments.Placed(), 1);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(3), 2);
    EXPECT_EQ(instruments.GetInstrumentSlotKind(0), -1);
    scene.refuse = true;
    EXPECT_FALSE(instruments.PlaceInstrument(1, 4));
    EXPECT_EQ(instruments.Placed(), 1) << "no gauge: the slot stays empty and the count as it was";
}

TEST(OnScreenInstruments, NeedleAngles) {
    const COCKPIT::ALTIMETER_HANDS metric = COCKPIT::AltimeterHands(-250, true);
    // Negative heights are not wrapped into a positive turn: the hand goes a quarter turn back.
    EXPECT_FLOAT_EQ(metric.thousands, static_cast<float>(-250 * 0.006283185307179587));
    EXPECT_FALSE(metric.third) << "metric: the third hand is off";
    const COCKPIT::ALTIMETER_HANDS british = COCKPIT::AltimeterHands(12345, false);
    EXPECT_TRUE(british.third);
    // The hand shows the height within a thousand: 12345 leaves 345. For the next hand 1234.5 is
    // rounded to 1235, which leaves 235.
    EXPECT_FLOAT_EQ(british.thousands, static_cast<float>(345 * 0.006283185307179587));
    EXPECT_FLOAT_EQ(british.tenThousands, static_cast<float>(235 * 0.006283185307179587));
    // Backwards through the air: half the forward airspeed.
    EXPECT_FLOAT_EQ(COCKPIT::AirspeedNeedle(-10.0f, 1.225f, 1, true),
                    -0.5f * COCKPIT::AirspeedNeedle(10.0f, 1.225f, 1, true));
    COCKPIT::VARIOMETER_NEEDLE needle;
    // The second argument is a running step count, and the gap to the previous call decides
    // between easing and jumping. The target is 10 * 0.15708 = 1.5708, of which one step covers a
    // tenth.
    needle.Update(10.0f, 1, true);
    EXPECT_NEAR(needle.Smoothed(), 0.1570796326f, 1e-6f) << "eased: a tenth of the way";
    needle.Update(10.0f, 100, true);
    EXPECT_NEAR(needle.Smoothed(), 1.570796326f, 1e-5f) << "after more than 50 steps it jumps";
    needle.Update(-100.0f, 101, true);
    // A gap of 399 steps makes it jump, but the target of about -15.7 is held at -3.0892, which is
    // 177 degrees.
    needle.Update(-100.0f, 500, true);
    EXPECT_FLOAT_EQ(needle.Smoothed(), -3.0892327f);
}

TEST(OnScreenInstruments, KindNamesAreGameTexts) {
    // This test has no fixture, so it loads the texts itself and frees them only if they were not
    // loaded before.
    const bool loaded = GAME::GameTextTable() != nullptr;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    // Kind -1 has a name too, the one for an empty slot.
    EXPECT_EQ(std::string(COCKPIT::GetInstrumentKindName(-1)), GAME::GameText(81));
    EXPECT_EQ(std::string(COCKPIT::GetInstrumentKindName(0)), "Altimeter");
    EXPECT_EQ(std::string(COCKPIT::GetInstrumentKindName(4)), "Horizon");
    if (!loaded)
        GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
