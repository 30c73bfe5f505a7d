/*
 * Draw gathers the frame's inputs from the camera, the sky's light, the cloud immersion and the
 * pilot's effects, lets SunBlendQuads decide what is needed, and lays the quads down as wash,
 * vignette, black. The glare it used is kept beside the engine's update count in one shared
 * record. SkyColourRoundSun reads that record back, so it must be asked after Draw within a frame
 * to see the glare. The console variables work straight on the overlay's settings and are
 * registered only for its lifetime.
 */
#include "sky/sun_moon/sun_blend_overlay.h"

#include <exception>

#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/debug_log.h"
#include "core/base/engine_clock.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_flight.h"
#include "render/drawing/draw2d.h"
#include "render/textures/texture_animation.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/sky_locked_variable.h"

namespace SKY {

const char* const kBlackoutPicture = "OBJECTS\\effects\\blackout\\blackout.png";
const char* const kBlackoutAlphaPicture = "OBJECTS\\effects\\blackout\\blackout_a.png";

namespace {

constexpr int kBlendSourceAlpha = 5, kBlendInverseSourceAlpha = 6;

// The value is a pointer to member, so the table names no overlay; the constructor binds it to its
// own settings_.
struct VARIABLE {
    const char* name;
    float SUN_BLEND_SETTINGS::*value;
};
constexpr VARIABLE kVariables[] = {{"vex_sunblendlimit", &SUN_BLEND_SETTINGS::limit},
                                   {"vex_maxsunblend", &SUN_BLEND_SETTINGS::most},
                                   {"vex_fullblendheight", &SUN_BLEND_SETTINGS::fullHeight},
                                   {"vex_noblendheight", &SUN_BLEND_SETTINGS::noneHeight}};

// The texture coordinates run from from to to on both axes, so a range narrower than 0..1 enlarges
// the middle of the picture.
void FullScreenQuad(TEXTURE_ANIMATION* texture, std::uint32_t colour, float from, float to) {
    const float uv[4][2] = {{from, from}, {to, from}, {from, to}, {to, to}};
    RENDER::DrawQuad2D(-1.0f, -1.0f, 1.0f, 1.0f, texture, colour, uv[0], uv[1], uv[2], uv[3], 0, 0.0f, 0, 0,
                       kBlendSourceAlpha, kBlendInverseSourceAlpha, kBlendSourceAlpha);
}

// The glare the last overlay drew, with the frame it drew it in.
struct DRAWN_GLARE {
    float glare = 0.0f;
    int frame = -1;
};

// One record serves all overlays, and the last to draw wins. It starts with glare 0, so a reader
// that comes before any overlay has drawn gets no glare.
DRAWN_GLARE& DrawnGlare() {
    static DRAWN_GLARE drawn;
    return drawn;
}

}  // namespace

SUN_BLEND_OVERLAY::SUN_BLEND_OVERLAY() {
    // The variable is given the address of a field inside this object, which therefore has to stay
    // where it is while registered.
    for (const VARIABLE& v : kVariables)
        CONSOLE::RegisterVariable(v.name, "",
                                  SKY_LOCKED_FLOAT(&(settings_.*v.value), v.name, kSkySetBySession), 1);
}

SUN_BLEND_OVERLAY::~SUN_BLEND_OVERLAY() {
    // The names go before settings_ is destroyed, or the console would keep pointers into a dead
    // object.
    for (const VARIABLE& v : kVariables) CONSOLE::UnregisterVariables(v.name);
}

SUN_BLEND_INPUTS SUN_BLEND_OVERLAY::Inputs(const MATRIX4& camera) const {
    SUN_BLEND_INPUTS in;
    const SKY_LIGHT_STATE& light = SkyLight();
    // The row need not have unit length, since SunGlare normalises it.
    in.forward = {camera.m[2][0], camera.m[2][1], camera.m[2][2]};
    in.sun = light.SunDirection;
    in.eclipse = light.EclipseAmount;
    const CLOUD_IMMERSION& immersion = WorldWeather().Immersion();
    in.aboveClouds = immersion.above != 0;
    in.aboveFactor = immersion.aboveFactor;
    // The pilot's blackout and redout, only while the player sits in his
    // plane: the last values of a flight do not outlive a bail-out.
    const MISSION_LOOP::PILOT_EFFECTS* pilot = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPilotEffects();
    MISSION_LOOP::PLAYER_PLANES* planes = GAME::Installed<MISSION_LOOP::PLAYER_PLANES>();
    // With no running pilot effects the blackout and red keep their defaults of 0; with no
    // installed planes the player counts as outside his plane, which gives 0 too.
    if (pilot != nullptr)
        AddPilotEffects(in, planes != nullptr && planes->PlayerIsPlane(), pilot->blackout, pilot->redout);
    return in;
}

TEXTURE_ANIMATION* SUN_BLEND_OVERLAY::Vignette() {
    if (!vignetteTried_) {
        // Set before the attempt, so a picture that fails to load costs one try and one log line,
        // not one per frame.
        vignetteTried_ = true;
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = kBlackoutPicture;
        desc.alphaName = kBlackoutAlphaPicture;
        desc.alphaScaling = 1;
        try {
            vignette_.reset(TEXTURE_ANIMATION::Create(desc));
        } catch (const std::exception& error) {
            DebugLogPrintf(nullptr, "Blackout texture %s: %s\n", desc.GetKey().c_str(), error.what());
        }
    }
    return vignette_.get();
}

void SUN_BLEND_OVERLAY::Draw(const MATRIX4& camera) {
    // settings_ is passed to be changed as well as read: SunGlare may write the limit back.
    const SUN_BLEND_QUADS quads = SunBlendQuads(Inputs(camera), settings_);
    SkyFrameReport().glare = quads.glare;
    // Recorded even when the glare is 0, so an older value cannot pass for this frame's.
    DrawnGlare() = DRAWN_GLARE{quads.glare, g_EngineClock.updateCount};
    if (quads.wash)
        FullScreenQuad(nullptr, quads.washColour, 0.0f, 1.0f);
    if (quads.vignette) {
        // Without its pictures the vignette is left out.
        if (TEXTURE_ANIMATION* texture = Vignette())
            FullScreenQuad(texture, 0xFFFFFFFFu, 0.5f - quads.window, 0.5f + quads.window);
    }
    if (quads.black)
        FullScreenQuad(nullptr, 0xFF000000u, 0.0f, 1.0f);
}

std::uint32_t SkyColourRoundSun() {
    const DRAWN_GLARE& drawn = DrawnGlare();
    // A record from another frame counts as no glare, which leaves the plain sky colour.
    const float glare = drawn.frame == g_EngineClock.updateCount ? drawn.glare : 0.0f;
    return ToPackedRGB(SkyUnderGlare(SkyLight().SkyColor, glare));
}

}  // namespace SKY
