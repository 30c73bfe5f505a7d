#pragma once

// A plane type record holding only its gunner position records: each
// position's gun number, elevating part, traversing ring and first muzzle
// ids, its rest direction and its gunner's eye.

#include <cstring>
#include <vector>

#include "planes/weapons/plane_gunners.h"

namespace SORTIE_TEST {

struct GUNNER {
    unsigned char gun, elevating, traversing, muzzle;
    float rest[3] = {0.0f, 1.0f, 0.0f};
    float eye[3] = {};
};

inline std::vector<unsigned char> TypeRecord(const std::vector<GUNNER>& gunners) {
    std::vector<unsigned char> record(PLANES::kGunnerCountOffset + 1, 0);
    record[PLANES::kGunnerCountOffset] = static_cast<unsigned char>(gunners.size());
    for (std::size_t g = 0; g < gunners.size() && g < PLANES::kMaxGunnerPositions; ++g) {
        unsigned char* d = record.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * g;
        d[0] = gunners[g].gun, d[1] = gunners[g].elevating, d[2] = gunners[g].traversing,
        d[3] = gunners[g].muzzle;
        std::memcpy(d + 24, gunners[g].rest, sizeof gunners[g].rest);
        std::memcpy(d + 40, gunners[g].eye, sizeof gunners[g].eye);
    }
    return record;
}

}  // namespace SORTIE_TEST
