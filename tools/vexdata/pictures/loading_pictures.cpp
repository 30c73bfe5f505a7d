#include "loading_pictures.h"

#include <cstdint>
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
    return files;
}

}  // namespace VEXDATA
