#include "star_catalogue.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace VEXDATA {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBrightest = -1.5;
constexpr double kMagnitudeRange = 8.0;  // to 6.5
constexpr double kGrowth = 3.0;          // stars per magnitude, fainter

// A 64-bit linear congruential generator: uniform in [0, 1) from its top 53 bits.
class GENERATOR {
public:
    explicit GENERATOR(std::uint64_t seed) : state_(seed) {}
    double Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t state_;
};

void AppendDouble(std::string& out, double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFFu));
}

}  // namespace

std::string StarCatalogueFile() {
    GENERATOR random(0x5EEDC0FFEEull);
    std::string out;
    out.reserve(static_cast<std::size_t>(kStarCount) * 24);
    const double top = std::pow(kGrowth, kMagnitudeRange) - 1.0;
    for (int i = 0; i < kStarCount; ++i) {
        const double rightAscension = random.Next() * 360.0;
        // Even over the sphere: the sine of the declination is uniform.
        const double declination = std::asin(2.0 * random.Next() - 1.0) * 180.0 / kPi;
        // Density rising as 3^m: the inverse of its distribution.
        const double magnitude = kBrightest + std::log1p(random.Next() * top) / std::log(kGrowth);
        AppendDouble(out, std::round(rightAscension * 1e4) / 1e4);
        AppendDouble(out, std::round(declination * 1e4) / 1e4);
        AppendDouble(out, std::round(magnitude * 100.0) / 100.0);
    }
    return out;
}

}  // namespace VEXDATA
