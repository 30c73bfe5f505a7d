#include "arrow_pictures.h"

#include <cstdint>
#include <cstdlib>

namespace VEXDATA {

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 32;

void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP whose pixel (x, y) is grey level `on` on the arrow
// (pointing up, or down when flipped) and `off` elsewhere.
std::string Picture(bool down, std::uint8_t on, std::uint8_t off) {
    const int rowBytes = (kWidth * 3 + 3) & ~3;
    std::string out;
    out += "BM";
    PutLE(out, static_cast<std::uint32_t>(54 + rowBytes * kHeight), 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, kWidth, 4);
    PutLE(out, kHeight, 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);  // uncompressed
    PutLE(out, static_cast<std::uint32_t>(rowBytes * kHeight), 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int row = kHeight - 1; row >= 0; --row) {
        const int y = down ? kHeight - 1 - row : row;
        for (int x = 0; x < kWidth; ++x) out.append(3, static_cast<char>(IsOnUpArrow(x, y) ? on : off));
        out.append(static_cast<std::size_t>(rowBytes - kWidth * 3), '\0');
    }
    return out;
}

}  // namespace

bool IsOnUpArrow(int x, int y) {
    const int fromCentre2 = std::abs(2 * x + 1 - kWidth);  // twice the distance from the middle
    if (y < kHeight / 2)
        return fromCentre2 <= y + 1;   // the head, widening downwards
    return fromCentre2 <= kWidth / 4;  // the shaft
}

std::vector<std::pair<std::string, std::string>> MakeArrowPictures() {
    return {
        {"JPG\\ar_up.bmp", Picture(false, 255, 0)},
        {"JPG\\ar_upA.bmp", Picture(false, 255, 0)},
        {"JPG\\ar_down.bmp", Picture(true, 255, 0)},
        {"JPG\\ar_downA.bmp", Picture(true, 255, 0)},
    };
}

}  // namespace VEXDATA
