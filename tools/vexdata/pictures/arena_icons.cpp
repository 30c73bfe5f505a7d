/*
 * Draws three small icons by asking a shape test about each pixel, and encodes every one twice:
 * once in its ink colour and once as a white-on-black alpha picture. Both pictures come from the
 * same test, so their outlines match exactly.
 */
#include "arena_icons.h"

#include <cstdint>

#include "bitmaps/bmp_codec.h"
#include "picture_bytes.h"

namespace VEXDATA {
namespace {

constexpr int kSide = 16;
constexpr std::uint32_t kClear = 0xFF000000u;
constexpr std::uint32_t kOpaque = 0xFFFFFFFFu;

struct ICON {
    const char* colour;
    const char* alpha;
    bool (*shape)(int, int);
    std::uint32_t ink;
};

std::vector<std::uint32_t> Pixels(bool (*shape)(int, int), std::uint32_t on) {
    // Rows run from the top and x varies fastest, giving 256 entries that must match the kSide by
    // kSide size passed to EncodePicture.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) pixels.push_back(shape(x, y) ? on : kClear);
    return pixels;
}

}  // namespace

bool IsOnLock(int x, int y) {
    // The body, a shackle arc above it and the keyhole left out.
    const bool body = x >= 3 && x <= 12 && y >= 7 && y <= 14;
    const bool keyhole = x >= 7 && x <= 8 && y >= 9 && y <= 12;
    const int dx = 2 * x - 15, dy = 2 * y - 7;  // twice the offset from (7.5, 3.5)
    const int r2 = dx * dx + dy * dy;
    // In doubled units the ring spans radii 3 to 4.5 pixels: (4, 3) gives 49 + 1 = 50 and is on,
    // (6, 3) gives 10 and is off. Row 7 is shared with the body, which joins the two.
    const bool shackle = y <= 7 && r2 >= 6 * 6 && r2 <= 9 * 9;
    return (body && !keyhole) || shackle;
}

bool IsOnCoin(int x, int y) {
    const int dx = 2 * x - 15, dy = 2 * y - 15;
    const int r2 = dx * dx + dy * dy;
    const bool rim = r2 <= 14 * 14 && r2 >= 11 * 11;
    // The mark stays clear of the rim: in column 7 the rim covers rows 1 and 2, row 3 is empty and
    // the mark starts at row 4.
    const bool mark = x >= 7 && x <= 8 && y >= 4 && y <= 11;
    return rim || mark;
}

bool IsOnBar(int x, int y) {
    return x >= 1 && x <= 14 && y >= 6 && y <= 9;
}

std::vector<std::pair<std::string, std::string>> MakeArenaIcons() {
    static const ICON icons[] = {
        {"GUI_\\Lock.bmp", "GUI_\\LockA.bmp", IsOnLock, 0xFFD8D8E0u},
        {"GUI_\\Valuta.bmp", "GUI_\\Valuta_A.bmp", IsOnCoin, 0xFFF0C830u},
        {"GUI_\\DisableArena.bmp", "GUI_\\DisableArena_A.bmp", IsOnBar, 0xFFE03020u},
    };
    std::vector<std::pair<std::string, std::string>> files;
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    for (const ICON& icon : icons) {
        std::vector<std::uint32_t> colour = Pixels(icon.shape, icon.ink);
        std::vector<std::uint32_t> alpha = Pixels(icon.shape, kOpaque);
        files.emplace_back(icon.colour, EncodePicture(*writer, kSide, kSide, colour));
        files.emplace_back(icon.alpha, EncodePicture(*writer, kSide, kSide, alpha));
    }
    return files;
}

}  // namespace VEXDATA
