/*
 * Draws the sun, moon, cloud layer and effect pictures and meshes by formula and writes them below
 * the given folder. Pixels samples a shading function into a square picture, which is encoded and
 * stored by WritePicture; the node builders add a mesh to an object file and return the node
 * naming it, which WriteModel puts under the scene root. WriteSkyModels runs all of this in
 * sequence, and exceptions from the helpers end up in its message. The meshes refer to pictures by
 * name only, so the names here must stay the same on both sides.
 */
#include "sky_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "bitmaps/bmp_codec.h"
#include "bitmaps/png_codec.h"
#include "core/text/path.h"
#include "gamedata/archive_writer.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vexdata/pictures/picture_bytes.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

// Every picture drawn here is a square of this many pixels a side; Pixels and the encoding calls
// must agree on it.
constexpr int kSide = 64;
constexpr double kPi = 3.14159265358979323846;
// The pictures' half-width before the sky scales them by the body's
// apparent diameter in degrees: about 1.7 degrees across for the sun's disc
// with its glow.
constexpr float kHalfWidth = 28.0f;
// Steps of 15 degrees with both ends included: 24 steps make 360 degrees, so the first and the
// last picture both show the new moon.
constexpr int kPhases = 25;
const char kSunModel[] = "OBJECTS/Sky/Sun/sun.O6";
// Picture names keep backslashes, the form stored in the meshes; Relative turns them into slashes
// when a file path is needed.
const char kSunPicture[] = "OBJECTS\\Sky\\Sun\\Sun_Picture.bmp";
const char kSunAlpha[] = "OBJECTS\\Sky\\Sun\\Sun_Picture_a.bmp";
const char kMoonModel[] = "OBJECTS/Sky/Moon/moon_picture.O6";
const char kUnderlayModel[] = "OBJECTS/Sky/Moon/moon_underlay.o6";
const char kUnderlayPicture[] = "OBJECTS\\Sky\\Moon\\moon_underlay.bmp";
const char kHoleFinderModel[] = "OBJECTS/effects/hole_finder.o6";
const char kGroundLightModel[] = "OBJECTS/effects/ground_light/GroundLight.o6";
const char kBlackoutPicture[] = "OBJECTS\\effects\\blackout\\blackout.png";
const char kBlackoutAlpha[] = "OBJECTS\\effects\\blackout\\blackout_a.png";
const char kLayerUpModel[] = "OBJECTS/effects/clouds/CloudsLayerUp.o6";
const char kLayerDownModel[] = "OBJECTS/effects/clouds/CloudsLayerDown.o6";
const char kLayerSideModel[] = "OBJECTS/effects/clouds/CloudsLayerSide.o6";
// Only named inside the disc meshes; no picture is drawn for it here.
const char kLayerPicture[] = "OBJECTS\\effects\\clouds\\CloudsLayer.bmp";

// The two-digit padding keeps the names at equal length: index 3 gives "Mph03.bmp", index 12 gives
// "Mph12.bmp".
std::string PhaseName(int index) {
    char name[64];
    std::snprintf(name, sizeof name, "OBJECTS\\Sky\\Moon\\Mph%02d.bmp", index);
    return name;
}

std::string Relative(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// width x height pixels of shade(x, y) over [-1, 1] (y up: row 0 is the top).
std::vector<std::uint32_t> Pixels(const std::function<std::uint32_t(double, double)>& shade) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            // Samples are taken at pixel centres, so the outermost ones lie at 0.984 rather than 1
            // and none falls exactly on the picture's middle.
            const double x = (column + 0.5) / kSide * 2.0 - 1.0, y = 1.0 - (row + 0.5) / kSide * 2.0;
            pixels[static_cast<std::size_t>(row) * kSide + column] = shade(x, y);
        }
    return pixels;
}

