#pragma once

// Writes the files of a terrain world in the layouts the loader reads: for
// the tests, the fuzz seeds and the data tool. Little-endian throughout.

#include <string>

#include "world/terrain_world/world_files.h"

namespace TERRAIN_WORLD {

std::string EncodeDescription(const TERRAIN_DESCRIPTION& d);
std::string EncodeSceneType(const SCENE_TYPE& t);
std::string EncodeAirfieldType(const AIRFIELD_TYPE& t);
std::string EncodeObjectType(const TRN_OBJECT_TYPE& t);
std::string EncodeSceneInstance(const SCENE_INSTANCE& s);
std::string EncodeObjectRecord(const TRN_OBJECT_RECORD& r);

// A whole table: the records one after the other.
template <class RECORD>
std::string EncodeTable(const std::vector<RECORD>& records, std::string (*encode)(const RECORD&)) {
    std::string out;
    for (const RECORD& r : records) out += encode(r);
    return out;
}

}  // namespace TERRAIN_WORLD
