/*
 * Computes texture sizes, formats and highlight values from the arguments alone, keeping no state.
 * PlanTexture rounds both sides to powers of two, counts the full mip chain, then halves the size
 * until it fits the device, so the texture uses the tail of that chain.
 */
#include "render_d8/textures/d8_texture_sizes.h"

#include <algorithm>
#include <cmath>

namespace RENDER {

int NearestPowerOfTwo(int n) {
    if (n <= 1)
        return 1;
    // Stopping at 1 << 30 keeps the shift from overflowing; a larger n gets 1 << 30.
    int b = 1;
    while (b < n && b < (1 << 30)) b <<= 1;
    return n - b / 2 < b - n ? b / 2 : b;
}

namespace {

int LevelCount(int width, int height) {
    int levels = 1;
    for (int edge = std::max(width, height); edge > 1; edge >>= 1) ++levels;
    return levels;
}

}  // namespace

TEXTURE_PLAN PlanTexture(int width, int height, int maxSize) {
    TEXTURE_PLAN plan;
    plan.chainWidth = NearestPowerOfTwo(width);
    plan.chainHeight = NearestPowerOfTwo(height);
    plan.chainLevels = LevelCount(plan.chainWidth, plan.chainHeight);
    plan.width = plan.chainWidth;
    plan.height = plan.chainHeight;
    // 1024 x 256 with a maximum of 512 becomes 512 x 128 with firstLevel 1 and 10 of the chain's
    // 11 levels. A maximum of 0 or less sets no limit.
    while (maxSize > 0 && (plan.width > maxSize || plan.height > maxSize)) {
        plan.width = std::max(1, plan.width / 2);
        plan.height = std::max(1, plan.height / 2);
        ++plan.firstLevel;
    }
    plan.levels = LevelCount(plan.width, plan.height);
    return plan;
}

ITF ChooseBitmapFormat(const CORE::ARRAY<ITF>& offered, int width, int height, bool s3tc) {
    for (int i = 0; i < offered.Count(); ++i) {
        const ITF code = offered[i];
        if (code == 0x08283848 || code == 0x18283848)
            return code;
        const bool dxt = code == 0xF0110888 || code == 0xF0138888 || code == 0xF0158888;
        if (dxt && s3tc && width >= 4 && height >= 4)
            return code;
    }
    return 0;
}

int PhongCacheIndex(float red, float green, float blue, float power) {
    // A colour of 1.0 gives 8, clamped to 7, so each part stays one base-8 digit of the index.
    const auto part = [](float value) { return std::clamp(static_cast<int>(value), 0, 7); };
    const int r = part(red * 8.0f), g = part(green * 8.0f), b = part(blue * 8.0f), p = part(power / 6.0f);
    return ((r * 8 + g) * 8 + b) * 8 + p;
}

float PhongIntensity(int i, int j, float power) {
    const double e = std::max(1.0, 0.04 * power * power);
    const double dx = (63 - std::min(j, 127 - j)) / 63.0;
    const double dy = (63 - std::min(i, 127 - i)) / 63.0;
    const double t = std::min(1.0, std::sqrt(dx * dx + dy * dy));
    double h = std::cos(2.0 * std::asin(t));
    // From t of about 0.71 outwards the cosine is not positive; returning here keeps a negative
    // base out of pow, which gives NaN for a fractional exponent.
    if (h <= 0.0)
        return 0.0f;
    return static_cast<float>(std::pow(h, e));
}

}  // namespace RENDER
