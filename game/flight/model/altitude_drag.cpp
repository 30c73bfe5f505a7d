// The altitude drag factors: each row of pieces starts at 0 m with the value
// 1; from a piece's altitude on the factor is slope x (h - h0) + value.

#include "flight/model/altitude_drag.h"

#include <cstddef>

namespace {

// Pieces must stand in ascending h0, because a piece has no end of its own: it runs until the next
// one's h0.
struct PIECE {
    float h0, slope, value;
};
// count tells how many of the five slots are in use. The rest are zero-filled, so too high a count
// would let the search below reach a piece with h0 0, and the factor would fall to 0 at high
// altitude.
struct ROW {
    PIECE pieces[5];
    std::size_t count;
};

// Arcade rows.
constexpr ROW kA1{{{0, -3e-7f, 1},
                   {3500, 5e-7f, 0.99895f},
                   {5000, 5e-6f, 0.9997f},
                   {7000, 1.5e-5f, 1.0072f},
                   {9000, 1e-4f, 1.0372f}},
                  5};
constexpr ROW kA2{
    {{0, -2e-7f, 1}, {3500, 7.5e-6f, 0.9993f}, {5000, 2e-5f, 1.01055f}, {7000, 2e-4f, 1.05055f}}, 4};
constexpr ROW kA3{{{0, -1e-7f, 1},
                   {5000, 3e-6f, 0.9995f},
                   {7000, 6e-6f, 1.0055f},
                   {8500, 4.5e-5f, 1.0205f},
                   {10000, 6e-5f, 1.088f}},
                  5};
constexpr ROW kA4{{{0, 3e-6f, 1}, {4000, 3e-5f, 1.012f}, {6000, 6e-5f, 1.072f}, {8500, 1e-4f, 1.222f}}, 4};
constexpr ROW kA5{{{0, -1.2e-7f, 1},
                   {5000, 2.8e-6f, 0.9994f},
                   {7000, 1e-5f, 1.005f},
                   {8500, 5e-5f, 1.02f},
                   {10000, 8e-5f, 1.095f}},
                  5};
constexpr ROW kA6{
    {{0, 0, 1}, {5000, 1e-5f, 1.0f}, {7000, 6e-5f, 1.02f}, {8500, 1e-4f, 1.11f}, {10000, 1.5e-4f, 1.26f}}, 5};
constexpr ROW kA7{
    {{0, -1e-7f, 1}, {6000, 3.5e-6f, 0.9994f}, {8000, 5e-6f, 1.0064f}, {9500, 2.5e-5f, 1.0139f}}, 4};
constexpr ROW kA8{{{0, -2e-7f, 1}, {5000, 6e-6f, 0.999f}, {8000, 8e-5f, 1.017f}, {9500, 1.2e-4f, 1.137f}}, 4};
constexpr ROW kA10{{{0, 6e-7f, 1}, {5000, 2e-5f, 1.003f}, {7500, 9e-5f, 1.053f}, {9500, 1.2e-4f, 1.233f}}, 4};
constexpr ROW kA11{
    {{0, -1e-7f, 1}, {6000, 3.5e-6f, 0.9994f}, {8000, 8e-6f, 1.0064f}, {9500, 2.8e-5f, 1.0184f}}, 4};
// Intermediate rows.
constexpr ROW kI1{{{0, -6e-7f, 1}, {5500, 2e-6f, 0.9967f}, {7500, 8e-6f, 1.0007f}, {9000, 4e-5f, 1.0127f}},
                  4};
constexpr ROW kI2{{{0, -4e-7f, 1}, {5500, 8e-6f, 0.9978f}, {7500, 8e-5f, 1.0148f}, {9000, 1.6e-4f, 1.1348f}},
                  4};
constexpr ROW kI3{
    {{0, -1.5e-7f, 1}, {6000, 2e-6f, 0.9991f}, {8500, 3.2e-5f, 1.0041f}, {10000, 5e-5f, 1.0521f}}, 4};
constexpr ROW kI4{{{0, -2.5e-6f, 1}, {6000, 1e-6f, 0.985f}, {8500, 4e-5f, 0.9875f}, {10000, 6e-5f, 1.0475f}},
                  4};
constexpr ROW kI5{
    {{0, -2e-7f, 1}, {6000, 6e-7f, 0.9988f}, {8500, 3.4e-5f, 0.9997f}, {10000, 6.8e-5f, 1.0507f}}, 4};
constexpr ROW kI6{
    {{0, -1.6e-7f, 1}, {6000, 2e-6f, 0.99904f}, {8500, 3.2e-5f, 1.00404f}, {10000, 5e-5f, 1.05204f}}, 4};
constexpr ROW kI7{{{0, -1.5e-7f, 1}, {7000, 1e-6f, 0.99895f}, {9500, 1e-5f, 1.00145f}}, 3};
constexpr ROW kI8{{{0, -1.5e-7f, 1}, {7000, 2.6e-6f, 0.99895f}, {9500, 1.2e-5f, 1.00545f}}, 3};
constexpr ROW kI10{{{0, -1e-6f, 1}, {7500, 1e-6f, 0.9925f}, {9500, 2e-5f, 0.9945f}}, 3};

// Bands of the critical altitude: below 3101, 4601, 6601, 7501, 8001 and above.
int Band(float c) {
    // Each limit belongs to the band above it: 3100 gives band 0, 3101 gives band 1. The negated
    // comparison sends a NaN to band 5, which still has a table entry.
    const float limits[] = {3101.0f, 4601.0f, 6601.0f, 7501.0f, 8001.0f};
    int band = 0;
    while (band < 5 && !(c < limits[band])) ++band;
    return band;
}

// Class 1 changes sides with the band: in band 0 it shares kA1 with class 0, in the others it
// takes the upper row. Band 0 returns before the tables are read; their first entries keep the
// band usable as the index.
const ROW& ArcadeRow(int band, int t) {
    static const ROW* const lower[] = {&kA1, &kA3, &kA5, &kA7, &kA7, &kA11};
    static const ROW* const upper[] = {&kA2, &kA4, &kA6, &kA8, &kA10, &kA10};
    if (band == 0)
        return t <= 1 ? kA1 : kA2;
    return t < 1 ? *lower[band] : *upper[band];
}

const ROW& IntermediateRow(int band, int t) {
    // Bands 3 and 4 pick the same rows here, so the limit at 7501 matters only to the arcade
    // level.
    static const ROW* const lower[] = {&kI1, &kI3, &kI5, &kI7, &kI7, &kI8};
    static const ROW* const upper[] = {&kI2, &kI4, &kI6, &kI10, &kI10, &kI10};
    if (band == 0)
        return t <= 1 ? kI1 : kI2;
    return t < 1 ? *lower[band] : *upper[band];
}

}  // namespace

