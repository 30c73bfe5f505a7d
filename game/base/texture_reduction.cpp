/*
 * Shrinks texture dimensions by a power of two picked from a shared table, and holds two
 * independent geometry helpers. SetupTextureReduction fills the table for a quality, and
 * ReduceTextureSize reads the entry of the current load category. Until the setup has run, all
 * divisors are 0 and sizes pass unchanged.
 */
#include "base/texture_reduction.h"

#include <cmath>
#include <numbers>

TEXTURE_REDUCTION& TextureReduction() {
    static TEXTURE_REDUCTION reduction{{64, 64, 64, 64, 64}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    return reduction;
}

int& TextureLoadCategory() {
    static int category = 0;
    return category;
}

void SetupTextureReduction(int quality) {
    // Rows are qualities, columns are categories; 0 leaves the size alone, as does a quality
    // outside 0 to 3.
    static constexpr int kDivisors[4][5] = {
        {8, 4, 4, 8, 8}, {4, 2, 2, 4, 4}, {2, 2, 0, 2, 2}, {2, 0, 0, 0, 0}};
    TEXTURE_REDUCTION& r = TextureReduction();
    for (int k = 0; k < 5; ++k) {
        r.threshold[k] = quality == 0 || quality == 1 ? 32 : 64;
        r.divisor[k] = quality >= 0 && quality < 4 ? kDivisors[quality][k] : 0;
        // Counts the halvings down to 1: divisor 8 gives shift 3, 2 gives 1.
        int log = 0;
        while (r.divisor[k] >> (log + 1)) ++log;
        r.shift[k] = r.divisor[k] ? log : 0;
    }
}

void ReduceTextureSize(int& width, int& height) {
    const int k = TextureLoadCategory();
    if (k < 0 || k > 4)
        return;
    const TEXTURE_REDUCTION& r = TextureReduction();
    if ((width <= r.threshold[k] && height <= r.threshold[k]) || r.divisor[k] == 0)
        return;
    // One shift serves both sides, which keeps their proportion, and it is lowered until neither
    // falls below 4. For 128 by 16 with shift 3, the height would be 2, so shift 2 gives 32 by 4.
    int s = r.shift[k];
    while (s > 0 && (width >> s) < 4) --s;
    while (s > 0 && (height >> s) < 4) --s;
    width >>= s;
    height >>= s;
}

VECTOR3& MatrixTransformPoint(VECTOR3& result, const VECTOR3& p, const MATRIX4& m) {
    const float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
    const float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
    const float z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
    const float w = std::fabs(p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3]);
    // Assigned only after all reads of p, so result may be the same object.
    result = VECTOR3{x / w, y / w, z / w};
    return result;
}

float AngleOfVector2D(float a, float b) {
    const float length = std::sqrt(a * a + b * b);
    if (length < 0.00001f)
        return 0.0f;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float c = std::acos(std::fmax(-1.0f, std::fmin(1.0f, a / length)));
    float angle = b > 0.0f ? c : kTurn - c;
    // For (1, 0) the line above yields a full turn, which becomes 0.
    if (angle >= kTurn)
        angle -= kTurn;
    return angle;
}
