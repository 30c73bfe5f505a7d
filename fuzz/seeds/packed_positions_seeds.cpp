// Seeds of the packed formats: one record of each, packed by the game's own
// packers, each padded to the longest record.

#include <cstdint>
#include <string>

#include "seeds.h"
#include "services/packed_positions.h"

namespace SEEDS {

namespace {

std::string Record(const std::uint8_t* bytes, int size) {
    std::string record(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    record.resize(GAME::ORIENTATION_SIZE, '\0');
    return record;
}

}  // namespace

void WritePackedPositionSeeds() {
    std::uint8_t out[GAME::ORIENTATION_SIZE];
    const float position[3] = {1234.5f, -987.25f, 300.0f};
    GAME::PackPositionFine(out, position);
    Save("packed_positions", "fine", Record(out, GAME::POSITION_FINE_SIZE));
    GAME::PackPositionCoarse(out, position);
    Save("packed_positions", "coarse", Record(out, GAME::POSITION_COARSE_SIZE));
    const float direction[3] = {-0.48f, 0.6f, -0.64f};
    GAME::PackDirection(out, direction);
    Save("packed_positions", "direction", Record(out, GAME::DIRECTION_SIZE));
    const float second[3] = {0.8f, 0.0f, -0.6f};
    GAME::PackOrientation(out, direction, second);
    Save("packed_positions", "orientation", Record(out, GAME::ORIENTATION_SIZE));
}

}  // namespace SEEDS
