/*
 * Checks how the sun's glare, the pilot's redout and his blackout become full-screen blend quads.
 * The plain tests fill SUN_BLEND_INPUTS by hand and pass them with SUN_BLEND_SETTINGS to SunGlare
 * or SunBlendQuads. The fixture tests go through SUN_BLEND_OVERLAY, which builds the same inputs
 * from a camera matrix and the global SkyLight(). Those tests also touch the console's variables,
 * the sky colours' lock and the engine clock, so the fixture puts the lock and the sky light back
 * after each one.
 */
#include "sky/sun_moon/sun_glare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/language/console_registry.h"
#include "core/base/engine_clock.h"
#include "sky/sky_colours.h"
#include "sky/sun_moon/sun_blend_overlay.h"

namespace {

using namespace SKY;

// Forward equals the sun's direction, so the view factor is at its greatest and the other inputs
// alone decide the glare.
SUN_BLEND_INPUTS LookingAt(const VECTOR3& sun) {
    SUN_BLEND_INPUTS in;
    in.sun = sun;
    in.forward = sun;
    return in;
}

// A unit vector whose z is the sine of the sun's height: SunAt(0.8f) is (0, 0.6, 0.8). z must stay
// within -1 to 1, or the root gives NaN.
VECTOR3 SunAt(float z) {
    return {0.0f, std::sqrt(1.0f - z * z), z};
}

TEST(SunGlare, TheStrengthGrowsWithTheSunsHeight) {
    SUN_BLEND_SETTINGS settings;
    EXPECT_EQ(SunGlare(LookingAt(SunAt(0.05f)), settings), 0.0f);
    // 0.333 is half the full 0.666, so this height lies on the slope between no glare at 0.05 and
    // full glare.
    EXPECT_NEAR(SunGlare(LookingAt(SunAt(0.125f)), settings), 0.333f, 1e-4f);
    EXPECT_NEAR(SunGlare(LookingAt(SunAt(0.8f)), settings), 0.666f, 1e-5f);
    // Below the clouds and in a total eclipse there is none.
    SUN_BLEND_INPUTS below = LookingAt(SunAt(0.8f));
    below.aboveClouds = false;
    EXPECT_EQ(SunGlare(below, settings), 0.0f);
    SUN_BLEND_INPUTS eclipse = LookingAt(SunAt(0.8f));
    eclipse.eclipse = 1.0f;
    // With the glare gone and no redout set, nothing is left to wash the screen, so the quad
    // itself is dropped and not drawn at zero alpha.
    EXPECT_EQ(SunBlendQuads(eclipse, settings).wash, false);
}

TEST(SunGlare, TheWashesMixTheirColoursAndCoverage) {
    SUN_BLEND_SETTINGS settings;
    const SUN_BLEND_QUADS white = SunBlendQuads(LookingAt(SunAt(0.8f)), settings);
    EXPECT_TRUE(white.wash);
    // The full glare of 0.666 gives 0.666 * 255 = 169.8, rounded to 170 (0xAA).
    EXPECT_EQ(white.washColour, 0xAAFFFFFFu);  // alpha 170
    SUN_BLEND_INPUTS red;
    red.sun = SunAt(0.8f);
    // Looking straight down puts the sun behind the view (dot product -0.8), so the redout is the
    // only part: 0.5 * 255 = 127.5, rounded to 0x80.
    red.forward = {0, 0, -1};
    red.red = 0.5f;
    EXPECT_EQ(SunBlendQuads(red, settings).washColour, 0x80FF0000u);
    // Glare 0.5 with the red wash 0.5: (1, 0.5, 0.5) at alpha 191.
    SUN_BLEND_INPUTS both = LookingAt(SunAt(0.8f));
    both.red = 0.5f;
    // Lowers the full glare from 0.666 to 0.5 so both parts weigh the same and white and red mix
    // half and half. The coverage is 1 - 0.5 * 0.5 = 0.75, and 0.75 * 255 = 191.25 gives 0xBF.
    settings.most = 0.5f;
    EXPECT_EQ(SunBlendQuads(both, settings).washColour, 0xBFFF8080u);
    // A switched-off effect draws nothing.
    red.redOn = false;
    EXPECT_FALSE(SunBlendQuads(red, settings).wash);
}

TEST(SunGlare, TheBlackoutClosesItsWindowToFullBlack) {
    SUN_BLEND_SETTINGS settings;
    SUN_BLEND_INPUTS in;
    in.blackout = 0.94f;
    const SUN_BLEND_QUADS closing = SunBlendQuads(in, settings);
    EXPECT_TRUE(closing.vignette);
    EXPECT_FALSE(closing.black);
    EXPECT_NEAR(closing.window, 0.64f, 1e-6f);
    in.blackout = 0.95f;
    const SUN_BLEND_QUADS closed = SunBlendQuads(in, settings);
    EXPECT_FALSE(closed.vignette);
    EXPECT_TRUE(closed.black);
    in.blackout = 0.05f;
    EXPECT_FALSE(SunBlendQuads(in, settings).vignette);
}

// The pilot's redout washes the screen while he flies; hanging under his
// canopy after a bail-out the last flight's values are gone.
TEST(SunGlare, ThePilotsRedoutDoesNotOutliveABailOut) {
    SUN_BLEND_SETTINGS settings;
    SUN_BLEND_INPUTS in;
    AddPilotEffects(in, true, 0.5f, 0.5f);
    const SUN_BLEND_QUADS flying = SunBlendQuads(in, settings);
    EXPECT_TRUE(flying.wash);
    EXPECT_TRUE(flying.vignette);
    // The same inputs are used again on purpose. They still hold the flight's values, so this
    // passes only if the call clears them when the pilot is not flying; merely skipping the update
    // would leave the wash on.
    AddPilotEffects(in, false, 0.5f, 0.5f);
    const SUN_BLEND_QUADS hanging = SunBlendQuads(in, settings);
    EXPECT_FALSE(hanging.wash);
    EXPECT_FALSE(hanging.vignette);
}

// SunGlare takes the settings by reference and may write to them, so the calls here are made for
// that side effect and their results ignored. Below the clouds, or with the sun at 0.04, under the
// height where glare starts, the limit stays -0.5; at 0.8 it is raised to 0.
TEST(SunGlare, ANegativeLimitIsResetOnlyWhereTheSunCanGlare) {
    SUN_BLEND_SETTINGS settings;
    settings.limit = -0.5f;
    SUN_BLEND_INPUTS below = LookingAt(SunAt(0.8f));
    below.aboveClouds = false;
    SunGlare(below, settings);
    EXPECT_EQ(settings.limit, -0.5f);
    SunGlare(LookingAt(SunAt(0.04f)), settings);
    EXPECT_EQ(settings.limit, -0.5f);
    SunGlare(LookingAt(SunAt(0.8f)), settings);
    EXPECT_EQ(settings.limit, 0.0f);
}

}  // namespace

