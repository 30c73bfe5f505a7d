#include "loading_pictures.h"

#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/bmp_codec.h"
#include "bitmaps/jpeg_codec.h"
#include "map_icons.h"
#include "picture_bytes.h"
#include "vexdata/engine_session.h"

namespace VEXDATA {
namespace {

struct PICTURE {
    const char* path;
    std::uint32_t top, bottom;  // colours of the vertical gradient (0xRRGGBB)
};

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int step, int steps) {
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>(ca + (cb - ca) * step / steps) << shift;
    }
    return result;
}

std::string Encode(const PICTURE& picture, int width, int height) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t row = Mix(picture.top, picture.bottom, y, height - 1);
        for (int x = 0; x < width; ++x)
            pixels.push_back((x / 32 + y / 32) % 2 == 0 ? row : Mix(row, 0x000000, 1, 8));
    }
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, width, height, pixels);
}

std::string EncodeBmp(const std::vector<std::uint32_t>& pixels, int width, int height) {
    std::vector<std::uint32_t> copy = pixels;
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    return EncodePicture(*writer, width, height, copy);
}

std::string EncodeJpeg(std::vector<std::uint32_t>& pixels, int width, int height) {
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, width, height, pixels);
}

// A button plate: the gradient with a light edge at the top and left and a
// dark one at the bottom and right (swapped when pressed).
std::vector<std::uint32_t> Plate(const PICTURE& picture, int width, int height, bool pressed) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    const std::uint32_t light = 0xFFD0D4DCu, dark = 0xFF181818u;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t row = Mix(picture.top, picture.bottom, y, height - 1);
        for (int x = 0; x < width; ++x) {
            const bool nearEdge = x < 2 || y < 2;
            const bool farEdge = x >= width - 2 || y >= height - 2;
            pixels.push_back(nearEdge ? (pressed ? dark : light) : farEdge ? (pressed ? light : dark) : row);
        }
    }
    return pixels;
}

// A scroller's arrow plate: a light triangle pointing up or down.
std::vector<std::uint32_t> Arrow(bool up, bool pressed) {
    constexpr int kSize = 32;
    std::vector<std::uint32_t> pixels = Plate({"", 0x404858, 0x202830}, kSize, kSize, pressed);
    const std::uint32_t ink = pressed ? 0xFFFFFFFFu : 0xFFC0C8D0u;
    for (int y = 10; y < 22; ++y) {
        const int row = up ? y - 10 : 21 - y;  // the triangle's width grows away from its point
        for (int x = 16 - row; x <= 15 + row; ++x) pixels[static_cast<std::size_t>(y * kSize + x)] = ink;
    }
    return pixels;
}

// The game buttons' skins "key1" (100 x 31), "key2" (200 x 31), "key3"
// (wide, 270 x 31) and "key4" (200 x 62) in their states (0 not active, 1
// normal, 2 pressed or lit, 3 disabled), and the scrollers' up and down
// arrows (0 normal, 1 pressed).
void AddButtonPlates(std::vector<std::pair<std::string, std::string>>& files) {
    struct SKIN {
        int number, width, height;
    };
    static const SKIN skins[] = {{1, 128, 32}, {2, 256, 32}, {3, 512, 32}, {4, 256, 64}};
    static const PICTURE states[] = {{"", 0x505050, 0x383838},
                                     {"", 0x50648C, 0x283850},
                                     {"", 0x7088B0, 0x405070},
                                     {"", 0x606060, 0x505050}};
    for (const SKIN& skin : skins)
        for (int state = 0; state < 4; ++state) {
            std::vector<std::uint32_t> pixels = Plate(states[state], skin.width, skin.height, state == 2);
            const std::string name =
                "GUI_\\key" + std::to_string(skin.number) + "_" + std::to_string(state) + ".jpg";
            files.emplace_back(name, EncodeJpeg(pixels, skin.width, skin.height));
        }
    for (int pressed = 0; pressed < 2; ++pressed) {
        std::vector<std::uint32_t> up = Arrow(true, pressed != 0), down = Arrow(false, pressed != 0);
        files.emplace_back("GUI_\\ButtonUp" + std::to_string(pressed) + ".jpg", EncodeJpeg(up, 32, 32));
        files.emplace_back("GUI_\\ButtonDown" + std::to_string(pressed) + ".jpg", EncodeJpeg(down, 32, 32));
    }
}

// A camp's insignia on a 256 x 64 picture whose right fifth stays unused:
// a field with a centred mark (a cross, a disc or a square).
struct INSIGNIA {
    const char* path;
    std::uint32_t field, mark;
    char shape;  // '+' cross, 'o' disc, '#' square
};

std::vector<std::uint32_t> Insignia(const INSIGNIA& insignia) {
    constexpr int kWidth = 256, kHeight = 64, kUsed = 204;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight), 0xFF000000u);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kUsed; ++x) {
            const int dx = x - kUsed / 2, dy = y - kHeight / 2;
            bool mark = false;
            if (insignia.shape == '+')
                mark = (dx > -6 && dx < 6) || (dy > -6 && dy < 6);
            else if (insignia.shape == 'o')
                mark = dx * dx + dy * dy < 20 * 20;
            else
                mark = dx > -18 && dx < 18 && dy > -18 && dy < 18;
            pixels[static_cast<std::size_t>(y * kWidth + x)] =
                0xFF000000u | (mark ? insignia.mark : insignia.field);
        }
    return pixels;
}