// Only alpha is rounded and clamped. The colour parts are shifted in as they are, so each must
// already lie in 0 to 255 or it would spill into its neighbours.
std::uint32_t Argb(double alpha, int r, int g, int b) {
    const auto a = static_cast<std::uint32_t>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
    return a << 24 | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

// The clamp lets shading formulas overshoot: the sun's glow reaches about 1.45 at its centre and
// is simply stored as 255. The pixel itself is always opaque, the level being carried by the
// colour.
std::uint32_t GreyLevel(double level) {
    const auto v = static_cast<std::uint32_t>(std::clamp(std::lround(level * 255.0), 0L, 255L));
    return 0xFF000000u | v << 16 | v << 8 | v;
}

// Full up to radius - edge, falling in a straight line to zero at radius. With 0.45 and 0.12 the
// disc is full to 0.33, half at 0.39 and gone at 0.45. The edge must not be zero, as it divides.
double SoftDisc(double r, double radius, double edge) {
    return std::clamp((radius - r) / edge, 0.0, 1.0);
}

// Taken by value, so the result of Pixels can be passed straight in; it must hold kSide x kSide
// pixels.
std::string Png(std::vector<std::uint32_t> pixels) {
    GCPTR<BITMAPO_PNG> writer = new BITMAPO_PNG();
    return EncodePicture(*writer, kSide, kSide, pixels);
}

// The lit part of the moon at the phase angle (0 new, 180 full), the sun
// below the picture: a point is lit when its distance toward the sun passes
// cos(phase) times the half chord.
double MoonLight(double x, double y, double phaseDegrees) {
    const double r2 = x * x + y * y;
    // Leaving here for points off the disc also keeps the square root below from a negative
    // argument.
    if (r2 >= 1.0)
        return 0.0;
    const double chord = std::sqrt(1.0 - x * x);
    const double towardSun = -y;
    // Scaling by the chord bends the terminator into a half ellipse that meets the limb at both
    // sides. At 90 degrees the cosine is 0 and the line runs straight across; at 180 it lies along
    // the upper limb, so the whole disc is lit. The cosine also makes the phases at 90 and 270
    // degrees alike.
    const double terminator = std::cos(phaseDegrees * kPi / 180.0) * chord;
    // The edge of the light is a ramp 0.08 wide centred on the terminator: 0.04 short of it gives
    // 0, on it 0.5, 0.04 past it 1.
    const double lit = std::clamp((towardSun - terminator) / 0.08 + 0.5, 0.0, 1.0);
    // A little grey on the maria keeps the full moon from a flat white.
    const double maria = 0.9 - 0.12 * std::exp(-((x - 0.25) * (x - 0.25) + (y - 0.2) * (y - 0.2)) * 12.0);
    // The dark part keeps a little earthshine.
    return std::max(lit * maria, 0.06);
}

// A square picture of the given half-width in the x-y plane, facing z.
SCENE_WRITER::CORPUS_NODE PictureNode(SCENE_WRITER::OBJECT_FILE& file, const std::string& name,
                                      const std::string& picture) {
    const float w = kHalfWidth;
    std::vector<VECTOR3> points{{-w, -w, 0}, {w, -w, 0}, {w, w, 0}, {-w, w, 0}};
    std::vector<std::array<std::uint32_t, 3>> triangles{{0, 1, 2}, {0, 2, 3}};
    // Picture rows run downward, so the lower corners take 1 and the upper ones 0; this keeps the
    // picture's top at +y.
    std::vector<std::array<float, 2>> places{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SCENE_WRITER::AddMesh(file, name, Mesh({MappedSurface(points, triangles, picture, places)}));
    return SCENE_WRITER::Node(name);
}

// The part callback gets the open file because it must add its mesh there before it can return a
// node naming it; that node then becomes the child of "Scene Root".
void WriteModel(const std::string& folder, const char* model,
                const std::function<SCENE_WRITER::CORPUS_NODE(SCENE_WRITER::OBJECT_FILE&)>& part) {
    const std::filesystem::path path = std::filesystem::path(folder) / model;
    std::error_code ignored;
    // Whatever stands at the path is removed, a whole folder tree included, and a failure to do so
    // is ignored. The call below has no error code and throws if the parent folder cannot be made.
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path.parent_path());
    SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    std::vector<SCENE_WRITER::CORPUS_NODE> parts{part(file)};
    file.Dummy("Scene Root")
        .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str());
}

// Accepts the backslash names as they are and makes missing folders. A failed write is thrown, so
// callers need no check of their own.
void WritePicture(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(folder) / Relative(name);
    std::filesystem::create_directories(path.parent_path());
    if (!GAMEDATA::WriteFileAtomically(path.string(), bytes))
        throw std::runtime_error("cannot write " + path.string());
}

// The ground-coloured disc of radius 1 in the x-y plane.
SCENE_WRITER::CORPUS_NODE HoleFinderNode(SCENE_WRITER::OBJECT_FILE& file) {
    constexpr int kSegments = 24;
    std::vector<VECTOR3> points{{0, 0, 0}};
    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (int i = 0; i < kSegments; ++i) {
        const double a = 2.0 * kPi * i / kSegments;
        points.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f});
        // Point 0 is the centre and 1 to 24 are the rim. The remainder closes the fan: for i = 23
        // the next point is 1 again.
        const auto next = static_cast<std::uint32_t>(1 + (i + 1) % kSegments);
        triangles.push_back({0, static_cast<std::uint32_t>(1 + i), next});
    }
    SCENE_WRITER::AddMesh(file, "HoleMesh", Mesh({Surface(points, triangles, COLOR{88, 100, 60})}));
    return SCENE_WRITER::Node("HoleMesh");
}