namespace {

using namespace SKY;

class SunBlendOverlay : public ::testing::Test {
protected:
    // The lock and the sky light are global. A lock left behind would make the variables refuse
    // changes in a later test, and a left sun direction would change its glare.
    void TearDown() override {
        SetSkyColoursLock(nullptr);
        SkyLight() = SKY_LIGHT_STATE{};
    }
};

TEST_F(SunBlendOverlay, ItsVariablesLiveWithItAndRefuseChangesWhileASessionSetsTheSky) {
    {
        // The inner block ends the overlay's life before the last two lookups, which expect its
        // variables to be gone from the registry.
        SUN_BLEND_OVERLAY overlay;
        CONSOLE::REGISTER_VARIABLE* limit = CONSOLE::FindVariable("vex_sunblendlimit");
        ASSERT_NE(limit, nullptr);
        for (const char* name : {"vex_maxsunblend", "vex_fullblendheight", "vex_noblendheight"})
            EXPECT_NE(CONSOLE::FindVariable(name), nullptr) << name;
        limit->Invoke("0.5");
        EXPECT_EQ(overlay.Settings().limit, 0.5f);
        // From here the lock reports the sky as set by a session, so the 0.25 below is refused and
        // 0.5 stays.
        SetSkyColoursLock([] { return true; });
        limit->Invoke("0.25");
        EXPECT_EQ(overlay.Settings().limit, 0.5f);
    }
    EXPECT_EQ(CONSOLE::FindVariable("vex_sunblendlimit"), nullptr);
    EXPECT_EQ(CONSOLE::FindVariable("vex_noblendheight"), nullptr);
}

TEST_F(SunBlendOverlay, TheViewAxisIsTheCamerasThirdRow) {
    SUN_BLEND_OVERLAY overlay;
    SkyLight().SunDirection = {0.0f, 0.6f, 0.8f};
    MATRIX4 camera = MATRIX4::Identity;
    // Only the third row is set, equal to the sun's direction, so the dot product is 0.36 + 0.64 =
    // 1 and the glare is full. With y negated below it is -0.36 + 0.64 = 0.28, too far off the sun
    // for any glare.
    camera.m[2][0] = 0.0f, camera.m[2][1] = 0.6f, camera.m[2][2] = 0.8f;
    const SUN_BLEND_INPUTS in = overlay.Inputs(camera);
    EXPECT_NEAR(SunGlare(in, overlay.Settings()), 0.666f, 1e-5f);
    camera.m[2][1] = -0.6f;
    EXPECT_EQ(SunGlare(overlay.Inputs(camera), overlay.Settings()), 0.0f);
}

}  // namespace

