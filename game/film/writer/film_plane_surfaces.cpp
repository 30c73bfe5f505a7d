// The plane records of the film writer for the control surfaces (the state
// masks and nine deflections), the eight hit points and the flight model's
// undercarriage values and mounting.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/packed_positions.h"
#include "film/stream/film_rounding.h"
#include "film/writer/film_plane_copies.h"

namespace FILM {

float SurfaceExtreme(const PLANE_LIMITS& limits, int deflection) {
    switch (deflection) {
        case 1:
            return -0.51f * limits.m1;
        case 2:
            return 0.51f * limits.m1;
        case 3:
            return -0.255f * limits.m1;
        case 4:
            return 0.255f * limits.m1;
        case 8:
            return -limits.m2;
        default:
            return limits.m2;
    }
}

namespace {

// A deflection's byte: over its limit, with its sign, at most 255 (and, so
// a deflection past the other side does not wrap, at least 0).
int SurfaceByte(float value, float limit, int factor) {
    const long byte = RoundHalfAway(value / limit * static_cast<float>(factor));
    return byte > 255 ? 255 : byte < 0 ? 0 : static_cast<int>(byte);
}

bool IsZero(const std::array<float, 3>& point) {
    return std::fabs(point[0]) < 0.00001f && std::fabs(point[1]) < 0.00001f && std::fabs(point[2]) < 0.00001f;
}

// The hit-point word: y x 50, x x 100 and z x 25, each truncated toward
// zero, taken as a signed 16-bit value and held within its field (y 1023,
// x 2047, z 255); a coordinate past any whole number counts 0.
std::uint32_t HitPointWord(const std::array<float, 3>& point) {
    const auto field = [](float value, float scale, int bound) {
        const float scaled = value * scale;
        const int whole = scaled > -2147483648.0f && scaled < 2147483648.0f ? static_cast<int>(scaled) : 0;
        return std::clamp(static_cast<int>(static_cast<std::int16_t>(whole)), -bound, bound);
    };
    return GAME::PackHitPoint(field(point[1], 50.0f, 1023), field(point[0], 100.0f, 2047),
                              field(point[2], 25.0f, 255));
}

std::uint16_t GearCode(float value) {
    const float shifted = value + 20.0f;
    return static_cast<std::uint16_t>(RoundHalfAway((shifted < 0.0f     ? 0.0f
                                                     : shifted > 120.0f ? 120.0f
                                                                        : shifted) *
                                                    540.0f));
}

float GearThreshold(float value) {
    const float magnitude = std::fabs(value);
    return magnitude < 1.0f ? 0.02f : magnitude < 5.0f ? 0.05f : magnitude < 10.0f ? 0.1f : 1.0f;
}

std::uint8_t MountingByte(float value) {
    const int byte = static_cast<int>(value * 100.0f);
    return Byte(byte < 0 ? 0 : byte > 255 ? 255 : byte);
}

}  // namespace

void WRITER::WriteSurfaces(int n, const PLANE_SAMPLE& plane, bool all) {
    PLANE_COPIES& copy = copies_[n];
    const std::uint8_t number = Byte(n);
    if (!copy.surfacesSet) {
        copy.surfacesSet = true;
        for (int i = 0; i < 9; ++i) {
            const SURFACE_RECORD& surface = kSurfaceRecords[static_cast<std::size_t>(i)];
            const float limit = SurfaceLimit(plane.limits, surface.limit);
            copy.deflections[static_cast<std::size_t>(i)] = SurfaceExtreme(plane.limits, surface.deflection);
            copy.bytes[static_cast<std::size_t>(i)] =
                limit > 0.0f || limit < 0.0f
                    ? SurfaceByte(copy.deflections[static_cast<std::size_t>(i)], limit, surface.factor)
                    : 0;
        }
    }
    const int masks = plane.surfaceMasks[0] | plane.surfaceMasks[1];
    if (all || masks != copy.masks) {
        std::uint8_t r[6] = {127, number};
        PutU16(r + 2, static_cast<std::uint16_t>(masks));
        PutU16(r + 4, static_cast<std::uint16_t>(copy.masks == 0xFFFF ? 0 : copy.masks));
        Write(r);
        copy.masks = masks;
    }
    // Only a surface of the state masks is written, and (but for all) only
    // one that may move and moved: the due ones of all nine are found
    // first, then only they are visited.
    const unsigned candidates = static_cast<unsigned>(all ? masks : masks & plane.movementMask);
    if (candidates == 0)
        return;
    WriteDueSurfaces(n, plane, DueSurfaces(plane, copy.deflections, candidates, all));
}

void WRITER::WriteDueSurfaces(int n, const PLANE_SAMPLE& plane, unsigned due) {
    PLANE_COPIES& copy = copies_[n];
    const std::uint8_t number = Byte(n);
    const std::array<float, 5> limits = SurfaceLimits(plane.limits);
    for (; due != 0; due &= due - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(due));
        const SURFACE_RECORD& surface = kSurfaceRecords[k];
        const float value = plane.deflections[static_cast<std::size_t>(surface.deflection - 1)];
        const int byte = SurfaceByte(value, limits[static_cast<std::size_t>(surface.limit)], surface.factor);
        const std::uint8_t r[4] = {Byte(128 + static_cast<int>(k)), number, Byte(byte), Byte(copy.bytes[k])};
        Write(r);
        copy.bytes[k] = byte;
        copy.deflections[k] = value;
    }
}

