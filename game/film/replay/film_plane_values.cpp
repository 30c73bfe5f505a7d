/*
 * Decodes value records into a plane's masks, surface deflections, hit points and undercarriage
 * values. StartPlaneValues fills the starting state, then ApplyPlaneValueRecord sorts records by
 * opcode and hands masks and surfaces to their helpers. Those two kinds carry both a new and an
 * old value, and the direction of play picks between them; the others are absolute and are written
 * the same either way.
 */
#include "film/replay/film_plane_values.h"

#include "base/packed_positions.h"
#include "film/stream/film_records.h"

namespace FILM {

PLANE_VALUES StartPlaneValues(const PLANE_LIMITS& limits) {
    PLANE_VALUES values;
    for (int k = 1; k <= 9; ++k) {
        const float extreme = SurfaceExtreme(limits, k);
        values.deflections[static_cast<std::size_t>(k - 1)] = extreme;
        values.base[static_cast<std::size_t>(k - 1)] = extreme;
        values.peak[static_cast<std::size_t>(k - 1)] = extreme;
    }
    return values;
}

namespace {

// The base is taken from both masks before firstMask changes, and the comparisons are numeric, not
// bit by bit. With masks 3 and 4, a forward record of now 1, old 3 gives base 7, first 1, and 1 <
// 7 clears the second. Read backwards, the base is 1 and the first mask 3 again; 3 is not below 1,
// so the result is CLEAR_DAMAGE_EFFECTS.
PLANE_VALUE_RESULT Masks(PLANE_VALUES& values, const std::uint8_t* r, bool forward) {
    const std::uint16_t now = GetU16(r + 2), old = GetU16(r + 4);
    values.maskBase = static_cast<std::uint16_t>(values.firstMask | values.secondMask);
    if (forward) {
        values.firstMask = now;
        if (now == old)
            values.maskBase = now;
        if (values.firstMask < values.maskBase)
            values.secondMask = 0;
        return PLANE_VALUE_RESULT::APPLIED;
    }
    values.firstMask = old;
    if (old < values.maskBase) {
        values.secondMask = 0;
        return PLANE_VALUE_RESULT::APPLIED;
    }
    return PLANE_VALUE_RESULT::CLEAR_DAMAGE_EFFECTS;
}

void Surface(PLANE_VALUES& values, const std::uint8_t* r, bool forward, const PLANE_LIMITS& limits) {
    const int index = r[0] - 128;
    const SURFACE_RECORD& surface = kSurfaceRecords[static_cast<std::size_t>(index)];
    const auto k = static_cast<std::size_t>(surface.deflection - 1);
    // A byte of 255 means the full limit, with the sign of the factor: for a limit of 30 and a
    // positive factor, byte 51 gives 6.
    const float scale = SurfaceLimit(limits, surface.limit) * (surface.factor > 0 ? 1.0f : -1.0f) / 255.0f;
    // The base takes the deflection held before this record, so it must be saved before the next
    // line overwrites it.
    values.base[k] = values.deflections[k];
    values.deflections[k] = static_cast<float>(forward ? r[2] : r[3]) * scale;
    if (forward && r[2] == r[3])
        values.base[k] = values.deflections[k];
    // Records 128 and 130 keep their peak forwards.
    if (forward && (r[0] == 128 || r[0] == 130))
        return;
    // Beyond means further out on the surface's own side: above the peak for a positive factor,
    // below it otherwise.
    const bool beyond =
        surface.factor > 0 ? values.deflections[k] > values.peak[k] : values.deflections[k] < values.peak[k];
    if (beyond) {
        values.peak[k] = SurfaceExtreme(limits, surface.deflection);
        values.base[k] = values.peak[k];
    }
}

}  // namespace

PLANE_VALUE_RESULT ApplyPlaneValueRecord(PLANE_VALUES& values, std::span<const std::uint8_t> record,
                                         bool forward, const PLANE_LIMITS& limits) {
    const std::uint8_t op = record.empty() ? 0 : record[0];
    static constexpr std::uint8_t kSizes[] = {6, 6, 6, 6, 6, 6, 6, 6, 4, 8, 3, 5};  // 144-155
    std::size_t size = 0;
    if (op == 127)
        size = 6;
    else if (op >= 128 && op <= 136)
        size = 4;
    else if (op >= 144 && op <= 155)
        size = kSizes[op - 144];
    if (size == 0)
        return PLANE_VALUE_RESULT::NOT_MINE;
    // A short record is still claimed, but leaves the values untouched.
    if (record.size() < size)
        return PLANE_VALUE_RESULT::APPLIED;
    const std::uint8_t* r = record.data();
    if (op == 127)
        return Masks(values, r, forward);
    if (op <= 136) {
        Surface(values, r, forward, limits);
    } else if (op <= 151) {
        // y x 50 in the high field, x x 100 in the middle one, z x 25 in the low one.
        int y = 0, x = 0, z = 0;
        GAME::UnpackHitPoint(GetU32(r + 2), &y, &x, &z);
        values.hitPoints[static_cast<std::size_t>(op - 144)] = {
            static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.02f, static_cast<float>(z) * 0.04f};
    } else if (op == 152 || op == 153) {
        // Record 152 has one code for all three values, 153 one for each. A code of 10800 gives
        // 10800 / 540 - 20 = 0, and code 0 gives -20.
        for (int i = 0; i < 3; ++i) {
            const std::uint16_t code = GetU16(r + 2 + (op == 153 ? 2 * i : 0));
            values.gearValues[static_cast<std::size_t>(i)] = static_cast<float>(code) / 540.0f - 20.0f;
        }
    } else {
        // Record 154 spreads its one byte over all three values, 155 has a byte for each; byte 50
        // gives 0.5.
        for (int i = 0; i < 3; ++i)
            values.mounting[static_cast<std::size_t>(i)] =
                static_cast<float>(r[2 + (op == 155 ? i : 0)]) * 0.01f;
    }
    return PLANE_VALUE_RESULT::APPLIED;
}

}  // namespace FILM