namespace {

using namespace SKY;

// The sky round the sun is the hour's sky colour under the glare drawn in
// the same frame: a frame whose overlay drew nothing shows the plain sky,
// whatever an earlier frame's glare was.
TEST_F(SunBlendOverlay, TheSkyRoundTheSunIsTheSkyColourUnderThisFramesGlare) {
    SkyLight().SkyColor = FRGB{145 / 255.0f, 190 / 255.0f, 1.0f};
    SkyLight().SunDirection = {0.0f, 0.6f, 0.8f};
    MATRIX4 camera = MATRIX4::Identity;
    camera.m[2][0] = 0.0f, camera.m[2][1] = 0.6f, camera.m[2][2] = 0.8f;
    EXPECT_EQ(SkyColourRoundSun(), 0x91BEFFu) << "no overlay drawn: the sky colour";
    SUN_BLEND_OVERLAY overlay;
    overlay.Settings().most = 0.4f;
    overlay.Draw(camera);  // glare 0.4 straight into the sun
    // Each channel moves 0.4 of its way to 255: 145 + 0.4 * 110 = 189 (0xBD), 190 + 0.4 * 65 = 216
    // (0xD8), and blue is already full.
    EXPECT_EQ(SkyColourRoundSun(), 0xBDD8FFu);
    // Setting the clock to the time it already has still begins a new frame, which is enough to
    // make the drawn glare out of date.
    g_EngineClock.SetTime(g_EngineClock.time);
    EXPECT_EQ(SkyColourRoundSun(), 0x91BEFFu) << "the glare was an earlier frame's";
    camera.m[2][1] = -0.6f;  // looking away: no glare in this frame
    overlay.Draw(camera);
    EXPECT_EQ(SkyColourRoundSun(), 0x91BEFFu);
}

TEST(SunGlare, TheGlareWashesTheSkyTowardsWhite) {
    const FRGB sky{0.2f, 0.4f, 1.0f};
    struct CASE {
        float glare;
        FRGB seen;
    } cases[] = {{0.0f, sky}, {0.5f, {0.6f, 0.7f, 1.0f}}, {1.0f, {1, 1, 1}}, {-1.0f, sky}, {2.0f, {1, 1, 1}}};
    for (const CASE& c : cases) {
        const FRGB seen = SkyUnderGlare(sky, c.glare);
        EXPECT_NEAR(seen.r, c.seen.r, 1e-6f) << c.glare;
        EXPECT_NEAR(seen.g, c.seen.g, 1e-6f) << c.glare;
        EXPECT_NEAR(seen.b, c.seen.b, 1e-6f) << c.glare;
    }
}

}  // namespace
