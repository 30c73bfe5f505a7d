/*
 * Computes eight square pictures from formulas of the distance to the centre, so each comes out
 * round. SunPictures supplies one formula per picture; Radial evaluates it at every pixel and
 * returns the finished picture before the next is begun.
 */
#include "sun_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace STARTUP_DATA {

namespace {

constexpr int kSide = 64;

// A picture whose pixel at distance r from the centre (0 at the centre, 1 at
// the middle of an edge) is shade(r).
PICTURE Radial(const std::function<std::uint32_t(double)>& shade) {
    PICTURE picture(kSide, kSide);
    const double half = kSide / 2.0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The half pixel samples pixel centres and keeps the picture symmetric: dx runs from
            // -0.984 at x = 0 to 0.984 at x = 63. Corners reach r of about 1.39, so a shade must
            // also handle r above 1.
            const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
            picture.At(x, y) = shade(std::sqrt(dx * dx + dy * dy));
        }
    }
    return picture;
}

// Is 1 up to radius - edge, 0 from radius outwards and linear between: with radius 0.8 and edge
// 0.2, r = 0.7 gives 0.5.
double SoftDisc(double r, double radius, double edge) {
    return std::clamp((radius - r) / edge, 0.0, 1.0);
}

}  // namespace

std::vector<std::pair<std::string, PICTURE>> SunPictures() {
    std::vector<std::pair<std::string, PICTURE>> pictures;
    pictures.emplace_back("Sun.tga", Radial([](double r) {
                              return Tinted(255, 250, 235,
                                            SoftDisc(r, 0.8, 0.2) + 0.3 * std::exp(-r * r * 6));
                          }));
    pictures.emplace_back("Sun_blur.tga",
                          Radial([](double r) { return Tinted(255, 240, 200, 0.7 * std::exp(-r * r * 4)); }));
    const int colours[3][3] = {{255, 210, 160}, {160, 200, 255}, {200, 255, 190}};
    for (int i = 0; i < 3; ++i) {
        const int* c = colours[i];
        pictures.emplace_back("Flare" + std::to_string(i + 1) + ".tga", Radial([c](double r) {
                                  return Tinted(c[0], c[1], c[2], 1.0 - 0.3 * std::min(r, 1.0));
                              }));
    }
    pictures.emplace_back("Flare-op1.tga",
                          Radial([](double r) { return Grey(110 * SoftDisc(r, 0.9, 0.15)); }));
    pictures.emplace_back("Flare-op2.tga", Radial([](double r) {
                              // A bell curve around r = 0.75: 120 on the ring, about 44 at r =
                              // 0.65 and 0.85.
                              const double d = (r - 0.75) / 0.1;
                              return Grey(120 * std::exp(-d * d));
                          }));
    pictures.emplace_back("Flare-op3.tga", Radial([](double r) { return Grey(90 * std::exp(-r * r * 3)); }));
    return pictures;
}

}  // namespace STARTUP_DATA
