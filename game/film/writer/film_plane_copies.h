#pragma once

// The film writer's copies of what it last wrote of each recorded plane.
// Only the writer's sources include it.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "film/writer/film_writer.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace FILM {

// The held values are compared as one block of bytes: the sample's layout
// must keep them together, without gaps, the engines last.
static_assert(std::is_standard_layout_v<PLANE_SAMPLE>);
static_assert(offsetof(PLANE_SAMPLE, statusCode) ==
                  offsetof(PLANE_SAMPLE, mounting) + sizeof(PLANE_SAMPLE::mounting),
              "the status values follow the late values directly");
static_assert(offsetof(PLANE_SAMPLE, engines) + sizeof(PLANE_SAMPLE::engines) == sizeof(PLANE_SAMPLE),
              "the engines come last");

// The late values (from values140 up to the mounting) and the status values
// after them (up to the last engine in use) of a plane's sample as the
// writer last looked at them: while neither changed, one compare tells.
struct HELD_VALUES {
    static constexpr std::size_t kLate =
        offsetof(PLANE_SAMPLE, statusCode) - offsetof(PLANE_SAMPLE, values140);
    static constexpr std::size_t kCapacity =
        offsetof(PLANE_SAMPLE, engines) + sizeof(PLANE_SAMPLE::engines) - offsetof(PLANE_SAMPLE, values140);
    static constexpr unsigned kLateChanged = 1, kStatusChanged = 2;
    std::uint32_t size = 0;  // 0: nothing kept
    bool ticked = false;     // the status values kept on a tick frame
    std::array<std::uint8_t, kCapacity> bytes{};

    // Which of the two changed since they were kept (the status values also
    // when kept off a tick frame and this is one); then the sample's are kept.
    unsigned Changed(const PLANE_SAMPLE& plane, bool tick) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(&plane.values140);
        const auto* end = reinterpret_cast<const std::uint8_t*>(
            plane.engines.data() + (plane.engineCount < 0   ? 0
                                    : plane.engineCount > 4 ? 4
                                                            : plane.engineCount));
        const auto length = static_cast<std::size_t>(end - from);
        const bool tickSeen = ticked || !tick;
        if (length == size && tickSeen && std::memcmp(bytes.data(), from, length) == 0)
            return 0;
        unsigned changed = 0;
        if (size == 0 || std::memcmp(bytes.data(), from, kLate) != 0)
            changed |= kLateChanged;
        if (length != size || !tickSeen ||
            std::memcmp(bytes.data() + kLate, from + kLate, length - kLate) != 0) {
            changed |= kStatusChanged;
            ticked = tick;
        }
        size = static_cast<std::uint32_t>(length);
        std::memcpy(bytes.data(), from, length);
        return changed;
    }
};

struct WRITER::PLANE_COPIES {
    std::array<int, 3> velocity{-2, -2, -2};
    std::uint32_t lastStep = 0;
    // On a floating airfield's deck in the film (from record 121 to 122):
    // the place and axes in the deck's frame last written (zero from the
    // taking onto the deck).
    bool onDeck = false;
    std::array<float, 3> deckPlace{}, deckForward{}, deckUp{};
    int status = -1;
    bool statusFlag = false;
    int second = -1;
    std::int64_t stateBits = -1;
    int lever = 0xFF;
    int health = -1;
    int flag104 = 0;
    std::array<int, 3> gear{-1, -1, -1};
    int flaps = -1;
    int value108 = 0;
    std::array<std::array<int, 5>, 4> engines{
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}}};
    int value114 = 0xFF;
    int partBits = 0xFFFF;
    int state116 = 0xFF;
    std::int64_t bays = -1;
    int hidden = 1;
    std::int64_t value126 = -1;
    std::array<int, 3> inputs{-1, -1, -1};
    std::array<int, 2> values140{-1, -1};
    int value142 = 0xFF;
    int value143 = 0xFF;
    // Control surfaces, hit points and undercarriage values; the deflection
    // copies start at the type's extremes on the first state.
    bool surfacesSet = false;
    int masks = 0xFFFF;
    std::array<float, 9> deflections{};
    std::array<int, 9> bytes{};
    std::array<std::array<float, 3>, 8> hitPoints{};
    std::array<float, 3> gearValues{};
    std::array<float, 3> mounting{};
    // Each value of the state records is written only when it leaves its
    // copy, and a write brings the copy to it: while the values behind the
    // records before the inputs (the status values) or after the control
    // surfaces (the late values) stay the same to the byte, none of their
    // records is due. The surfaces, moving in flight, are looked at each frame.
    HELD_VALUES held;
};

