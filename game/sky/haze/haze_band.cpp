/*
 * Draws the horizon haze as a textured band round the camera. The constructor lays out the
 * triangles once; OnCamera makes the shader and buffer on first need, remakes the texture when the
 * sun's direction differs from the one last used, then refills the buffer and renders. Sun
 * direction and haze colour are read from the shared SkyLight() state, so a frame shows whatever
 * was stored there before OnCamera ran.
 */
#include "sky/haze/haze_band.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "scene/view/camera.h"
#include "sky/clouds/weather.h"
#include "sky/haze/horizon_haze.h"
#include "sky/sky_colours.h"
#include "sky/sky_drawing.h"

namespace SKY {

namespace {

constexpr int kHazeBlendSourceAlpha = 5, kHazeBlendInverseSourceAlpha = 6;
constexpr float kHazeRadius = 1000.0f;
constexpr float kRingHeights[3] = {500.0f, 0.0f, -200.0f};
// Texture rows for the three rings. With 64 rows, 0.9 falls at 57.6, inside the opaque rows that
// start at 57, so the ring at height 0 is solid.
constexpr float kRingV[3] = {0.05f, 0.9f, 0.95f};

RENDER::VERTEX2D RingVertex(int ring, int i) {
    const float step = 6.2831853f / static_cast<float>(kHazeSegments);
    const float angle = static_cast<float>(i) * step;
    RENDER::VERTEX2D v{};
    v.x = kHazeRadius * std::sin(angle);
    v.y = kHazeRadius * std::cos(angle);
    v.z = kRingHeights[ring];
    v.color = 0xFFFFFFFFu;
    // u follows i, not the wrapped angle: i = 32 lands on the same point as i = 0 but gets u = 1,
    // so the last segment does not run the texture backwards. i = 16 gives u = 0.5 at (0, -1000),
    // the side that is turned to the sun.
    v.u = static_cast<float>(i) / static_cast<float>(kHazeSegments);
    v.v = kRingV[ring];
    return v;
}

}  // namespace

CORE::ARRAY<RENDER::VERTEX2D> HazeBandVertices() {
    CORE::ARRAY<RENDER::VERTEX2D> out;
    for (int band = 0; band < 2; ++band)
        for (int i = 0; i < kHazeSegments; ++i) {
            const RENDER::VERTEX2D a = RingVertex(band, i + 1), b = RingVertex(band, i),
                                   c = RingVertex(band + 1, i), d = RingVertex(band + 1, i + 1);
            for (const RENDER::VERTEX2D& v : {a, b, c, a, c, d}) out.Add(v);
        }
    return out;
}

HAZE_BAND::HAZE_BAND() : vertices_(HazeBandVertices()) {}

void HAZE_BAND::MakeDrawing() {
    RENDER::SHADER_UNIVERSAL* universal = MakeUnlitShader(shader_, SKY_DEPTH::Ignored);
    if (universal == nullptr)
        return;
    MakeTriangleList(geometric_, buffer_, vertices_.Count());
}

// The band's texture for the sun's height in the haze colour, on the
// shader's one pass (alpha-blended, textured, unlit).
void HAZE_BAND::MakeTexture() {
    auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(shader_.Get());
    if (universal == nullptr)
        return;
    const SKY_LIGHT_STATE& light = SkyLight();
    std::vector<std::uint32_t> pixels;
    MakeHazePixels(HazeIntensity(light.SunDirection.z), light.PackedHazeColor, pixels);
    FRAME_PIXELS frame;
    frame.width = kHazeWidth, frame.height = kHazeHeight, frame.hasAlpha = 1;
    frame.pixels.Resize(static_cast<int>(pixels.size()));
    std::copy(pixels.begin(), pixels.end(), frame.pixels.begin());
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    stage.addressU = 0;  // round the band
    stage.addressV = 1;
    auto* texture = new TEXTURE_ANIMATION;
    texture->AddFramePixels(frame);
    stage.texture = texture;
    pass->sourceBlend = kHazeBlendSourceAlpha;
    pass->destinationBlend = kHazeBlendInverseSourceAlpha;
    // Clearing first keeps the shader at one pass however often the texture is remade.
    universal->passes.Clear();
    universal->passes.Add(pass);
    universal->OnPassesChanged(universal->passes, 0);
    ++texturesMade_;
}

void HAZE_BAND::OnCamera(SCENE& scene, const MATRIX4& camera) {
    // Cleared first, so each early return below reports the band as not drawn.
    SkyFrameReport().hazeDrawn = 0;
    if (!shader_)
        MakeDrawing();
    CAM_PARAMS* parameters = scene.GetProjectionParameters();
    if (!shader_ || !buffer_ || parameters == nullptr)
        return;
    const VECTOR3 sun = SkyLight().SunDirection;
    // The initial -666 components match no unit vector, so the first normalised direction makes a
    // texture.
    if (sun.x != sunOfTexture_.x || sun.y != sunOfTexture_.y || sun.z != sunOfTexture_.z) {
        sunOfTexture_ = sun;
        MakeTexture();
    }
    if (!FillTriangleList(*buffer_, vertices_.begin(), vertices_.Count()))
        return;
    MATRIX4 projection, view;
    parameters->GetProjection(projection);
    MatrixInverse(view, camera);
    // The camera's position but not its rotation goes in, so the viewer stays at the band's centre
    // while looking around.
    MATRIX4 world = HazeSunRotation(sun);
    world.m[3][0] = camera.m[3][0];
    world.m[3][1] = camera.m[3][1];
    world.m[3][2] = camera.m[3][2];
    // Remembered here and put back after the draw, so later drawing keeps its fog.
    const int fog = RENDER::IsFogEnabled();
    RENDER::EnableFog(0);
    RENDER::SetProjectionMatrix(projection);
    RENDER::SetViewMatrix(view);
    RENDER::SetWorldMatrix(world);
    geometric_->Render(shader_.Get());
    SkyFrameReport().hazeDrawn = 1;
    SkyFrameReport().hazeTextures = texturesMade_;
    RENDER::EnableFog(fog);
    RENDER::SetWorldMatrix(MATRIX4::Identity);
}

}  // namespace SKY
