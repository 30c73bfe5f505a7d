/*
 * Paints a square world from a caller's surfaceType function and a few fixed landmarks.
 * GroundPixels samples GroundAt at pixel centres, and GroundAt takes the first layer that matches:
 * water, sand, airbase, town, then forest, grass or field. Variation comes from Hash and Noise,
 * which depend only on position, cell size and seed, so equal surface types give equal pixels.
 * GroundPictureFile encodes the result as JPEG, while MapPictureFile averages blocks of it into a
 * BMP. GroundDetailAt classifies points with some of the same tests, so a change to those shapes
 * affects it too.
 */
#include "terrain_one_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bitmaps/bmp_codec.h"
#include "bitmaps/jpeg_codec.h"
#include "picture_bytes.h"

namespace VEXDATA {

namespace {

struct RGB {
    int r, g, b;
};

constexpr float kWorldMin = -4096.0f, kWorldSize = 8192.0f;
constexpr float kTownX = 2000.0f, kTownY = 1500.0f;

std::uint32_t Hash(std::int32_t a, std::int32_t b, std::uint32_t seed) {
    // The casts make negative cells wrap to large unsigned values, so cells west or south of the
    // origin hash like the others.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(b) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

// Value noise from 0 to 1 on a grid of the cell size, smoothly blended.
float Noise(float x, float y, float cell, std::uint32_t seed) {
    const float gx = x / cell, gy = y / cell;
    // Floor, not a plain cast, keeps the fraction in 0 to 1 below zero: gx = -0.25 gives cell -1
    // and fraction 0.75, where a cast would give cell 0.
    const auto i = static_cast<std::int32_t>(std::floor(gx)), j = static_cast<std::int32_t>(std::floor(gy));
    const float fx = gx - static_cast<float>(i), fy = gy - static_cast<float>(j);
    const auto v = [&](std::int32_t a, std::int32_t b) {
        return static_cast<float>(Hash(a, b, seed) & 0xFFFFu) / 65535.0f;
    };
    // The smoothstep weights are flat at both ends, which hides the grid's lines. For x = 50 and
    // cell 40, gx is 1.25, fx 0.25 and sx 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float south = v(i, j) + (v(i + 1, j) - v(i, j)) * sx;
    const float north = v(i, j + 1) + (v(i + 1, j + 1) - v(i, j + 1)) * sx;
    return south + (north - south) * sy;
}

RGB Shade(const RGB& c, float f) {
    // Fractions are cut off, not rounded (66 * 1.3 gives 85), and the clamp keeps bright factors
    // from spilling into the neighbouring channel when GroundPixels packs the colour.
    const auto s = [f](int v) { return std::clamp(static_cast<int>(static_cast<float>(v) * f), 0, 255); };
    return {s(c.r), s(c.g), s(c.b)};
}

RGB Water(float x, float y, bool lake) {
    const RGB deep = lake ? RGB{40, 72, 98} : RGB{26, 58, 94};
    return Shade(deep, 0.9f + 0.2f * Noise(x, y, 40.0f, 1));
}

RGB Forest(float x, float y) {
    // The weights add up to 1, so clumps stays within 0 to 1 and the shade factor within 0.7 to
    // 1.3.
    const float clumps = Noise(x, y, 14.0f, 2) * 0.6f + Noise(x, y, 60.0f, 3) * 0.4f;
    return Shade(RGB{36, 66, 30}, 0.7f + 0.6f * clumps);
}

// Fields of a few crops in a skewed grid of 150 to 300 units, hedges along
// their edges and furrows across each.
RGB Field(float x, float y) {
    static const RGB crops[] = {{178, 160, 92}, {94, 124, 58}, {108, 140, 68}, {122, 98, 66}, {146, 150, 80}};
    // Skewed coordinates tilt the field edges off the axes. The point (1000, 500) gives u = 1075
    // and v = 400, hence field (4, 2) with fu = 155 and fv = 60.
    const float u = x + 0.15f * y, v = y - 0.1f * x;
    const float w = 230.0f, d = 170.0f;
    const auto i = static_cast<std::int32_t>(std::floor(u / w)),
               j = static_cast<std::int32_t>(std::floor(v / d));
    const std::uint32_t h = Hash(i, j, 7);
    const float fu = u - static_cast<float>(i) * w, fv = v - static_cast<float>(j) * d;
    // Only the low edges carry a hedge; the opposite ones are drawn by the next field along.
    if (fu < 4.0f || fv < 4.0f)
        return Shade(RGB{46, 78, 36}, 0.8f + 0.4f * Noise(x, y, 6.0f, 4));  // hedge
    // One hash per field picks both the crop and, by another bit, the furrows' direction, so
    // neither changes inside a field.
    const RGB crop = crops[h % 5];
    const float furrow = (h & 8) ? std::sin(fu * 0.9f) : std::sin(fv * 0.9f);
    return Shade(crop, 0.92f + 0.05f * furrow + 0.12f * Noise(x, y, 30.0f, 5));
}

RGB Grass(float x, float y) {
    const float stripe = std::fmod(std::fabs(x - kRunwayX), 40.0f) < 20.0f ? 1.0f : 0.94f;
    return Shade(RGB{88, 126, 60}, stripe * (0.9f + 0.15f * Noise(x, y, 20.0f, 6)));
}

// The runway's concrete with its markings; false off the runway.
bool Runway(float x, float y, RGB* out) {
    // Distances from the centre lines mirror the markings on both sides and at both ends. With
    // fromEnd = 20, across = 7 leaves 1 after division by 6 and is white, while across = 4 is
    // concrete.
    const float across = std::fabs(x - kRunwayX), along = y - kRunwayY;
    if (across > kRunwayHalfWidth || std::fabs(along) > kRunwayHalfLength)
        return false;
    const RGB white{226, 226, 220};
    const float fromEnd = kRunwayHalfLength - std::fabs(along);
    // Lines of a pixel's width at least (four units).
    if (across > kRunwayHalfWidth - 4.0f || (across < 3.0f && std::fmod(std::fabs(along), 60.0f) < 30.0f) ||
        (fromEnd > 10.0f && fromEnd < 40.0f && std::fmod(across, 6.0f) < 3.0f))
        *out = white;
    else
        *out = Shade(RGB{146, 146, 140}, 0.9f + 0.15f * Noise(x, y, 5.0f, 8));
    return true;
}

// The apron beside the runway where the planes stand (concrete, as the
// runway).
bool Apron(float x, float y) {
    return std::fabs(x - kRunwayX) < kApronHalfWidth && std::fabs(y - kRunwayY) < kApronHalfLength;
}

// The airbase: its runway, its apron and the grass round them.
bool Airbase(float x, float y, RGB* out) {
    const float dx = (x - kRunwayX) / 700.0f, dy = (y - kRunwayY) / 900.0f;
    if (dx * dx + dy * dy > 1.0f)
        return false;
    // The apron's rectangle shares the runway's centre, so the runway has to be tested first or
    // the apron would cover it.
    if (Runway(x, y, out))
        return true;
    if (Apron(x, y))
        *out = Shade(RGB{112, 112, 106}, 0.92f + 0.1f * Noise(x, y, 8.0f, 9));
    else
        *out = Grass(x, y);
    return true;
}

// The town's blocks of roofs between streets; false outside it.
bool Town(float x, float y, RGB* out) {
    const float dx = x - kTownX, dy = y - kTownY;
    if (dx * dx + dy * dy > 350.0f * 350.0f)
        return false;
    const float block = 40.0f;
    // Inside the town dx and dy stay within 350 of zero, so adding 1000 keeps fmod's argument
    // positive. As 1000 is 25 blocks, the street grid does not shift: dx = -50 gives 950 and fx =
    // 30.
    const float fx = std::fmod(dx + 1000.0f, block), fy = std::fmod(dy + 1000.0f, block);
    if (fx < 8.0f || fy < 8.0f)
        *out = RGB{150, 142, 124};
    else {
        const auto i = static_cast<std::int32_t>(std::floor(dx / 12.0f)),
                   j = static_cast<std::int32_t>(std::floor(dy / 12.0f));
        // The two low bits choose the colour: 0 gives green, 1 and 3 red, 2 grey, or about a
        // quarter, a half and a quarter of the cells.
        const std::uint32_t h = Hash(i, j, 11);
        *out = (h & 3) == 0 ? RGB{96, 120, 60} : (h & 1) ? RGB{150, 80, 62} : RGB{118, 112, 110};
    }
    return true;
}

// The order of the tests is the order of precedence: water and sand win over the airbase and town,
// which in turn cover forest, grass and fields.
RGB GroundAt(const std::function<int(float, float)>& surfaceType, float x, float y) {
    const int type = surfaceType(x, y);
    if (type == 1 || type == 6)
        return Water(x, y, type == 6);
    // Sand where the land meets the sea.
    if (surfaceType(x - kSandWidth, y) == 1)
        return Shade(RGB{200, 184, 134}, 0.92f + 0.1f * Noise(x, y, 6.0f, 12));
    // Airbase and Town write c only when they return true, so a miss by the first leaves nothing
    // behind for the second.
    RGB c{};
    if (Airbase(x, y, &c) || Town(x, y, &c))
        return c;
    if (type == 5)
        return Forest(x, y);
    // The airfield's ground beyond the airbase's round is grass too.
    if (type == 4)
        return Grass(x, y);
    return Field(x, y);
}

}  // namespace

GROUND_DETAIL GroundDetailAt(const std::function<int(float, float)>& surfaceType, float x, float y) {
    const int type = surfaceType(x, y);
    if (type == 1 || type == 6)
        return kDetailWater;
    if (surfaceType(x - kSandWidth, y) == 1)
        return kDetailSand;
    // Runway writes a colour through its pointer on a hit, so it needs a real target even though
    // only the answer matters here.
    RGB ignored{};
    if (Runway(x, y, &ignored) || Apron(x, y))
        return kDetailRunway;
    if (type == 4)
        return kDetailGrass;
    // The town and the airbase's surrounding grass have no case of their own; their detail follows
    // the surface type.
    return type == 5 ? kDetailForest : kDetailField;
}

std::vector<std::uint32_t> GroundPixels(const std::function<int(float x, float y)>& surfaceType) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kGroundPictureSide) * kGroundPictureSide);
    const float step = kWorldSize / kGroundPictureSide;
    for (int row = 0; row < kGroundPictureSide; ++row) {
        // Row 0 is the northernmost, so y falls as rows advance. The half pixel aims at centres:
        // with a step of 4, row 0 lies at y = 4094 and column 0 at x = -4094.
        const float y = kWorldMin + kWorldSize - (static_cast<float>(row) + 0.5f) * step;
        for (int column = 0; column < kGroundPictureSide; ++column) {
            const float x = kWorldMin + (static_cast<float>(column) + 0.5f) * step;
            const RGB c = GroundAt(surfaceType, x, y);
            // Packing needs channels within 0 to 255, which holds because the colours are either
            // in-range constants or results of Shade.
            pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 |
                             static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b));
        }
    }
    return pixels;
}

