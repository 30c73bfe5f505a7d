#include "cloud_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace VEXDATA {

namespace {

constexpr int kCloudPictureSize = 64;
constexpr double kCloudPi = 3.14159265358979323846;
const char kCloudFolder[] = "OBJECTS\\effects\\clouds\\";
const char* const kLayerNames[3] = {"Big", "Medium", "Small"};

void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP of the grey level function over (x, y) in [0, 1).
std::string GreyBmp(const std::function<double(double, double)>& level) {
    const int n = kCloudPictureSize, rowBytes = n * 3;
    std::string out = "BM";
    PutLittle(out, static_cast<std::uint32_t>(54 + rowBytes * n), 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 54, 4);
    PutLittle(out, 40, 4);
    PutLittle(out, static_cast<std::uint32_t>(n), 4);
    PutLittle(out, static_cast<std::uint32_t>(n), 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 24, 2);
    PutLittle(out, 0, 4);
    PutLittle(out, static_cast<std::uint32_t>(rowBytes * n), 4);
    PutLittle(out, 2835, 4);
    PutLittle(out, 2835, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    for (int row = n - 1; row >= 0; --row)
        for (int x = 0; x < n; ++x) {
            const double v = level((x + 0.5) / n, (row + 0.5) / n);
            const char byte = static_cast<char>(std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255));
            out += byte, out += byte, out += byte;
        }
    return out;
}

// A soft blob whose rim is lumped by a few waves, different for each variant.
double Blob(double x, double y, int variant) {
    const double dx = x - 0.5, dy = y - 0.5;
    const double angle = std::atan2(dy, dx);
    const double lumps = 0.08 * std::sin(3.0 * angle + variant) +
                         0.05 * std::sin(5.0 * angle + 2.0 * variant) +
                         0.03 * std::sin(9.0 * angle + 0.7 * variant);
    const double r = std::sqrt(dx * dx + dy * dy) * 2.0 / (0.85 + lumps);
    if (r >= 1.0)
        return 0.0;
    return std::pow(std::cos(r * kCloudPi / 2.0), 1.5);
}

// A smooth noise that repeats over the picture: the sum of a few waves of
// whole periods, so that the deck's texture tiles without seams.
double TilingNoise(double x, double y) {
    const double t = 2.0 * kCloudPi;
    const double v = 0.5 * std::sin(t * (x + 0.3)) * std::cos(t * (2.0 * y + 0.1)) +
                     0.3 * std::sin(t * (3.0 * x + 2.0 * y)) + 0.2 * std::cos(t * (5.0 * y - 4.0 * x + 0.4)) +
                     0.15 * std::sin(t * (7.0 * x + 0.7)) * std::sin(t * (6.0 * y + 0.2));
    return v / 1.15;  // about -1..1
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MakeCloudPictures() {
    std::vector<std::pair<std::string, std::string>> out;
    for (int layer = 0; layer < 3; ++layer) {
        const std::string name = std::string(kCloudFolder) + kLayerNames[layer];
        for (int variant = 0; variant < 4; ++variant)
            out.emplace_back(name + "0" + std::to_string(variant + 1) + "Alf.bmp",
                             GreyBmp([variant](double x, double y) { return Blob(x, y, variant); }));
        // The colour: white above, a little grey towards the blob's bottom.
        out.emplace_back(name + "Dif.bmp", GreyBmp([](double, double y) { return 0.78 + 0.22 * y; }));
    }
    // The layered deck's surface: light and darker patches that tile.
    out.emplace_back(std::string(kCloudFolder) + "CloudsLayer.bmp",
                     GreyBmp([](double x, double y) { return 0.86 + 0.14 * TilingNoise(x, y); }));
    return out;
}

std::vector<std::pair<std::string, std::string>> MakeStarPictures() {
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("OBJECTS\\Sky\\Star\\star_op.bmp", GreyBmp([](double, double) { return 1.0; }));
    out.emplace_back("OBJECTS\\Sky\\Star\\star_alpha.bmp", GreyBmp([](double x, double y) {
                         const double r = std::sqrt((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5)) * 2.0;
                         return r >= 1.0 ? 0.0 : std::min(1.0, 2.5 * (1.0 - r));
                     }));
    return out;
}

}  // namespace VEXDATA
