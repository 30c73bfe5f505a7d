/*
 * Builds effect textures and the shock-wave ring purely from formulas, so every run yields the
 * same pictures. Each Make function pairs a path with the bytes that Bmp returns for a colour
 * function, and Bmp calls that function once per pixel with coordinates between 0 and 1.
 * Transparency goes into separate grey pictures, since the 24-bit format has no alpha channel.
 * Radius, Soft and Speckle are the shared building blocks of the shapes. The ring takes another
 * path: its vertices are printed as text lines, which ShockWaveFile then converts to their stored
 * form.
 */
#include "effect_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "gamedata/prepared_data.h"

namespace VEXDATA {

namespace {

constexpr int kSize = 32;
constexpr double kPi = 3.14159265358979323846;
constexpr float kInnerRadius = 0.85f;
const char kFolder[] = "OBJECTS\\effects\\particle\\";
const char kSpriteFolder[] = "OBJECTS\\effects\\sprite\\";

// Appends the lowest byte first, as BMP fields require, whatever the host's byte order: 3126
// (0x0C36) in 4 bytes becomes 36 0C 00 00.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct RGB {
    double r, g, b;
};

// A 24-bit bottom-up BMP of the colour function over (x, y) in [0, 1).
std::string Bmp(const std::function<RGB(double, double)>& colour) {
    // BMP rows must fill a multiple of 4 bytes. 32 * 3 = 96 already does, so no padding is
    // written; a kSize that is not a multiple of 4 would need it here and in both size fields.
    const int rowBytes = kSize * 3;
    std::string out = "BM";
    // The file size: 54 bytes of headers plus 96 * 32 = 3072 bytes of pixels, 3126 in all. The
    // order and width of the fields that follow are fixed by the format.
    PutLE(out, static_cast<std::uint32_t>(54 + rowBytes * kSize), 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, kSize, 4);
    PutLE(out, kSize, 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, static_cast<std::uint32_t>(rowBytes * kSize), 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    // Rounds to the nearest level and clamps, so a colour function may stray outside 0 to 1
    // without wrapping round: 0.5 gives 128, 1.2 gives 255.
    const auto byte = [](double v) {
        return static_cast<char>(std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255));
    };
    // A positive height means the bottom row is stored first, hence the countdown. For the colour
    // functions y = 0 is therefore the top of the picture.
    for (int row = kSize - 1; row >= 0; --row)
        for (int x = 0; x < kSize; ++x) {
            const RGB c = colour((x + 0.5) / kSize, (row + 0.5) / kSize);
            // The format stores each pixel as blue, green, red.
            out += byte(c.b);
            out += byte(c.g);
            out += byte(c.r);
        }
    return out;
}

// Distance from the picture's centre, scaled to reach 1 at the middle of an edge; towards the
// corners it rises to about 1.4.
double Radius(double x, double y) {
    return std::sqrt((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5)) * 2.0;
}

// Falls off quadratically, 0.25 at r = 0.5. The test for r >= 1 matters in the corners, where the
// square would grow again: r = 1.4 would give 0.16.
double Soft(double r) {
    return r >= 1.0 ? 0.0 : (1.0 - r) * (1.0 - r);
}

// A repeatable speckle in [0, 1) of the pixel.
double Speckle(double x, double y) {
    // Sampling at pixel centres puts x * kSize half way between integers, so the cut to an integer
    // finds the pixel's own index despite rounding errors. Neither coordinate may be negative.
    const auto ix = static_cast<std::uint32_t>(x * kSize), iy = static_cast<std::uint32_t>(y * kSize);
    // The hash relies on unsigned arithmetic wrapping round. It depends on nothing but the pixel's
    // indices, and pixel (0, 0) gives 0.
    std::uint32_t h = ix * 73856093u ^ iy * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xFFFF) / 65536.0;
}

using SHAPE = std::function<double(double, double)>;
using PAINT = std::function<RGB(double, double)>;

// One effect texture: name becomes part of both file names, colour fills the picture itself and
// alpha its grey companion.
struct PICTURE {
    const char* name;
    PAINT colour;
    SHAPE alpha;
};

std::vector<PICTURE> Pictures() {
    const PAINT white = [](double, double) { return RGB{1, 1, 1}; };
    return {
        {"spot", white, [](double x, double y) { return Soft(Radius(x, y)); }},
        {"puff",
         [](double x, double y) {
             const double s = 0.85 + 0.15 * Speckle(x, y);
             return RGB{s, s, s};
         },
         [](double x, double y) { return Soft(Radius(x, y)) * (0.7 + 0.3 * Speckle(y, x)); }},
        {"flame",
         [](double x, double y) {
             const double r = Radius(x, y);
             // Goes from pale yellow in the middle to orange at the rim; blue runs out at r = 2/3,
             // where r * 1.5 reaches 1.
             return RGB{1.0, 0.95 - 0.5 * r, 0.6 - 0.6 * std::min(1.0, r * 1.5)};
         },
         [](double x, double y) { return std::sqrt(Soft(Radius(x, y))); }},
        {"spark",
         [](double, double) {
             return RGB{1, 0.95, 0.8};
         },
         [](double x, double y) {
             const double r = Radius(x, y);
             // Two arms along the picture's axes, 1 on an axis and 0 from 1/12 of the width away,
             // under 3 pixels. Soft(r) shortens them towards the rim, while the round core ends at
             // r = 1 / 1.8, about 0.56.
             const double cross =
                 std::max(0.0, 1.0 - 12.0 * std::min(std::fabs(x - 0.5), std::fabs(y - 0.5)));
             return std::min(1.0, Soft(r * 1.8) + cross * Soft(r));
         }},
        {"spray",
         [](double, double) {
             return RGB{0.92, 0.96, 1.0};
         },
         [](double x, double y) { return Soft(Radius(x, y)) * (Speckle(x, y) > 0.35 ? 1.0 : 0.4); }},
        {"ring", white, [](double, double y) { return std::sin(kPi * y); }},
    };
}

}  // namespace