// The ground light's sphere of radius 1 ("GeoSphere01"), the glow's picture
// laid over it from above; the effect flattens it.
SCENE_WRITER::CORPUS_NODE GroundLightNode(SCENE_WRITER::OBJECT_FILE& file) {
    constexpr int kRings = 8, kSegments = 16;
    std::vector<VECTOR3> points;
    std::vector<std::array<float, 2>> places;
    for (int r = 0; r <= kRings; ++r) {
        const double polar = kPi * r / kRings;
        // Each ring holds 17 points, the last lying on the first, so the triangles need no wrap at
        // the seam. That makes 9 x 17 = 153 points in all.
        for (int s = 0; s <= kSegments; ++s) {
            const double a = 2.0 * kPi * s / kSegments;
            const auto x = static_cast<float>(std::sin(polar) * std::cos(a));
            const auto y = static_cast<float>(std::sin(polar) * std::sin(a));
            points.push_back({x, y, static_cast<float>(std::cos(polar))});
            // The place comes from x and y alone, not from the height, so the upper and the lower
            // half show the same part of the picture.
            places.push_back({0.5f + 0.5f * x, 0.5f - 0.5f * y});
        }
    }
    std::vector<std::array<std::uint32_t, 3>> triangles;
    const auto at = [](int r, int s) { return static_cast<std::uint32_t>(r * (kSegments + 1) + s); };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // At the poles all points of a ring coincide, so one triangle of each quad would have
            // no area. The first ring skips this one and the last ring skips the other, which
            // leaves 224 triangles.
            if (r > 0)
                triangles.push_back({at(r, s), at(r + 1, s), at(r, s + 1)});
            if (r + 1 < kRings)
                triangles.push_back({at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
        }
    SCENE_WRITER::AddMesh(
        file, "GeoSphere01",
        Mesh({MappedSurface(points, triangles, "OBJECTS\\effects\\ground_light\\gl.bmp", places)}));
    return SCENE_WRITER::Node("GeoSphere01");
}

// The layered deck's meshes ("clouds"), in the layers' own space: the sky
// scales them by the view distance and the deck's heights (the default
// "vex_cloudmagic" scales put the discs at the deck's heights, reaching 0.95
// of the view distance). The discs carry the deck's tiling picture, whose
// coordinates the sky takes from the camera-space position.
constexpr int kLayerSegments = 48;
// About 33.3 units; a horizontal scale of 0.0285 brings it back to 0.95.
constexpr float kLayerDiscRadius = 0.95f / 0.0285f;

// A fan round a centre point, lying flat at z = level. The picture is fitted once over the whole
// disc, its middle at the centre.
SCENE_WRITER::CORPUS_NODE LayerDiscNode(SCENE_WRITER::OBJECT_FILE& file, float level) {
    std::vector<VECTOR3> points{{0, 0, level}};
    std::vector<std::array<float, 2>> places{{0.5f, 0.5f}};
    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (int i = 0; i < kLayerSegments; ++i) {
        const double a = 2.0 * kPi * i / kLayerSegments;
        const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        points.push_back({kLayerDiscRadius * c, kLayerDiscRadius * s, level});
        places.push_back({0.5f + 0.5f * c, 0.5f - 0.5f * s});
        const auto next = static_cast<std::uint32_t>(1 + (i + 1) % kLayerSegments);
        triangles.push_back({0, static_cast<std::uint32_t>(1 + i), next});
    }
    SCENE_WRITER::AddMesh(file, "clouds", Mesh({MappedSurface(points, triangles, kLayerPicture, places)}));
    return SCENE_WRITER::Node("clouds");
}

// The open band round the horizon: radius 1, from 0 to 1 high.
SCENE_WRITER::CORPUS_NODE LayerSideNode(SCENE_WRITER::OBJECT_FILE& file) {
    std::vector<VECTOR3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (int i = 0; i < kLayerSegments; ++i) {
        const double a = 2.0 * kPi * i / kLayerSegments;
        const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        points.push_back({c, s, 0.0f});
        points.push_back({c, s, 1.0f});
        // Points come in pairs, the lower at 2i and the upper at 2i + 1. The last segment wraps to
        // pair 0, so the band closes without doubled points.
        const auto at = static_cast<std::uint32_t>(2 * i);
        const auto next = static_cast<std::uint32_t>(2 * ((i + 1) % kLayerSegments));
        triangles.push_back({at, next, next + 1});
        triangles.push_back({at, next + 1, at + 1});
    }
    SCENE_WRITER::AddMesh(file, "clouds", Mesh({Surface(points, triangles, COLOR{255, 255, 255})}));
    return SCENE_WRITER::Node("clouds");
}

}  // namespace

