/*
 * Draws the star field for each camera through one dynamic vertex buffer. OnCamera waits for an
 * updated sky, chooses the stars once, and lets the modifier decide whether the squares must be
 * rebuilt. A rebuild is flattened into vertices_ and clears bufferCurrent_, which makes Draw
 * refill the buffer; in other frames the old contents are drawn again. The shader and buffer are
 * made on the first Draw, so nothing is created until some star is visible.
 */
#include "sky/stars/star_sky.h"

#include <algorithm>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "scene/view/camera.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/sky_drawing.h"

namespace SKY {

namespace {

constexpr int kStarBlendSourceAlpha = 5, kStarBlendInverseSourceAlpha = 6;
constexpr const char* kStarPicture = "OBJECTS\\Sky\\Star\\star_op.bmp";
constexpr const char* kStarAlphaPicture = "OBJECTS\\Sky\\Star\\star_alpha.bmp";

}  // namespace

// Stars are taken in catalogue order, not by brightness, and the loop ends at kMostStars, the same
// bound BuildStarGeometry applies. A star exactly at the limit is left out.
CORE::ARRAY<ASTROLOGY::STAR_DEF> ChooseStars(const ASTROLOGY::PROTO_SKY& sky, double longitude,
                                             double latitude, double limit) {
    CORE::ARRAY<ASTROLOGY::STAR_DEF> chosen;
    const CORE::ARRAY<ASTROLOGY::STAR_DEF>& all = sky.Stars();
    for (int i = 0; i < all.Count() && chosen.Count() < kMostStars; ++i)
        if (all[i].magnitude < limit && sky.CanStarRise(i, longitude, latitude))
            chosen.Add(all[i]);
    DebugLogPrintf(nullptr, "STARS: nStars=%d\n", chosen.Count());
    return chosen;
}

// Takes the faces in pairs, one pair a star, and stops before a star whose six vertices would not
// fit, so no half square is written.
int StarVertices(const RENDER::MESH_SOURCE& source, RENDER::VERTEX2D* out, int capacity) {
    const std::uint32_t white = 0xFFFFFFFFu;
    int n = 0;
    for (int f = 0; f + 1 < source.faces.Count() && n + 6 <= capacity; f += 2) {
        const RENDER::MESH_SOURCE::FACE& first = source.faces[f];
        const VECTOR3& a = source.positions[first.positions[0]];
        const VECTOR3& c = source.positions[first.positions[1]];
        // These are corners 0 and 2, diagonally opposite, so they coincide only when the star's
        // half-size has vanished.
        if (a.x == c.x && a.y == c.y && a.z == c.z)
            continue;  // faded to nothing
        for (int t = 0; t < 2; ++t) {
            const RENDER::MESH_SOURCE::FACE& face = source.faces[f + t];
            for (int k = 0; k < 3; ++k) {
                const VECTOR3& p = source.positions[face.positions[k]];
                const int corner = face.coordinates[k];
                RENDER::VERTEX2D& v = out[n++];
                v.x = p.x, v.y = p.y, v.z = p.z;
                v.color = white;
                // Coordinates lie in pairs: corner 2 reads entries 4 and 5.
                v.u = source.coordinates[2 * corner];
                v.v = source.coordinates[2 * corner + 1];
            }
        }
    }
    return n;
}

// An early return leaves capacity_ at 0, and Draw then refuses to go on. A missing picture is not
// such a failure: the stars are still drawn, as plain white squares.
void STAR_SKY::MakeDrawing(int vertices) {
    if (vertices < 1)
        return;
    RENDER::SHADER_UNIVERSAL* universal = MakeUnlitShader(shader_, SKY_DEPTH::Ignored);
    if (universal == nullptr)
        return;
    // The star's picture with its alpha, blended by it.
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    stage.addressU = stage.addressV = 1;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = kStarPicture;
    desc.alphaName = kStarAlphaPicture;
    desc.alphaScaling = 1;
    try {
        stage.texture = TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Star texture %s: %s\n", desc.GetKey().c_str(), error.what());
    }
    if (stage.texture == nullptr)
        stage.colorOperation = stage.alphaOperation = 0;  // the vertex colour alone
    pass->sourceBlend = kStarBlendSourceAlpha;
    pass->destinationBlend = kStarBlendInverseSourceAlpha;
    universal->passes.Clear();
    universal->passes.Add(pass);
    universal->OnPassesChanged(universal->passes, 0);
    MakeTriangleList(geometric_, buffer_, vertices);
    capacity_ = vertices;
}

void STAR_SKY::OnCamera(SCENE& scene, const MATRIX4& camera) {
    const ASTROLOGY::PROTO_SKY* sky = *sky_;
    if (sky == nullptr || !sky->Updated())
        return;
    // The place is read only here; a later change of longitude or latitude does not choose the
    // stars again.
    if (!modifier_) {
        const ASTROLOGY::SKY_TIME& t = sky->Time();
        modifier_ =
            std::make_unique<STAR_MODIFIER>(ChooseStars(*sky, t.longitude, t.latitude, magnitudeLimit_));
    }
    const SKY_LIGHT_STATE& light = SkyLight();
    if (modifier_->Process(light.SunDirection, sky->StarRotation(), light.EclipseAmount, source_)) {
        // StarVertices writes through a plain pointer, so the array first gets room for every star
        // and is then cut to what was written: 100 stars with 30 faded give 600, then 420.
        vertices_.Resize(6 * (source_.faces.Count() / 2));
        vertices_.Resize(StarVertices(source_, vertices_.begin(), vertices_.Count()));
        bufferCurrent_ = false;
    }
    SkyFrameReport().starsDrawn = vertices_.Count() / 6;
    if (vertices_.Count() > 0)
        Draw(scene, camera);
}

void STAR_SKY::Draw(SCENE& scene, const MATRIX4& camera) {
    // Sized for all chosen stars, faded ones included. The choice never changes afterwards, so
    // later rebuilds that show more stars still fit.
    if (!shader_)
        MakeDrawing(6 * (source_.faces.Count() / 2));
    CAM_PARAMS* parameters = scene.GetProjectionParameters();
    if (!shader_ || !buffer_ || parameters == nullptr || vertices_.Count() > capacity_)
        return;
    // The dynamic buffer is refilled only after a rebuild (the sky time moved).
    if (!bufferCurrent_) {
        // A failed fill leaves bufferCurrent_ false, so the next frame tries again.
        if (!FillTriangleList(*buffer_, vertices_.begin(), vertices_.Count()))
            return;
        bufferCurrent_ = true;
        ++fills_;
    }
    MATRIX4 projection, view;
    parameters->GetProjection(projection);
    MatrixInverse(view, camera);
    // The rotation turns the squares from catalogue coordinates to the local sky, and the camera's
    // position as translation keeps the sphere centred on the viewer, so no movement brings a star
    // nearer.
    MATRIX4 world = (*sky_)->StarRotation();
    world.m[3][0] = camera.m[3][0];
    world.m[3][1] = camera.m[3][1];
    world.m[3][2] = camera.m[3][2];
    const int fog = RENDER::IsFogEnabled();
    RENDER::EnableFog(0);
    RENDER::SetProjectionMatrix(projection);
    RENDER::SetViewMatrix(view);
    RENDER::SetWorldMatrix(world);
    geometric_->Render(shader_.Get());
    // Fog gets back the state it had and the world matrix returns to identity, so that later
    // drawing does not inherit the star settings.
    RENDER::EnableFog(fog);
    RENDER::SetWorldMatrix(MATRIX4::Identity);
}

}  // namespace SKY
