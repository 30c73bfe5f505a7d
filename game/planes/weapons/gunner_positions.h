#pragma once

// The gunner-position records of a plane type's record: each position's
// turret limits, rest direction, skill and eye, read for the type list and
// for the guns a plane builds on them.

#include <cstdint>
#include <string>
#include <vector>

namespace PLANES {

inline constexpr int kMaxGunnerPositions = 10;
inline constexpr int kGunnerRecordsOffset = 544;
inline constexpr int kGunnerRecordSize = 56;
inline constexpr int kGunnerCountOffset = 1104;

// One gunner-position record of a plane type.
struct GUNNER_POSITION {
    bool elevationLimited = false;
    bool traverseLimited = false;
    int skill = 0;
    int count = 0;
    // Elevation and traverse limits (radians): [0] the low one, [1] the high one.
    float elevation[2] = {-1.5707964f, 1.5707964f};
    float traverse[2] = {-3.1415927f, 3.1415927f};
    float rest[3] = {0.0f, 1.0f, 0.0f};  // model axes: along the nose
    std::int32_t data = 0;
    float eye[3] = {};
};

// The position records of a type record of size bytes; false with the
// reason when it lists more than ten or its table runs past the record.
bool ReadGunnerPositions(const unsigned char* record, int size, std::vector<GUNNER_POSITION>& out,
                         std::string& error);

}  // namespace PLANES
