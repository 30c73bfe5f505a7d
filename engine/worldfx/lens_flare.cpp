/*
 * Draws the sun disc, its glow and a row of flare sprites, sized by how much open sky is seen
 * around the sun. RegisterLensFlareSettings must load the textures first; until then, and again
 * after ReleaseLensFlare, RenderLensFlare returns 0. Each render projects the sun, fades it near
 * the screen edges, samples the depth and colour buffers and only then draws. The settings live in
 * one shared object that the console variables write and rendering reads.
 */
#include "worldfx/lens_flare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_frontend_events.h"
#include "render/textures/texture_animation.h"
#include "scene/view/camera.h"

namespace {

struct ELEMENT {
    float position;  // t along the line from the sun (0) through the centre (1)
    float size;
    int kind;     // 0 the sun, 1 to 3 flare sprites
    int texture;  // colour picture number
};

// Drawn in this order. The entry of kind 0 also brings the glow, without which RenderLensFlare
// draws nothing, so the table must keep one.
constexpr ELEMENT kElements[] = {
    {-0.23f, 0.3f, 3, 2}, {-0.2f, 0.3f, 1, 2},  {-0.15f, 0.3f, 2, 2}, {0.0f, 1.0f, 0, 0},
    {0.3f, 0.2f, 2, 1},   {0.32f, 0.2f, 1, 1},  {0.5f, 0.4f, 2, 2},   {0.53f, 0.4f, 1, 2},
    {0.65f, 0.1f, 2, 1},  {0.68f, 0.1f, 1, 1},  {0.9f, 0.3f, 3, 3},   {1.11f, 0.1f, 2, 1},
    {1.12f, 0.1f, 1, 1},  {1.33f, 0.15f, 2, 1}, {1.35f, 0.15f, 1, 1}, {1.77f, 0.25f, 2, 1},
    {1.8f, 0.25f, 1, 1},
};
constexpr int kElementCount = static_cast<int>(std::size(kElements));

// Slot i belongs to kElements[i]; loading and drawing both rely on this.
struct TEXTURES {
    std::unique_ptr<TEXTURE_ANIMATION> slots[kElementCount];
    std::unique_ptr<TEXTURE_ANIMATION> glow;
};

TEXTURES& Textures() {
    static TEXTURES textures;
    return textures;
}

std::unique_ptr<TEXTURE_ANIMATION> Load(const CORE::STRING& colour, const CORE::STRING& alpha) {
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = colour;
    desc.alphaName = alpha;
    return std::unique_ptr<TEXTURE_ANIMATION>(TEXTURE_ANIMATION::Create(desc));
}

CORE::STRING Numbered(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

void LoadTextures() {
    TEXTURES& t = Textures();
    for (int i = 0; i < kElementCount; ++i) {
        const ELEMENT& e = kElements[i];
        if (e.kind == 0) {
            t.slots[i] = Load("MAPS\\SUN\\Sun.tga", "MAPS\\SUN\\Sun.tga");
            t.glow = Load("MAPS\\SUN\\Sun_blur.tga", "MAPS\\SUN\\Sun_blur.tga");
        } else if (e.kind <= 3) {
            // The colour picture follows the texture number and the alpha picture the kind: kind 2
            // with texture 1 takes Flare1.tga and Flare-op2.tga.
            t.slots[i] = Load(Numbered("MAPS\\SUN\\Flare%d.tga", e.texture),
                              Numbered("MAPS\\SUN\\Flare-op%d.tga", e.kind));
        }
    }
}

void RegisterVariables() {
    using CONSOLE::FP_NUMERIC_WRAPPER;
    using CONSOLE::INTEGRAL_NUMERIC_WRAPPER;
    // The wrappers are given addresses inside the shared settings, which therefore have to outlive
    // the registration. ReleaseLensFlare removes the variables by the pattern "lens_*", so a new
    // one must keep that prefix.
    LENS_FLARE_SETTINGS& s = LensFlareSettings();
    const auto real = [](const char* name, float* value) {
        CONSOLE::RegisterVariable(name, "", FP_NUMERIC_WRAPPER<float>(value), 1);
    };
    const auto whole = [](const char* name, int* value) {
        CONSOLE::RegisterVariable(name, "", INTEGRAL_NUMERIC_WRAPPER<int>(value), 1);
    };
    CONSOLE::RegisterVariable("lens_", "", CONSOLE::BOOL_WRAPPER(&s.enabled), 1);
    real("lens_sundist", &s.sunDistance);
    real("lens_sunsize", &s.sunSize);
    real("lens_suncrown", &s.sunCrown);
    real("lens_suncrown2", &s.sunCrown2);
    real("lens_sunrotor", &s.sunRotor);
    whole("lens_steps", &s.steps);
    real("lens_skyz", &s.skyZ);
    real("lens_skyz2", &s.skyZ2);
    real("lens_cabz", &s.cabinZ);
    whole("lens_skyr", &s.skyRed);
    whole("lens_skyg", &s.skyGreen);
    whole("lens_skyb", &s.skyBlue);
    whole("lens_errr", &s.errorRed);
    whole("lens_errg", &s.errorGreen);
    whole("lens_errb", &s.errorBlue);
    real("lens_size", &s.size);
}

// Releases the flare when the render engine prepares to shut down.
class FINAL_EXIT_GUARD : public subscriber2<RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
public:
    // The textures sit in a function-local static that would otherwise hold them until program
    // exit, past the engine's shutdown.
    void OnEvent(RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { ReleaseLensFlare(); }
};

WAKEUP<FINAL_EXIT_GUARD, 1> finalExitGuard;

// Rows 0 to 2 of a world matrix are its axes and row 3 is its position.
VECTOR3 Row(const MATRIX4& m, int row) {
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

// The point in normalised device coordinates, false when w is not positive.
bool Project(const LENS_FLARE_VIEW& view, const VECTOR3& point, VECTOR3& out) {
    VECTOR3 relative;
    VectorDifference(relative, point, Row(view.world, 3));
    // Dot products with the camera's axes take the place of an inverse matrix, which holds as long
    // as those axes are orthonormal.
    const float v[4] = {VectorDot(relative, Row(view.world, 0)), VectorDot(relative, Row(view.world, 1)),
                        VectorDot(relative, Row(view.world, 2)), 1.0f};
    MATRIX4 projection = MATRIX4::Identity;
    if (view.parameters)
        view.parameters->GetProjection(projection);
    float p[4];
    for (int c = 0; c < 4; ++c) {
        p[c] = 0;
        for (int r = 0; r < 4; ++r) p[c] += v[r] * projection.m[r][c];
    }
    // Written as a negation so that a NaN is refused as well. This also keeps the division below
    // away from zero.
    if (!(p[3] > 0))
        return false;
    out = VECTOR3{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
    return true;
}

// The fade of one coordinate across a screen edge band of width s.
float EdgeFade(float coordinate, float h, float s, float m) {
    // h is half of s, so the fade runs from 0 at h outside the edge to 1 at h inside it. With s =
    // 0.4, a coordinate of -1 gives 0.5 and 1.1 gives 0.25. The incoming m is only ever lowered,
    // which lets the calls for x and y be chained.
    if (coordinate < h - 1)
        m = std::min(m, (coordinate - (-1 - h)) / s);
    if (coordinate > 1 - h)
        m = std::min(m, 1 - (coordinate - (1 - h)) / s);
    return m;
}

float Length(float a, float b, float c) {
    return std::sqrt(a * a + b * b + c * c);
}

// The share of open sky in the square of side s around the screen point;
// -1 when the middle sample is covered.
float SkyShare(const VECTOR3& centre, float s) {
    const LENS_FLARE_SETTINGS& set = LensFlareSettings();
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    const int n = set.steps;
    if (!renderer || n < 1)
        return -1;
    const float step = s / static_cast<float>(n);
    // Offsets are centred on the point: 5 steps give -2 to 2.
    const int k0 = -(n / 2);
    VECTOR3 scale;
    RENDER::GetPixelScale(scale);
    CORE::ARRAY<RENDER::SCREEN_POINT> points;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float x = centre.x + static_cast<float>(k0 + c) * step;
            const float y = centre.y + static_cast<float>(k0 + r) * step;
            // Converts device coordinates to pixels, turning y over because it grows downwards on
            // the screen. A scale of 0.0025 puts x = 0 at pixel 400.
            points.Add(RENDER::SCREEN_POINT{(x + 1) / scale.x, (1 - y) / scale.y});
        }
    }
    CORE::ARRAY<std::uint32_t> colours;
    CORE::ARRAY<float> depths;
    renderer->QueryBuffers(points, colours, depths, 1, 1);
    // Samples are stored row by row; with 5 steps this is index 12, row 2 and column 2, the sun's
    // own point.
    const int middle = n * n / 2;
    const float tolerance = Length(static_cast<float>(set.errorRed), static_cast<float>(set.errorGreen),
                                   static_cast<float>(set.errorBlue));
    float sum = 0;
    for (int i = 0; i < points.Count(); ++i) {
        const float z = i < depths.Count() ? depths[i] : 0.0f;
        // Depth decides first: sky is anything beyond skyZ, or a depth almost equal to skyZ2 or
        // cabinZ.
        const bool sky =
            z > set.skyZ || std::fabs(z - set.skyZ2) < 0.0005f || std::fabs(z - set.cabinZ) < 0.00001f;
        if (!sky) {
            // A covered centre hides the whole flare, however open the other samples are, because
            // the caller stops at a negative share.
            if (i == middle)
                return -1;
            continue;
        }
        const std::uint32_t colour = i < colours.Count() ? colours[i] : 0;
        const int red = static_cast<int>((colour >> 16) & 0xFF);
        const int green = static_cast<int>((colour >> 8) & 0xFF);
        const int blue = static_cast<int>(colour & 0xFF);
        const float distance =
            Length(static_cast<float>(red - set.skyRed), static_cast<float>(green - set.skyGreen),
                   static_cast<float>(blue - set.skyBlue));
        // Samples that pass by depth are weighted by how close their colour is to the sky colour.
        // Errors of 30, 40 and 0 give a tolerance of 50, so a colour 10 away counts 0.8. With zero
        // tolerance only an exact match counts.
        const float w = tolerance > 0 ? 1 - distance / tolerance : (distance > 0 ? 0.0f : 1.0f);
        sum += std::clamp(w, 0.0f, 1.0f);
    }
    // Covered samples stay in the divisor: 10 fully open samples out of 25 give 0.4.
    return sum / static_cast<float>(n * n);
}

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

void DrawSquare(TEXTURE_ANIMATION* texture, float x, float y, float half) {
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(x - half, y + half, x + half, y - half, texture, kWhite, kUv[0], kUv[1], kUv[2],
                       kUv[3], 1, 0.0f, 0, 0, 5, 2, 5);
}

// The sun disc: a square turned by angle about its centre.
void DrawDisc(TEXTURE_ANIMATION* texture, const VECTOR3& centre, float half, float angle) {
    // One array serves all calls; each call rewrites all six entries before drawing.
    static CORE::ARRAY<RENDER::VERTEX2D> vertices(6);
    const float c = std::cos(angle), s = std::sin(angle);
    const auto corner = [&](float dx, float dy, float u, float v) {
        return RENDER::VERTEX2D{
            centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, centre.z, kWhite, u, v};
    };
    const RENDER::VERTEX2D lt = corner(-half, half, 0, 0), rt = corner(half, half, 1, 0),
                           lb = corner(-half, -half, 0, 1), rb = corner(half, -half, 1, 1);
    // Two triangles that share the diagonal from rt to lb and wind the same way.
    vertices[0] = lt;
    vertices[1] = rt;
    vertices[2] = lb;
    vertices[3] = rt;
    vertices[4] = rb;
    vertices[5] = lb;
    RENDER::DrawVertices2D(texture, vertices, 1, 0, 0, 5, 2, 5);
}

}  // namespace

LENS_FLARE_SETTINGS& LensFlareSettings() {
    static LENS_FLARE_SETTINGS settings;
    return settings;
}

void RegisterLensFlareSettings() {
    // Clears earlier textures and console variables first, so a repeated call starts afresh
    // instead of registering the names twice.
    ReleaseLensFlare();
    LoadTextures();
    RegisterVariables();
}

void ReleaseLensFlare() {
    TEXTURES& t = Textures();
    // Resetting an empty pointer does nothing, so releasing twice is allowed.
    for (auto& slot : t.slots) slot.reset();
    t.glow.reset();
    CONSOLE::UnregisterVariables("lens_*");
}

float RenderLensFlare(const LENS_FLARE_VIEW& view, const VECTOR3& sun) {
    const LENS_FLARE_SETTINGS& set = LensFlareSettings();
    TEXTURES& textures = Textures();
    if (!set.enabled || !textures.glow)
        return 0;
    VECTOR3 d = sun;
    // A vector too short to normalise is used as it is; a zero one makes q 0 below and ends the
    // call.
    if (VectorLengthSquaredOf(d) >= 0.00001f * 0.00001f)
        VectorNormalizeTo(d, sun);
    // The sun stands lens_sundist away from the camera, not from the world's
    // origin: from anywhere in the world it is seen in the same direction,
    // where the sky draws its disc.
    VECTOR3 toSun;
    // The sign is turned because sun holds the direction from the sun towards the scene.
    VectorScaled(toSun, d, -set.sunDistance);
    VECTOR3 sunPoint;
    VectorSum(sunPoint, Row(view.world, 3), toSun);
    const VECTOR3 forward = Row(view.world, 2);
    const float q = VectorDot(toSun, forward);
    // The sun is behind the camera or exactly to its side.
    if (q <= 0)
        return 0;
    VECTOR3 screen;
    if (!Project(view, sunPoint, screen))
        return 0;

    const float s = set.sunCrown * set.sunSize;
    const float h = s / 2;
    // Even the sampled square, of side s, lies wholly outside the screen.
    if (screen.x < -1 - h || screen.y < -1 - h || screen.x > 1 + h || screen.y > 1 + h)
        return 0;
    float m = EdgeFade(screen.y, h, s, EdgeFade(screen.x, h, s, 1.0f));
    if (m <= 0)
        return 0;
    // Reading the buffers comes after the cheaper tests, and before any sprite is drawn, so this
    // call's flare cannot colour its own samples.
    const float sky = SkyShare(screen, s);
    // The weaker of the two limits counts, not their product: an edge fade of 0.5 and a sky share
    // of 0.8 give 0.5.
    m = std::min(m, sky);
    if (m <= 0)
        return 0;

    for (int i = 0; i < kElementCount; ++i) {
        const ELEMENT& e = kElements[i];
        VECTOR3 centre;
        VectorScaled(centre, screen, 1 - e.position * set.size);
        // The sprites are drawn in constant white, so a weaker flare shows as smaller sprites.
        const float size = set.sunSize * e.size * m;
        if (e.kind == 0) {
            // The glow goes under the disc and, unlike it, does not shrink with m.
            DrawSquare(textures.glow.get(), centre.x, centre.y, set.sunCrown2 * set.sunSize);
            // The angle depends on the camera's forward and right axes, so the disc turns as the
            // view does. Looking straight at the sun, the sum is -1 and the angle is -pi times
            // sunRotor.
            const float angle = std::numbers::pi_v<float> * set.sunRotor *
                                (VectorDot(d, forward) + VectorDot(d, Row(view.world, 0)));
            centre.z = screen.z;
            DrawDisc(textures.slots[i].get(), centre, 0.15f * size, angle);
        } else if (textures.slots[i]) {
            DrawSquare(textures.slots[i].get(), centre.x, centre.y, 0.4f * size);
        }
    }
    // The strength lies between 0 and 1. q carries the length sunDistance, so with a distance of
    // 10 it reaches the cap once the cosine between view and sun is 0.1.
    return std::min(q, 1.0f) * m;
}