// Returns 193 lines: the heading with 32 triangles, then two lines for each of the 96 vertices.
// Corners shared by triangles are repeated, as there is no index list.
std::vector<std::string> ShockWaveLines() {
    std::vector<std::string> lines{"ShockWave " + std::to_string(2 * kShockWaveSegments)};
    char text[96];
    const auto vertex = [&](int segment, bool outer) {
        // Segment 16 is not wrapped to 0: it lands on the same point but gets u = 1, so the last
        // segment's texture runs on from 15/16 instead of back to 0. Outer vertex 4 prints
        // "0.000000 1.000000 0" and "0.250000 1".
        const double a = 2.0 * kPi * segment / kShockWaveSegments;
        const double r = outer ? 1.0 : kInnerRadius;
        std::snprintf(text, sizeof text, "%.6f %.6f 0", r * std::cos(a), r * std::sin(a));
        lines.emplace_back(text);
        std::snprintf(text, sizeof text, "%.6f %d", static_cast<double>(segment) / kShockWaveSegments,
                      outer ? 1 : 0);
        lines.emplace_back(text);
    };
    for (int s = 0; s < kShockWaveSegments; ++s) {
        // Both triangles of a segment run counter-clockwise seen from +z; a changed order would
        // turn their faces over.
        vertex(s, false), vertex(s, true), vertex(s + 1, true);
        vertex(s, false), vertex(s + 1, true), vertex(s + 1, false);
    }
    return lines;
}

std::pair<std::string, std::string> ShockWaveFile() {
    return {std::string(kFolder) + "ShockWave.txt",
            GAMEDATA::Scrambled(GAMEDATA::PlainLines(ShockWaveLines()))};
}

// The order carries meaning: MakeSpritePictures passes index + 1 as the kind to SpriteFrameColour.
std::vector<SPRITE_KIND> SpriteKinds() {
    return {{"sprite", 10}, {"sprite2", 8}, {"sprite3", 6}};
}

std::array<int, 3> SpriteFrameColour(int kind, int frame) {
    // One channel climbs while another falls, 20 a frame: kind 1, frame 3 gives {255, 180, 80}.
    // Clamping first takes effect at frame 12, beyond the longest list of 10 frames.
    const int up = std::clamp(20 + 20 * frame, 0, 255), down = std::clamp(240 - 20 * frame, 0, 255);
    if (kind == 1)
        return {255, down, up};
    if (kind == 2)
        return {down, 255, up};
    return {up, down, 255};
}

std::vector<std::pair<std::string, std::string>> MakeSpritePictures() {
    std::vector<std::pair<std::string, std::string>> out;
    const std::vector<SPRITE_KIND> kinds = SpriteKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::string name = kinds[k].name;
        std::string colours, alphas;
        for (int f = 0; f < kinds[k].frames; ++f) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%02d.bmp", f);
            // The lists hold bare file names, one a line in frame order, as the frames lie in the
            // same folder.
            colours += name + suffix + "\r\n";
            alphas += name + "_a" + suffix + "\r\n";
            const std::array<int, 3> c = SpriteFrameColour(static_cast<int>(k) + 1, f);
            // One flat colour a frame, so that a frame can be told by it; the
            // flame's shape is in the alpha: opaque in its middle, soft rim.
            out.emplace_back(kSpriteFolder + name + suffix, Bmp([c](double, double) {
                                 return RGB{c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
                             }));
            out.emplace_back(kSpriteFolder + name + "_a" + suffix, Bmp([](double x, double y) {
                                 // Opaque up to r = 0.7, then linear to 0 at r = 1; r = 0.85 gives
                                 // 0.5.
                                 const double a = std::clamp((1.0 - Radius(x, y)) / 0.3, 0.0, 1.0);
                                 return RGB{a, a, a};
                             }));
        }
        out.emplace_back(kSpriteFolder + name + ".ifl", colours);
        out.emplace_back(kSpriteFolder + name + "_a.ifl", alphas);
    }
    // The ground light's glow: white in the middle fading to black at the rim.
    out.emplace_back("OBJECTS\\effects\\ground_light\\gl.bmp", Bmp([](double x, double y) {
                         const double g = Soft(Radius(x, y));
                         return RGB{g, g, g};
                     }));
    // The rain's streak picture: plain white, the streaks keep their colour.
    out.emplace_back("OBJECTS\\effects\\ground1.bmp", Bmp([](double, double) { return RGB{1, 1, 1}; }));
    return out;
}

