/*
 * Checks how the sun's direction, the hour and the eclipse turn the table of phase colours into
 * the shared sky light state. The usual path is to set the eclipse or a console variable, call
 * UpdateSkyColors, then read the packed colours from SkyLight(). The table, the light state, the
 * specular factor, the console variables and the lock are all program-wide, so the fixture
 * restores them around each test.
 */
#include "sky/sky_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "console/language/console_registry.h"
#include "console/output/console_output.h"

namespace {

using namespace SKY;

// SetUp clears what earlier tests in the same program may have left; TearDown also removes the
// variables and the lock, so a test that stops at a failed ASSERT leaves neither behind.
class SkyColours : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPhaseColours();
        SkyLight() = SKY_LIGHT_STATE{};
        SunSpecularFactor() = 1.0f;
    }
    void TearDown() override {
        DestroySkyColorVariables();
        SetSkyColoursLock(nullptr);
        ResetPhaseColours();
        SkyLight() = SKY_LIGHT_STATE{};
        SunSpecularFactor() = 1.0f;
    }
};

// Reads the live table, so an expected value made with it follows any change a console variable
// has made.
std::uint32_t Packed(COLOUR_ROW row, COLOUR_PHASE phase) {
    return ToPackedRGB(PhaseColour(row, phase));
}

TEST_F(SkyColours, AtTheHorizonEveryColourIsTheTwilightEntryWithoutEclipse) {
    // A total eclipse is set on purpose: at the horizon the twilight entries must come through
    // undarkened.
    SetEclipseState(0.0f, 1.0f);
    struct CASE {
        int hour;
        COLOUR_PHASE phase;
        int dayPhase;
    };
    // The hours sit on either side of the change: with the sun at the same height, 13 still counts
    // as morning and 14 as evening.
    for (const CASE& c : {CASE{13, kMorning, DAY_PHASE_MORNING}, CASE{14, kEvening, DAY_PHASE_EVENING}}) {
        UpdateSkyColors(VECTOR3{0.0f, 5.0f, 0.0f}, c.hour);
        const SKY_LIGHT_STATE& s = SkyLight();
        EXPECT_EQ(s.DayPhase, c.dayPhase);
        EXPECT_EQ(s.PackedSkyColor, Packed(kSkyRow, c.phase)) << c.hour;
        EXPECT_EQ(s.PackedHazeColor, Packed(kHazeRow, c.phase));
        EXPECT_EQ(s.PackedMoonColor, Packed(kMoonRow, c.phase));
        EXPECT_EQ(s.PackedSpecularColor, Packed(kSpecularRow, c.phase));
        EXPECT_EQ(s.PackedSunColor, Packed(kSunRow, c.phase));
        EXPECT_EQ(s.PackedLowerCloudColor, Packed(kLowerCloudRow, c.phase));
        EXPECT_EQ(s.PackedUpperCloudColor, Packed(kUpperCloudRow, c.phase));
        EXPECT_FLOAT_EQ(s.SunDirection.y, 1.0f);
    }
}

TEST_F(SkyColours, PhasesByTheSunsHeight) {
    struct CASE {
        VECTOR3 toSun;
        int dayPhase;
        std::uint32_t sky;
    };
    const CASE cases[] = {
        {{0.0f, 0.8f, -0.6f}, DAY_PHASE_NIGHT, 0x2B3846u},  // night entry (43,56,70)
        {{0.0f, 0.0f, -3.0f}, DAY_PHASE_NIGHT, 0x2B3846u},  // normalised first
        {{0.0f, 0.8f, 0.6f}, DAY_PHASE_DAY, 0x91BEFFu},     // day (145,190,255)
        {{0.0f, 0.0f, 0.2f}, DAY_PHASE_DAY, 0x91BEFFu},     // normalised to straight up
        // Half-way up the twilight: morning (160,140,110) and day blended evenly.
        {{0.0f, 0.0f, 0.000001f}, DAY_PHASE_MORNING, 0xA08C6Eu},  // too short to normalise: z ~ 0
    };
    for (const CASE& c : cases) {
        UpdateSkyColors(c.toSun, 9);
        EXPECT_EQ(SkyLight().DayPhase, c.dayPhase) << c.toSun.z;
        EXPECT_EQ(SkyLight().PackedSkyColor, c.sky) << c.toSun.z;
    }
    UpdateSkyColors(VECTOR3{0.0f, 0.0f, 0.1f}, 9);  // unnormalised but long enough: day
    EXPECT_EQ(SkyLight().DayPhase, DAY_PHASE_DAY);
    // This vector already has length 1, so z stays 0.1, where evening and day mix evenly. The (0,
    // 0, 0.1) above was normalised to z = 1 and gave full day.
    UpdateSkyColors(VECTOR3{0.0f, std::sqrt(0.99f), 0.1f}, 20);
    EXPECT_EQ(SkyLight().DayPhase, DAY_PHASE_EVENING);
    const FRGB& evening = PhaseColour(kSkyRow, kEvening);
    const FRGB& day = PhaseColour(kSkyRow, kDay);
    EXPECT_NEAR(SkyLight().SkyColor.r, (evening.r + day.r) * 0.5f, 1e-3f);
}