namespace FLIGHT {

// Any level but 0 takes the intermediate rows. Level 0, critical altitude 4000, class 0 and
// altitude 6000 give band 1 and row kA3; its piece from 5000 m yields 3e-6 x 1000 + 0.9995 =
// 1.0025.
float PropellerAltitudeDragFactor(int level, float criticalAltitude, int planeClass, float altitude) {
    const int band = Band(criticalAltitude);
    const ROW& row = level == 0 ? ArcadeRow(band, planeClass) : IntermediateRow(band, planeClass);
    // Below 0 m the first piece is extended downward; the last has no upper end, so the factor
    // keeps growing there.
    std::size_t at = 0;
    while (at + 1 < row.count && altitude >= row.pieces[at + 1].h0) ++at;
    const PIECE& p = row.pieces[at];
    return p.slope * (altitude - p.h0) + p.value;
}

// The lines meet at their joints: at level 0, 2500 x 6e-6 + 1 = 1.015 at 5000 m, where the next
// line starts. A changed slope or altitude needs new constants in the lines above it, or the drag
// jumps.
float JetAltitudeDragFactor(int level, float h) {
    if (level == 0) {
        if (h < 2500.0f)
            return 1.0f;
        if (h <= 5000.0f)
            return (h - 2500.0f) * 6e-6f + 1.0f;
        if (h <= 8400.0f)
            return (h - 5000.0f) * 1.6e-5f + 1.015f;
        return (h - 8400.0f) * 4.2e-5f + 1.0694f;
    }
    if (h < 2800.0f)
        return 1.0f;
    if (h <= 5000.0f)
        return (h - 2800.0f) * 7e-6f + 1.0f;
    if (h <= 8000.0f)
        return (h - 5000.0f) * 1.2e-5f + 1.0154f;
    return (h - 8000.0f) * 2e-5f + 1.0514f;
}

}  // namespace FLIGHT