std::vector<std::pair<std::string, std::string>> MakeWakePictures() {
    // Streaks: a few bands across u, each broken along v by the speckle.
    const auto streak = [](double u, double v) {
        const double bands = 0.5 + 0.5 * std::cos(2.0 * kPi * 5.0 * u);
        // Rounding v down to quarters holds the speckle constant over blocks of 8 rows, so a
        // streak changes brightness in pieces rather than pixel by pixel.
        const double broken = 0.6 + 0.4 * Speckle(u, std::floor(v * 4.0) / 4.0);
        return bands * broken;
    };
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("OBJECTS\\effects\\ship_trails\\wave.bmp", Bmp([streak](double u, double v) {
                         const double s = 0.95 + 0.05 * streak(u, v);
                         return RGB{s, s, s};
                     }));
    // Nearly opaque over most of the width, the streaks a light touch.
    out.emplace_back("OBJECTS\\effects\\ship_trails\\a_wave.bmp", Bmp([streak](double u, double v) {
                         // The factor 1.4 with the cap gives full opacity from about u = 0.17 to
                         // 0.83. As u lies strictly between 0 and 1, the sine is positive and the
                         // root defined.
                         const double edge = std::min(1.0, 1.4 * std::sqrt(std::sin(kPi * u)));
                         const double a = edge * (0.9 + 0.1 * streak(u, v));
                         return RGB{a, a, a};
                     }));
    return out;
}

std::array<std::array<int, 3>, 2> ReflectionFrameColours(int frame) {
    // Sky overhead, then towards the horizon, for night, morning, day, evening.
    static const int clear[4][2][3] = {{{12, 16, 40}, {38, 40, 60}},
                                       {{120, 140, 190}, {235, 170, 120}},
                                       {{70, 120, 215}, {190, 210, 235}},
                                       {{90, 80, 130}, {240, 130, 60}}};
    // A frame is cover * 4 + phase: frame 6 is phase 2 (day) under cover 1. Frames outside 0 to 11
    // take the nearest end's colours.
    const int phase = std::clamp(frame, 0, 11) % 4;
    const int cover = std::clamp(frame, 0, 11) / 4;
    std::array<std::array<int, 3>, 2> c{};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) {
            const int sky = clear[phase][i][k];
            // Below a deck a flat grey of the light; above it white tops below a clear sky.
            const int grey = (clear[phase][0][0] + clear[phase][0][1] + clear[phase][0][2]) / 3 + 20;
            const int tops = std::min(255, 120 + grey);
            // For day, grey is (70 + 120 + 215) / 3 + 20 = 155. Frame 6 thus runs from 155
            // overhead to 165 at the horizon, and frame 10 from the clear sky's colour to tops
            // capped at 255.
            c[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = cover == 0 ? sky
                                                                          : cover == 1
                                                                              ? std::min(255, grey + 10 * i)
                                                                          : i == 0 ? sky
                                                                                   : tops;
        }
    return c;
}

std::vector<std::pair<std::string, std::string>> MakeReflectionPictures() {
    std::vector<std::pair<std::string, std::string>> out;
    std::string list;
    for (int f = 0; f < 12; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "refl_%02d.bmp", f);
        list += std::string(name) + "\r\n";
        const std::array<std::array<int, 3>, 2> c = ReflectionFrameColours(f);
        out.emplace_back(std::string("OBJECTS\\effects\\refl\\") + name, Bmp([c](double, double y) {
                             RGB rgb{};
                             double* channel[3] = {&rgb.r, &rgb.g, &rgb.b};
                             // y = 0 is the top row, so the overhead colour lies at the top and
                             // blends linearly into the horizon colour at the bottom.
                             for (int k = 0; k < 3; ++k)
                                 *channel[k] = ((1.0 - y) * c[0][static_cast<std::size_t>(k)] +
                                                y * c[1][static_cast<std::size_t>(k)]) /
                                               255.0;
                             return rgb;
                         }));
    }
    out.emplace_back("OBJECTS\\effects\\refl\\refl.ifl", list);
    return out;
}

std::vector<std::pair<std::string, std::string>> MakeEffectPictures() {
    std::vector<std::pair<std::string, std::string>> out;
    // Each shape yields two files, such as fx_spot.bmp and fx_spotA.bmp.
    for (const PICTURE& p : Pictures()) {
        const std::string base = std::string(kFolder) + "fx_" + p.name;
        out.emplace_back(base + ".bmp", Bmp(p.colour));
        const SHAPE alpha = p.alpha;
        out.emplace_back(base + "A.bmp", Bmp([alpha](double x, double y) {
                             const double a = alpha(x, y);
                             return RGB{a, a, a};
                         }));
    }
    return out;
}

}  // namespace VEXDATA