// The moon's phase names are made by PhaseName here and in WriteSkyModels alike, so a change of
// kPhases reaches both.
std::vector<std::string> SkyModelFiles() {
    std::vector<std::string> files{kSunModel,
                                   Relative(kSunPicture),
                                   kMoonModel,
                                   kUnderlayModel,
                                   Relative(kUnderlayPicture),
                                   kHoleFinderModel,
                                   kGroundLightModel,
                                   Relative(kBlackoutPicture),
                                   Relative(kBlackoutAlpha),
                                   kLayerUpModel,
                                   kLayerDownModel,
                                   kLayerSideModel};
    for (int i = 0; i < kPhases; ++i) files.push_back(Relative(PhaseName(i)));
    return files;
}

// One BMP codec serves all the BMP pictures. A failure stops the sequence: files written before it
// stay in the folder, the cache flush is skipped, and message must not be null.
bool WriteSkyModels(const std::string& folder, std::string* message) {
    try {
        GCPTR<BITMAPO_BMP> bmp = new BITMAPO_BMP();
        // The sun's colour is one flat tone; its round shape and glow are in the alpha picture
        // alone.
        std::vector<std::uint32_t> sun = Pixels([](double, double) { return Argb(1.0, 255, 250, 235); });
        WritePicture(folder, kSunPicture, EncodePicture(*bmp, kSide, kSide, sun));
        std::vector<std::uint32_t> glow = Pixels([](double x, double y) {
            // Dividing by 0.8 shrinks the figure: the disc ends at 0.45 x 0.8 = 0.36 of the
            // half-width, and the glow has faded to level 0 at the picture's border, so no square
            // outline shows.
            const double r = std::sqrt(x * x + y * y) / 0.8;
            return GreyLevel(SoftDisc(r, 0.45, 0.12) + 0.45 * std::exp(-r * r * 5.0));
        });
        WritePicture(folder, kSunAlpha, EncodePicture(*bmp, kSide, kSide, glow));
        WriteModel(folder, kSunModel,
                   [](SCENE_WRITER::OBJECT_FILE& f) { return PictureNode(f, "Sun_Picture", kSunPicture); });
        for (int i = 0; i < kPhases; ++i) {
            std::vector<std::uint32_t> phase =
                Pixels([i](double x, double y) { return GreyLevel(MoonLight(x, y, 15.0 * i)); });
            WritePicture(folder, PhaseName(i), EncodePicture(*bmp, kSide, kSide, phase));
        }
        // Full to 0.94 and zero from 0.98, just inside the moon's limb at 1.
        std::vector<std::uint32_t> disc = Pixels(
            [](double x, double y) { return GreyLevel(SoftDisc(std::sqrt(x * x + y * y), 0.98, 0.04)); });
        WritePicture(folder, kUnderlayPicture, EncodePicture(*bmp, kSide, kSide, disc));
        WriteModel(folder, kMoonModel, [](SCENE_WRITER::OBJECT_FILE& f) {
            // Index 12 is 12 x 15 = 180 degrees, the full moon.
            return PictureNode(f, "Moon_Picture", PhaseName(12));
        });
        WriteModel(folder, kUnderlayModel, [](SCENE_WRITER::OBJECT_FILE& f) {
            return PictureNode(f, "Moon_Underlay", kUnderlayPicture);
        });
        WriteModel(folder, kHoleFinderModel, HoleFinderNode);
        WriteModel(folder, kGroundLightModel, GroundLightNode);
        // The Down disc at the lower height, the Up one at the upper, by the
        // layers' vertical scales.
        WriteModel(folder, kLayerDownModel,
                   [](SCENE_WRITER::OBJECT_FILE& f) { return LayerDiscNode(f, 1.0f / 0.0255f); });
        // 1 / 0.02539 is about 39.39 and 1 / 0.0255 about 39.22, so each disc comes to a height of
        // 1 under a vertical scale of its own factor.
        WriteModel(folder, kLayerUpModel,
                   [](SCENE_WRITER::OBJECT_FILE& f) { return LayerDiscNode(f, 1.0f / 0.02539f); });
        WriteModel(folder, kLayerSideModel, LayerSideNode);
        // The vignette: black, clear within a quarter of the picture of its
        // centre, closing to opaque at its edges.
        WritePicture(folder, kBlackoutPicture, Png(Pixels([](double, double) { return 0xFF000000u; })));
        WritePicture(folder, kBlackoutAlpha, Png(Pixels([](double x, double y) {
                         const double r = std::sqrt(x * x + y * y) / 2.0;  // 0.5 at an edge's middle
                         // Here r counts in picture widths: clear up to 0.16, opaque from 0.46,
                         // which is short of the border on every side.
                         const double t = std::clamp((r - 0.16) / 0.3, 0.0, 1.0);
                         // The cubic flattens the ramp at both ends, so no ring shows where it
                         // begins or stops. Halfway, at r = 0.31, t is 0.5 and so is the level.
                         return GreyLevel(t * t * (3.0 - 2.0 * t));
                     })));
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the sky's models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