std::string GroundPictureFile(const std::function<int(float x, float y)>& surfaceType) {
    std::vector<std::uint32_t> pixels = GroundPixels(surfaceType);
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, kGroundPictureSide, kGroundPictureSide, pixels);
}

std::string MapPictureFile(const std::function<int(float x, float y)>& surfaceType) {
    const std::vector<std::uint32_t> ground = GroundPixels(surfaceType);
    // The division is whole, so the map side should divide the ground side; otherwise a strip at
    // the right and bottom is left out.
    constexpr int kBlock = kGroundPictureSide / kMapPictureSide;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kMapPictureSide) * kMapPictureSide);
    for (int row = 0; row < kMapPictureSide; ++row)
        for (int column = 0; column < kMapPictureSide; ++column) {
            // Channels are summed apart, since adding packed pixels would carry from one into the
            // next.
            std::uint32_t sum[3] = {};
            for (int dy = 0; dy < kBlock; ++dy)
                for (int dx = 0; dx < kBlock; ++dx) {
                    const std::uint32_t p =
                        ground[static_cast<std::size_t>(row * kBlock + dy) * kGroundPictureSide +
                               static_cast<std::size_t>(column * kBlock + dx)];
                    sum[0] += (p >> 16) & 0xFFu;
                    sum[1] += (p >> 8) & 0xFFu;
                    sum[2] += p & 0xFFu;
                }
            constexpr std::uint32_t kCount = kBlock * kBlock;
            // The average is cut down to a whole number: reds of 10, 11, 11 and 11 in a block of
            // two by two sum to 43 and give 10.
            pixels.push_back(0xFF000000u | (sum[0] / kCount) << 16 | (sum[1] / kCount) << 8 |
                             sum[2] / kCount);
        }
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    return EncodePicture(*writer, kMapPictureSide, kMapPictureSide, pixels);
}

}  // namespace VEXDATA