void WRITER::WriteHitPoints(int n, const PLANE_SAMPLE& plane, bool all) {
    PLANE_COPIES& copy = copies_[n];
    // Points that are their copies to the bit have not moved.
    if (!all && std::memcmp(plane.hitPoints.data(), copy.hitPoints.data(), sizeof copy.hitPoints) == 0)
        return;
    for (int k = 0; k < 8; ++k) {
        const auto& point = plane.hitPoints[static_cast<std::size_t>(k)];
        auto& old = copy.hitPoints[static_cast<std::size_t>(k)];
        bool changed = false;
        for (int i = 0; i < 3; ++i) changed = changed || std::fabs(point[i] - old[i]) >= 0.00001f;
        if (!((all && !IsZero(point)) || changed))
            continue;
        std::uint8_t r[6] = {Byte(144 + k), Byte(n)};
        if (!IsZero(old)) {
            PutU32(r + 2, HitPointWord(old));
            Write(r);
        }
        PutU32(r + 2, HitPointWord(point));
        Write(r);
        old = point;
    }
}

void WRITER::WriteGearValues(int n, const PLANE_SAMPLE& plane, bool all) {
    PLANE_COPIES& copy = copies_[n];
    const std::uint8_t number = Byte(n);
    const auto& v = plane.gearValues;
    // Values that are their copies to the bit have not changed.
    bool changed = all;
    if (!all && std::memcmp(v.data(), copy.gearValues.data(), sizeof v) != 0)
        for (int i = 0; i < 3; ++i)
            changed = changed || std::fabs(v[i] - copy.gearValues[i]) > GearThreshold(v[i]);
    if (changed) {
        const int q1 = GearCode(v[0]), q2 = GearCode(v[1]), q3 = GearCode(v[2]);
        const auto zero = [](float value) { return std::fabs(value) <= 0.00001f; };
        if (std::abs(q1 - q2) <= 10 && std::abs(q1 - q3) <= 10) {
            std::uint8_t r[4] = {152, number};
            if (zero(copy.gearValues[0])) {
                PutU16(r + 2, 10800);
                Write(r);
            }
            PutU16(r + 2, static_cast<std::uint16_t>(q1));
            Write(r);
        } else {
            std::uint8_t r[8] = {153, number};
            if (zero(copy.gearValues[0]) && zero(copy.gearValues[1]) && zero(copy.gearValues[2])) {
                for (int i = 0; i < 3; ++i) PutU16(r + 2 + 2 * i, 10800);
                Write(r);
            }
            PutU16(r + 2, static_cast<std::uint16_t>(q1));
            PutU16(r + 4, static_cast<std::uint16_t>(q2));
            PutU16(r + 6, static_cast<std::uint16_t>(q3));
            Write(r);
        }
        copy.gearValues = v;
    }
    const auto& m = plane.mounting;
    bool moved = all;
    if (!all && std::memcmp(m.data(), copy.mounting.data(), sizeof m) != 0)
        for (int i = 0; i < 3; ++i) moved = moved || std::fabs(m[i] - copy.mounting[i]) > 0.05f;
    if (moved) {
        if (std::fabs(m[0] - m[1]) < 0.05f && std::fabs(m[0] - m[2]) < 0.05f) {
            const std::uint8_t r[3] = {154, number, MountingByte(m[0])};
            Write(r);
        } else {
            const std::uint8_t r[5] = {155, number, MountingByte(m[0]), MountingByte(m[1]),
                                       MountingByte(m[2])};
            Write(r);
        }
        copy.mounting = m;
    }
}

}  // namespace FILM
