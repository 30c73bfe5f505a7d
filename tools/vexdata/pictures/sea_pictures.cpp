#include "sea_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bitmaps/bmp_codec.h"
#include "bitmaps/jpeg_codec.h"
#include "picture_bytes.h"
#include "vexdata/engine_session.h"

namespace VEXDATA {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The waves over one repeat (whole numbers of waves along each axis, so
// the picture wraps): wave numbers, amplitude and the phase step a frame.
struct WAVE {
    int kx, ky;
    double amplitude, phase, step;
};
constexpr WAVE kWaves[] = {
    {2, 1, 0.30, 0.0, 1.0}, {-1, 3, 0.22, 1.3, 2.0}, {4, -2, 0.12, 2.1, 3.0}, {5, 4, 0.07, 0.7, 5.0}};

// The slope (d height / du, d height / dv) of the sum of waves at (u, v) in
// repeats, at the frame's share t of a full cycle.
void Slope(double u, double v, double t, double& du, double& dv) {
    du = dv = 0.0;
    for (const WAVE& w : kWaves) {
        const double a = kTwoPi * (w.kx * u + w.ky * v) + w.phase + kTwoPi * w.step * t;
        du += w.amplitude * w.kx * std::cos(a);
        dv += w.amplitude * w.ky * std::cos(a);
    }
}

std::uint32_t Pixel(double r, double g, double b) {
    const auto channel = [](double c) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(c * 255.0), 0L, 255L));
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

std::string DeepSea() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSeaPictureSide; ++y)
        for (int x = 0; x < kSeaPictureSide; ++x) {
            double du = 0.0, dv = 0.0;
            Slope(static_cast<double>(x) / kSeaPictureSide, static_cast<double>(y) / kSeaPictureSide, 0.0, du,
                  dv);
            const double light = 0.04 * (du + dv) / 2.0;
            pixels.push_back(Pixel(0.10 + light, 0.27 + light, 0.38 + light));
        }
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, kSeaPictureSide, kSeaPictureSide, pixels);
}

std::string NormalFrame(int frame) {
    std::vector<std::uint32_t> pixels;
    const double t = static_cast<double>(frame) / kSeaNormalFrames;
    for (int y = 0; y < kSeaNormalSide; ++y)
        for (int x = 0; x < kSeaNormalSide; ++x) {
            double du = 0.0, dv = 0.0;
            Slope(static_cast<double>(x) / kSeaNormalSide, static_cast<double>(y) / kSeaNormalSide, t, du,
                  dv);
            // Gentle slopes: the normal (-du, -dv, 1) made unit, scaled down.
            const double nx = -0.15 * du, ny = -0.15 * dv;
            const double length = std::sqrt(nx * nx + ny * ny + 1.0);
            pixels.push_back(
                Pixel((nx / length + 1.0) / 2.0, (ny / length + 1.0) / 2.0, (1.0 / length + 1.0) / 2.0));
        }
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    return EncodePicture(*writer, kSeaNormalSide, kSeaNormalSide, pixels);
}

std::string MidGrey() {
    std::vector<std::uint32_t> pixels(16 * 16, Pixel(0.5, 0.5, 0.5));
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    return EncodePicture(*writer, 16, 16, pixels);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MakeSeaPictures() {
    ENGINE_SESSION engine;  // the JPEG writer reads its quality setting
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back(kDeepSeaPicture, DeepSea());
    std::string list;
    for (int frame = 0; frame < kSeaNormalFrames; ++frame) {
        char name[40];
        std::snprintf(name, sizeof name, "SeaBamp_Normals_%02d.bmp", frame);
        list += std::string(name) + "\r\n";
        out.emplace_back(std::string("K_MAPS\\") + name, NormalFrame(frame));
    }
    out.emplace_back("K_MAPS\\SeaBamp_Normals.ifl", list);
    out.emplace_back("K_MAPS\\SeaFine_00.bmp", MidGrey());
    out.emplace_back(kSeaFinePicture, std::string("SeaFine_00.bmp\r\n"));
    return out;
}

}  // namespace VEXDATA
