#pragma once

// The film writer's copies of what it last wrote of each recorded plane.
// Only the writer's sources include it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "film/writer/film_writer.h"

namespace FILM {

// A stretch of at most capacity bytes of a plane's sample as the writer
// last looked at it whole.
template <std::size_t kCapacity>
struct SAMPLE_MEMO {
    std::uint32_t size = 0;  // 0: nothing kept
    bool ticked = false;     // kept on a tick frame
    std::array<std::uint8_t, kCapacity> bytes{};

    // True when the sample's bytes from first up to end are those kept (on
    // a tick frame: kept on one); otherwise they are kept and false.
    bool Unchanged(const void* first, const void* end, bool tick) {
        const auto* from = static_cast<const std::uint8_t*>(first);
        const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - from);
        if (length == size && (ticked || !tick) && std::memcmp(bytes.data(), from, length) == 0)
            return true;
        size = length <= kCapacity ? static_cast<std::uint32_t>(length) : 0;
        std::memcpy(bytes.data(), from, size);
        ticked = tick;
        return false;
    }
};

struct WRITER::PLANE_COPIES {
    std::array<int, 3> velocity{-2, -2, -2};
    std::uint32_t lastStep = 0;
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
    SAMPLE_MEMO<offsetof(PLANE_SAMPLE, inputs) - offsetof(PLANE_SAMPLE, statusCode)> statusValues;
    SAMPLE_MEMO<offsetof(PLANE_SAMPLE, mounting) + sizeof(PLANE_SAMPLE::mounting) -
                offsetof(PLANE_SAMPLE, values140)>
        lateValues;
};

}  // namespace FILM
