#pragma once

// The film writer's copies of what it last wrote of each recorded plane.
// Only the writer's sources include it.

#include <array>
#include <cstdint>

#include "film/film_writer.h"

namespace FILM {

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
};

}  // namespace FILM
