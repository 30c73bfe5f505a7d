// The world object's sun and its overlay passes: the scenes drawn over the
// frame (cockpit, gunner, instruments), the rain, the sun glare and the
// screen tint, and the objects of the overlay scenes.

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "world/atmosphere/world_sky.h"
#include "world/terrain_world/trn_world.h"

namespace TERRAIN_WORLD {

namespace {

// The largest sun colour component that still leaves the sun light off.
constexpr float kSunLightThreshold = 0.1f;

// Rounds before clamping, with halves going away from zero: 0.5 gives 127.5 and so 128, 2.0 gives
// 510 and so 255, and a negative value ends at 0.
std::uint32_t Channel(float value) {
    const long rounded = std::lround(value * 255.0f);
    return static_cast<std::uint32_t>(std::clamp(rounded, 0L, 255L));
}

}  // namespace

void TRN_WORLD::LightWithTheSun() {
    WORLD_SKY::SUN sun;
    // When the sky has no sun to give, the ambient colour and the sun light stay as they were last
    // set.
    if (!GAME::Use<WORLD_SKY>().Sun(sun))
        return;
    RENDER::SetAmbientColor(sun.ambient);
    // Starts from the current light so that fields other than direction and colour keep their
    // values.
    RENDER::SUN_LIGHT light = RENDER::GetSunLight();
    // The sky's direction and the light's run opposite ways, hence the change of sign.
    light.direction = {-sun.direction.x, -sun.direction.y, -sun.direction.z};
    light.color = sun.colour;
    RENDER::SetSunLight(light);
    const float largest = std::max({sun.colour.x, sun.colour.y, sun.colour.z});
    // The test is strict and looks at the brightest component: a colour of (0.05, 0.1, 0.02)
    // leaves the light off, while 0.2 in one component turns it on.
    RENDER::EnableSunLight(largest > kSunLightThreshold ? 1 : 0);
}

void TRN_WORLD::RenderOverlay(SCENE& scene, OBJECT* hiddenModel) {
    // Must be set before the scene is drawn and cleared afterwards, or GetCameraMatrix would go on
    // answering with the overlay's camera.
    cameraOverride_ = &scene;
    RENDER::CLEAR_PARAMS clear;
    clear.clearDepth = 1;
    clear.depth = RENDER::GetRenderVariables().zClearValue;
    // Without fresh depth, what the main frame drew nearby could cover parts of the overlay. The
    // colours are kept, so the frame stays visible behind it.
    RENDER::Clear(&clear);
    if (hiddenModel != nullptr)
        hiddenModel->SetHiddenBy(true, this);
    scene.Render(0);
    if (hiddenModel != nullptr)
        hiddenModel->SetHiddenBy(false, this);
    cameraOverride_ = nullptr;
}

void TRN_WORLD::RenderRainPass() {
    if (rain_)
        GAME::Use<WORLD_SKY>().DrawRain(main_->GetCameraMatrix());
}

void TRN_WORLD::RenderCockpitPass(OBJECT* viewedModel, bool cockpitOnly) {
    // The cockpit's ambient is worked out from the current one, which is put back after the pass
    // so that later drawing is not lit by the cockpit's value.
    const std::uint32_t ambient = RENDER::GetAmbientColor();
    RENDER::SetAmbientColor(GAME::Use<WORLD_SKY>().CockpitAmbient(ambient));
    RenderOverlay(*cockpit_, cockpitOnly ? viewedModel : nullptr);
    RENDER::SetAmbientColor(ambient);
}

void TRN_WORLD::RenderGunnerPass(OBJECT* viewedModel) {
    RenderOverlay(*gunner_, viewedModel);
}

// Clears the depth itself instead of going through RenderOverlay, so GetCameraMatrix keeps
// answering with the main scene's camera during this pass.
void TRN_WORLD::RenderInstrumentPass(bool instrumentView) {
    instrument_->currentCamera = instrumentView ? 0 : 1;
    RENDER::CLEAR_PARAMS clear;
    clear.clearDepth = 1;
    clear.depth = RENDER::GetRenderVariables().zClearValue;
    RENDER::Clear(&clear);
    instrument_->Render(0);
}

void TRN_WORLD::DrawSunGlare() {
    // The matrix comes from the last RenderFrame and is the identity before the first one.
    GAME::Use<WORLD_SKY>().DrawSunGlare(lastCamera_);
}

std::uint32_t TRN_WORLD::TintColour(const float rgba[4]) {
    // Packed with alpha in the top byte, then red, green and blue: {1, 0.5, 0, 0.25} gives
    // 0x40FF8000.
    return Channel(rgba[3]) << 24 | Channel(rgba[0]) << 16 | Channel(rgba[1]) << 8 | Channel(rgba[2]);
}

void TRN_WORLD::DrawScreenTint() {
    float rgba[4] = {0, 0, 0, 0};
    GAME::Use<WORLD_SKY>().Tint(rgba);
    // Written as a negation so that an alpha that is not a number also draws nothing.
    if (!(rgba[3] > 0.0f))
        return;
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.0f, -1.0f, 1.0f, 1.0f, nullptr, TintColour(rgba), uv[0], uv[1], uv[2], uv[3], 0,
                       0.0f, 0, 0, 5, 6, 0);
}

void TRN_WORLD::AddOverlayObject(OBJECT* object) {
    if (object != nullptr)
        cockpit_->AddObject(object);
}

void TRN_WORLD::RemoveOverlayObject(OBJECT* object) {
    if (object != nullptr)
        cockpit_->RemoveObject(object);
}

// Returning early for the same object keeps it from being linked twice. The old link is cleared
// before the new object is stored, because clearing also resets turretObject_.
void TRN_WORLD::SetTurretSceneObject(OBJECT* object) {
    if (object == turretObject_)
        return;
    ClearTurretSceneObject();
    if (object == nullptr)
        return;
    turretObject_ = object;
    // The node is kept because ClearTurretSceneObject unlinks by node, not by object.
    turretNode_ = gunner_->AddCamDepended(object);
}

// May be called with nothing linked, and repeated calls change nothing. The object itself is not
// deleted.
void TRN_WORLD::ClearTurretSceneObject() {
    if (turretNode_ != nullptr)
        gunner_->RemoveCamDependedNode(turretNode_);
    turretNode_ = nullptr;
    turretObject_ = nullptr;
}

// Unlike the cockpit scene's pair, this and the three methods below pass the pointer on without a
// null test.
void TRN_WORLD::AddInstrumentObject(OBJECT* object) {
    instrument_->AddObject(object);
}

void TRN_WORLD::RemoveInstrumentObject(OBJECT* object) {
    instrument_->RemoveObject(object);
}

void TRN_WORLD::AddObjectsSceneObject(OBJECT* object) {
    objects_->AddObject(object);
}

void TRN_WORLD::RemoveObjectsSceneObject(OBJECT* object) {
    objects_->RemoveObject(object);
}

}  // namespace TERRAIN_WORLD
