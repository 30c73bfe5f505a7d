// Seeds of the packed formats: one record of each, packed by the game's own
// packers, each padded to the longest record; and the object data of both kinds.

#include <cstdint>
#include <string>
#include <vector>

#include "base/object_data.h"
#include "base/packed_positions.h"
#include "seeds.h"

namespace SEEDS {

namespace {

// Copies size bytes and fills the rest with zeros up to ORIENTATION_SIZE. A larger size would be
// cut by the resize, so this constant must stay the longest.
std::string Record(const std::uint8_t* bytes, int size) {
    std::string record(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    record.resize(GAME::ORIENTATION_SIZE, '\0');
    return record;
}

}  // namespace

void WritePackedPositionSeeds() {
    // One buffer serves all four packers. Each result is saved before the next call overwrites it,
    // and Record takes just the given size, so bytes left from an earlier record stay out of the
    // file.
    std::uint8_t out[GAME::ORIENTATION_SIZE];
    const float position[3] = {1234.5f, -987.25f, 300.0f};
    GAME::PackPositionFine(out, position);
    Save("packed_positions", "fine", Record(out, GAME::POSITION_FINE_SIZE));
    GAME::PackPositionCoarse(out, position);
    Save("packed_positions", "coarse", Record(out, GAME::POSITION_COARSE_SIZE));
    const float direction[3] = {-0.48f, 0.6f, -0.64f};
    GAME::PackDirection(out, direction);
    Save("packed_positions", "direction", Record(out, GAME::DIRECTION_SIZE));
    // Both vectors have length 1 and are at right angles: -0.384 + 0 + 0.384 = 0. Keep that when
    // changing either.
    const float second[3] = {0.8f, 0.0f, -0.6f};
    GAME::PackOrientation(out, direction, second);
    Save("packed_positions", "orientation", Record(out, GAME::ORIENTATION_SIZE));

    const GAME::HIT_MARK mark{{0.5f, -1.0f, 2.0f}, {0.6f, 0.8f, 0.0f}, 1.5f};
    const std::vector<std::uint8_t> marks = GAME::EncodeHitMarks({mark, mark});
    // The leading byte tells the two kinds apart: 0 before hit marks, 1 before smoke points.
    Save("object_data", "hit_marks", std::string(1, '\0') + std::string(marks.begin(), marks.end()));
    GAME::PACKED_SMOKE_INFO smoke;
    smoke.kind = 2;
    const std::vector<std::uint8_t> points = GAME::EncodeSmokePoints({smoke, {}, smoke});
    Save("object_data", "smoke", std::string(1, '\1') + std::string(points.begin(), points.end()));
}

}  // namespace SEEDS