// Which of the nine surfaces are due (bit k for record 128 + k): a candidate
// whose limit is usable (not zero; above zero for the ranges D and E) and,
// but for all, that moved past its threshold from its copy. Found for all
// nine at once, without a branch on the values (they move nearly every
// frame in flight, a little more or less than the threshold). The copies
// are the deflections last written, in record order.
inline unsigned DueSurfaces(const PLANE_SAMPLE& plane, const std::array<float, 9>& copies,
                            unsigned candidates, bool all) {
#if defined(__x86_64__) || defined(_M_X64)
    // Surfaces 0-7 in two vectors of four in record order (surface k takes
    // deflection 1, 2, 4, 3, 5, 6, 7, 8), the ninth on its own.
    const float* d = plane.deflections.data();
    const float* c = copies.data();
    const __m128 low = _mm_shuffle_ps(_mm_loadu_ps(d), _mm_loadu_ps(d), _MM_SHUFFLE(2, 3, 1, 0));
    const __m128 high = _mm_loadu_ps(d + 4);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 threshold = _mm_set1_ps(0.01f);
    const auto moved4 = [&](__m128 value, const float* old) {
        const __m128 change = _mm_and_ps(_mm_sub_ps(value, _mm_loadu_ps(old)), magnitude);
        return static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(change, threshold)));
    };
    const unsigned moved = moved4(low, c) | moved4(high, c + 4) << 4 |
                           static_cast<unsigned>(std::fabs(d[8] - c[8]) >= 0.00001f) << 8;
    // Limits A, A, C, C and B, B, B, D; a not-a-number counts as not zero
    // (the compare unordered or unequal), never as above zero.
    const PLANE_LIMITS& l = plane.limits;
    const __m128 zero = _mm_setzero_ps();
    const __m128 limitsHigh = _mm_setr_ps(l.limitB, l.limitB, l.limitB, l.rangeD);
    const unsigned usable =
        static_cast<unsigned>(
            _mm_movemask_ps(_mm_cmpneq_ps(_mm_setr_ps(l.limitA, l.limitA, l.limitC, l.limitC), zero))) |
        (static_cast<unsigned>(_mm_movemask_ps(_mm_cmpneq_ps(limitsHigh, zero))) & 7u) << 4 |
        (static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(limitsHigh, zero))) & 8u) << 4 |
        static_cast<unsigned>(l.rangeE > 0.0f) << 8;
    // The mask bits in record order: records 130 and 131 take bits 3 and 2.
    const unsigned wanted = (candidates & ~0xCu) | (candidates & 8u) >> 1 | (candidates & 4u) << 1;
    return wanted & usable & (all ? 0x1FFu : moved);
#else
    const std::array<float, 5> limits = SurfaceLimits(plane.limits);
    unsigned due = 0;
    for (std::size_t k = 0; k < kSurfaceRecords.size(); ++k) {
        const SURFACE_RECORD& surface = kSurfaceRecords[k];
        const float value = plane.deflections[static_cast<std::size_t>(surface.deflection - 1)];
        const float limit = limits[static_cast<std::size_t>(surface.limit)];
        const bool usable = surface.limit >= 3 ? limit > 0.0f : limit != 0.0f;
        const float change = std::fabs(value - copies[k]);
        const bool moved = k == 8 ? change >= 0.00001f : change > 0.01f;
        const bool wanted = ((candidates & surface.bit) != 0) & usable & (all | moved);
        due |= static_cast<unsigned>(wanted) << k;
    }
    return due;
#endif
}

}  // namespace FILM
