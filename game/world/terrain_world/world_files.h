#pragma once

// The files of a terrain world in folder "Trn%02i\" (terrain numbers 1 to
// 40): the description "TrnDescr.dat", the five tables ("table.gst" scene
// types, "table.gat" airfield types, "table.got" ground-object types,
// "table.gsi" scenes, "table.goi" placed ground objects) and the surface
// type map "TypeMap.sft". Every record is decoded from little-endian bytes;
// a table holds as many records as whole records fit in its file, and a
// missing file is an empty table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/maths/vector.h"
#include "core/runtime/exception.h"

namespace TERRAIN_WORLD {

inline constexpr int kTerrainCount = 40;
inline constexpr int kDescriptionSize = 88;

struct TERRAIN_DESCRIPTION {
    char name[32] = {};
    std::int32_t sizeExponent = 13;
    float mapLeft = 0, mapBottom = 0, mapWidth = 1, mapHeight = 1;
    float baseHeight = 0;
    std::int32_t airfieldScenes[5] = {};  // per camp 0..4
};

struct SCENE_TYPE {
    static constexpr int kSize = 48;
    char name[32] = {};
    float radius = 0;
    std::int32_t kind = 0;
    std::int32_t airfieldType = -1;  // index into the airfield types, -1 none
};

struct AIRFIELD_TYPE {
    static constexpr int kSize = 16;
    std::int32_t spotCount = 0;
    std::int32_t flags = 0;
    float spotSpacing = 0;
    float rowDepth = 0;
};

// A runway of the longest kind parks a few hundred planes; a count beyond
// this is a damaged or hostile file, refused before anything is allocated.
inline constexpr std::int32_t kMostParkingSpots = 4096;
// Spot spacings and row depths are metres along and across a runway.
inline constexpr float kLongestSpotMeasure = 10000.0f;

// A world file whose contents cannot be used; the text names the file.
OXLIN_EXCEPTION_CLASS(WORLD_FILE_ERROR, CORE::IOException);

// Refuses (WORLD_FILE_ERROR naming `path`) an airfield type whose spot count
// is negative or beyond kMostParkingSpots, or whose measures are not finite
// numbers within kLongestSpotMeasure.
void CheckAirfieldTypes(const std::string& path, const std::vector<AIRFIELD_TYPE>& types);

struct TRN_OBJECT_TYPE {
    static constexpr int kSize = 192;
    char name[32] = {};
    char model[64] = {};
    char destroyedModel[64] = {};
    std::int32_t value = 0;  // negative: a runway
    std::int32_t armour = 0, strength = 0, repairRate = 0;
    std::int32_t radarRange = 0, antiAircraft = 0, production = -1;
    std::uint8_t objectClass = 0;
};

struct SCENE_INSTANCE {
    static constexpr int kSize = 24;
    std::int32_t type = 0;  // index into the scene types
    std::int32_t campCode = 0;
    VECTOR3 centre{0, 0, 0};
    float producerRadius = 0;
};

struct TRN_OBJECT_RECORD {
    static constexpr int kSize = 44;
    std::int32_t type = 0;    // index into the object types
    std::int32_t scene = -1;  // index into the scenes, -1 none
    VECTOR3 position{0, 0, 0};
    VECTOR3 forward{0, 1, 0};
    VECTOR3 up{0, 0, 1};
};

// Decoders of one record from at least kSize bytes.
TERRAIN_DESCRIPTION DecodeDescription(const std::uint8_t* bytes, std::size_t size);
SCENE_TYPE DecodeSceneType(const std::uint8_t* bytes);
AIRFIELD_TYPE DecodeAirfieldType(const std::uint8_t* bytes);
TRN_OBJECT_TYPE DecodeObjectType(const std::uint8_t* bytes);
SCENE_INSTANCE DecodeSceneInstance(const std::uint8_t* bytes);
TRN_OBJECT_RECORD DecodeObjectRecord(const std::uint8_t* bytes);

// Every whole record of the bytes (a partial last record is left out).
template <class RECORD, RECORD (*Decode)(const std::uint8_t*)>
std::vector<RECORD> DecodeTable(const std::vector<std::uint8_t>& bytes) {
    std::vector<RECORD> records(bytes.size() / RECORD::kSize);
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = Decode(bytes.data() + i * RECORD::kSize);
    return records;
}

// Where the world's files come from: the read file system unless replaced
// (tests, fuzzing). Answers false for a missing file.
using WORLD_FILE_SOURCE = std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes)>;
WORLD_FILE_SOURCE& WorldFileSource();
// Reads through the source; an empty vector for a missing file.
std::vector<std::uint8_t> ReadWorldFile(const std::string& path);

// "Trn%02i\" + name, for terrain numbers 1 to 40; empty for any other.
std::string TerrainFilePath(int terrain, const char* name);

// The description table, one record per terrain number (index terrain - 1).
TERRAIN_DESCRIPTION* TerrainDescriptions();
// Clears the table, then reads every terrain's description; a missing
// file leaves an all-zero record.
void LoadTerrainDescriptions();
// Null outside 1 .. 40.
const TERRAIN_DESCRIPTION* FindTerrainDescription(int terrain);
// Records of the terrain's "table.goi" (0 when missing or out of range).
int CountGroundObjects(int terrain);
// Bit i for each camp 0..4 with airfield scenes.
int GetTerrainCampMask(int terrain);
int GetTerrainAirfieldSceneCount(int terrain);
// A terrain exists when its description names a world (size exponent > 0).
bool TerrainExists(int terrain);

}  // namespace TERRAIN_WORLD
