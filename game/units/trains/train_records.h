#pragma once

// The network records of a train, spoken by its first car. The creation
// record (74 bytes): byte 0 the kind 4 with the side in bits 4-6, byte 1 the
// first car's object number, byte 2 the mode with the backward flag in bit 2,
// byte 3 the line, 4-5 the point, 6-9 the offset, then up to 32 16-bit
// entries of the cars behind it (object number, count), consecutive cars of
// a type folded. The state record (21 bytes): the first car's packed
// position, side, mode and backward flag, speed x 512, line, point, offset
// and the dead mask. Readers check every field before it is used: a train
// holds at most 32 cars, a side is 0..4, and a state must lie on the map.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "units/roads/road_map.h"

namespace AI {

class TRAIN;

inline constexpr std::size_t kTrainCreationBytes = 74;
inline constexpr std::size_t kTrainStateBytes = 21;
inline constexpr int kTrainCreationEntries = 32;

struct TRAIN_CREATION {
    int side = 0;
    int firstObject = 0;
    int mode = 0;
    ROADPOS position;
    // (object number, count) of the cars behind the first, in order.
    std::vector<std::pair<int, int>> entries;
};

std::array<std::uint8_t, kTrainCreationBytes> WriteTrainCreation(const TRAIN& train);
// False, with the reason, for a short record, a side above 4, or more than 32 cars.
bool ReadTrainCreation(const std::uint8_t* data, std::size_t size, TRAIN_CREATION* out, std::string* error);

struct TRAIN_STATE {
    int side = 0;
    int mode = 0;
    float speed = 0.0f;
    ROADPOS position;
    std::uint32_t deadMask = 0;
};

std::array<std::uint8_t, kTrainStateBytes> WriteTrainState(const TRAIN& train);
// False for a short record, a side above 4, or a position that does not lie
// on the map (line, point or offset outside it).
bool ReadTrainState(const std::uint8_t* data, std::size_t size, const ROADMAP& map, TRAIN_STATE* out);
// Applies a checked state to a replica: side, speed and mode, the cars along
// the line behind the first, dead cars killed (quietly while inactive) and
// living ones repaired; the train is activated.
void ApplyTrainState(TRAIN& train, const TRAIN_STATE& state);

}  // namespace AI