TEST_F(SkyColours, EclipseDarkensTheDayButNotTheSunDisc) {
    SetEclipseState(0.5f, 1.0f);
    UpdateSkyColors(VECTOR3{0.0f, 0.0f, 1.0f}, 12);
    EXPECT_EQ(SkyLight().PackedSkyColor, 0x5E738Cu);  // (94,115,140)
    // The sun's own colour keeps its day entry under a total eclipse, which is why no
    // vex_SunColorEclipse variable exists.
    EXPECT_EQ(SkyLight().PackedSunColor, Packed(kSunRow, kDay));
}

TEST_F(SkyColours, ConsoleVariablesSetTheTableAndRefuseWhileLocked) {
    CreateSkyColorVariables(false);
    EXPECT_EQ(CONSOLE::FindVariables("vex_*").Count(), 34);
    EXPECT_EQ(CONSOLE::FindVariable("vex_SunColorEclipse"), nullptr);
    CONSOLE::REGISTER_VARIABLE* day = CONSOLE::FindVariable("vex_SkyColorDay");
    ASSERT_NE(day, nullptr);
    day->Invoke("(10,20,30)");
    EXPECT_STREQ(day->GetValue().c_str(), "(10,20,30)");
    // Brings the edited day entry into the light state: 10, 20, 30 pack to 0x0A, 0x14, 0x1E.
    UpdateSkyColors(VECTOR3{0.0f, 0.0f, 1.0f}, 12);
    EXPECT_EQ(SkyLight().PackedSkyColor, 0x0A141Eu);
    day->Invoke("(1,2)");  // too few numbers: kept
    EXPECT_STREQ(day->GetValue().c_str(), "(10,20,30)");
    SetSkyColoursLock([] { return true; });
    day->Invoke("(200,200,200)");
    EXPECT_STREQ(day->GetValue().c_str(), "(10,20,30)");
    // Must hold before the last line is fetched, as an empty console would give index -1. That
    // line has to name the variable that was refused.
    ASSERT_GT(CONSOLE::GetLineCount(), 0);
    EXPECT_NE(std::string(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).text.c_str()).find("vex_SkyColorDay"),
              std::string::npos);
    SetSkyColoursLock(nullptr);
    // A second world keeps the first binding and warns in the log.
    CreateSkyColorVariables(true);
    // The rain haze setting is taken from the second call even though the variables were already
    // bound.
    EXPECT_EQ(SkyLight().RainHaze, 1);
    // One call removes them all, even after two creations.
    DestroySkyColorVariables();
    EXPECT_EQ(CONSOLE::FindVariables("vex_*").Count(), 0);
    // The values outlive the variables.
    EXPECT_EQ(Packed(kSkyRow, kDay), 0x0A141Eu);
}

TEST_F(SkyColours, RainHazeTakesTheRainRow) {
    CreateSkyColorVariables(true);
    UpdateSkyColors(VECTOR3{0.0f, 0.0f, 1.0f}, 12);
    EXPECT_EQ(SkyLight().PackedHazeColor, 0xB4BED2u);  // (180,190,210)
}

TEST_F(SkyColours, EclipseStateAttenuatesTheSunsSpecularFactor) {
    struct CASE {
        float amount, factor;
    };
    for (const CASE& c : {CASE{0.6f, 0.5f}, CASE{0.95f, 0.0f}, CASE{0.2f, 1.0f}, CASE{-1.0f, 1.0f}}) {
        // Each case starts from the full factor, so the 0 left by an amount of 0.95 cannot carry
        // over into the next one.
        SunSpecularFactor() = 1.0f;
        SetEclipseState(0.25f, c.amount);
        EXPECT_NEAR(SunSpecularFactor(), c.factor, 1e-6f) << c.amount;
        // The amount is stored as given: -1 is kept, not raised to 0.
        EXPECT_FLOAT_EQ(SkyLight().EclipseAmount, c.amount);
        EXPECT_FLOAT_EQ(SkyLight().SunMoonCosine, 0.25f);
    }
    // Alignment needs a cosine strictly above 0.999, so 0.9991 passes and 0.999 itself does not.
    SetEclipseState(0.9991f, 0.0f);
    EXPECT_TRUE(IsSunMoonAligned());
    SetEclipseState(0.999f, 0.0f);
    EXPECT_FALSE(IsSunMoonAligned());
}

TEST_F(SkyColours, DimmingAndPacking) {
    UpdateSkyColors(VECTOR3{0.0f, 0.0f, -1.0f}, 0);
    // The result depends on the sun last passed to UpdateSkyColors: at night even black comes back
    // as (46, 53, 59), while by day a colour is returned unchanged.
    EXPECT_EQ(DimColorBySunHeight(0x000000u), 0x2E353Bu);
    UpdateSkyColors(VECTOR3{0.0f, 0.0f, 1.0f}, 12);
    EXPECT_EQ(DimColorBySunHeight(0x123456u), 0x123456u);
    EXPECT_EQ(ToPackedRGB(FRGB{1.0f, 0.5f, 2.0f}), 0xFF80FFu);  // 127.5 rounds to even 128
    // Channels are limited to 0..1 before packing. Unlimited, 1.1765 x 255 would be about 300,
    // which does not fit in a byte and would spill into red.
    EXPECT_EQ(ToPackedRGB(FRGB{-1.0f, 1.1765f, 0.0f}), 0x00FF00u);
}

}  // namespace