// The headquarters' and arena frames' skins: the lit plates "key1_3"
// (arena), "key1_4" and "key2_4" (headquarters), the new-arena wizard's
// greyed plate "key1_5", the combo boxes' drop
// arrows "ButtonDown3" and "ButtonDown4", the HQ message box's plate, the
// preferences tabs' plate "help0_2" and the five camps' insignia "ART_US" to "ART_JP".
void AddFrameSkins(std::vector<std::pair<std::string, std::string>>& files) {
    const struct {
        const char* name;
        int width;
        PICTURE colours;
    } plates[] = {{"GUI_\\key1_3.jpg", 128, {"", 0x6080B8, 0x304878}},
                  {"GUI_\\key1_4.jpg", 128, {"", 0x909888, 0x585E52}},
                  {"GUI_\\key1_5.jpg", 128, {"", 0x8C8C88, 0x5C5C5A}},
                  {"GUI_\\key2_4.jpg", 256, {"", 0x909888, 0x585E52}}};
    for (const auto& plate : plates) {
        std::vector<std::uint32_t> pixels = Plate(plate.colours, plate.width, 32, false);
        files.emplace_back(plate.name, EncodeJpeg(pixels, plate.width, 32));
    }
    for (int skin = 3; skin <= 4; ++skin) {
        std::vector<std::uint32_t> down = Arrow(false, false);
        files.emplace_back("GUI_\\ButtonDown" + std::to_string(skin) + ".jpg", EncodeJpeg(down, 32, 32));
    }
    files.emplace_back("GUI_\\HQ_Pod.JPG", Encode({"", 0x686C64, 0x3C3E38}, 256, 256));
    files.emplace_back("GUI_\\help0_2.jpg", Encode({"", 0x505A6E, 0x2A3040}, 128, 32));
    static const INSIGNIA insignia[] = {{"GUI_\\ART_US.jpg", 0x203C8C, 0xF0F0F0, '#'},
                                        {"GUI_\\ART_GB.jpg", 0x203C8C, 0xC82028, '+'},
                                        {"GUI_\\ART_SU.jpg", 0xB01818, 0xF0C828, '#'},
                                        {"GUI_\\ART_GE.jpg", 0xE8E8E8, 0x101010, '+'},
                                        {"GUI_\\ART_JP.jpg", 0xF0F0F0, 0xC81820, 'o'}};
    for (const INSIGNIA& flag : insignia) {
        std::vector<std::uint32_t> pixels = Insignia(flag);
        files.emplace_back(flag.path, EncodeJpeg(pixels, 256, 64));
    }
}

// The chat pages' gag marker "GUI_\Ear.jpg": a pale ear (an open ring with
// its lobe) crossed out in red on the lists' dark ground, 32 x 32.
void AddEarMarker(std::vector<std::pair<std::string, std::string>>& files) {
    constexpr int kSide = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide * kSide), 0xFF202020u);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - 16, dy = y - 13;
            const int ring = dx * dx + dy * dy;
            const bool ear = (ring >= 36 && ring <= 100 && !(dx > 2 && dy > -2)) ||
                             (x >= 8 && x <= 12 && y >= 20 && y <= 27);
            const bool bar = x - y >= -2 && x - y <= 2 && x > 3 && x < 29;
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y * kSide + x)];
            if (bar)
                pixel = 0xFFD02020u;
            else if (ear)
                pixel = 0xFFE8D0B8u;
        }
    files.emplace_back("GUI_\\Ear.jpg", EncodeJpeg(pixels, kSide, kSide));
}

// The popups' backdrop: the gradient of 800 x 600, with the plain panel the
// preferences popups draw (394, 76 to 711, 270) framed by a light line.
void AddPodBackdrop(std::vector<std::pair<std::string, std::string>>& files) {
    constexpr int kWidth = 800, kHeight = 600;
    constexpr int kLeft = 394, kTop = 76, kRight = 711, kBottom = 270;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
            const bool edge = inside && (x == kLeft || x == kRight - 1 || y == kTop || y == kBottom - 1);
            pixels.push_back(edge     ? 0xFFB0B8C0u
                             : inside ? 0xFF2C3440u
                                      : Mix(0x304050, 0x101820, y, kHeight - 1));
        }
    files.emplace_back("GUI_\\main_pod.jpg", EncodeJpeg(pixels, kWidth, kHeight));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MakeLoadingPictures() {
    ENGINE_SESSION engine;
    static const PICTURE pictures[] = {
        {"BackPictGames\\main_1.jpg", 0x203858, 0x8098B0},
        {"BackPictGamesJ\\main_1.jpg", 0x203858, 0x8098B0},
        {"GUI_\\Dp1_podl.jpg", 0x303030, 0x707860},
        {"GUI_\\Vn_Podl.JPG", 0x402020, 0x805040},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const PICTURE& picture : pictures) files.emplace_back(picture.path, Encode(picture, 256, 256));
    for (auto& icons : MakeMapIcons(&EncodeBmp)) files.push_back(std::move(icons));
    AddButtonPlates(files);
    AddFrameSkins(files);
    AddEarMarker(files);
    AddPodBackdrop(files);
    return files;
}

}  // namespace VEXDATA
