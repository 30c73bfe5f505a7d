/*
 * Turns the bytes of terrain files into plain records and keeps one description per terrain
 * number. Paths come from TerrainFilePath, bytes from ReadWorldFile through a replaceable source,
 * and the decoders then pick fields at fixed offsets. The queries by terrain number read the
 * shared description table, so LoadTerrainDescriptions has to run first. Until then the table
 * holds the struct defaults, whose size exponent of 13 makes TerrainExists answer true for a valid
 * number.
 */
#include "world/terrain_world/world_files.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/read_file_system.h"

namespace TERRAIN_WORLD {

namespace {

// Building the value byte by byte makes the result independent of the host's byte order and of the
// alignment of `at`. Bytes 2C 01 00 00 give 0x12C, which is 300.
std::int32_t Int32At(const std::uint8_t* at) {
    const std::uint32_t v = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                            (static_cast<std::uint32_t>(at[2]) << 16) |
                            (static_cast<std::uint32_t>(at[3]) << 24);
    return static_cast<std::int32_t>(v);
}

float FloatAt(const std::uint8_t* at) {
    const std::int32_t bits = Int32At(at);
    float value;
    // Copies the bit pattern instead of converting the number: bytes 00 00 80 3F become 1.0.
    std::memcpy(&value, &bits, 4);
    return value;
}

VECTOR3 VectorAt(const std::uint8_t* at) {
    return {FloatAt(at), FloatAt(at + 4), FloatAt(at + 8)};
}

// A fixed text field, always ending inside the field.
template <std::size_t N>
void TextAt(char (&out)[N], const std::uint8_t* at) {
    // Reads all N bytes of the field, then gives up the last one to the terminator, so a 32-byte
    // name keeps at most 31 characters.
    std::memcpy(out, at, N);
    out[N - 1] = '\0';
}

bool ReadFromFileSystem(const std::string& path, std::vector<std::uint8_t>& bytes) {
    GAME::RFILE file(path.c_str());
    if (file.IsOpen() == 0)
        return false;
    const int size = file.GetSize();
    // A size of zero or less leaves the vector empty but still answers true, because the file was
    // found.
    bytes.assign(file.Data(), file.Data() + (size > 0 ? size : 0));
    return true;
}

TERRAIN_DESCRIPTION descriptions[kTerrainCount];

}  // namespace

TERRAIN_DESCRIPTION DecodeDescription(const std::uint8_t* bytes, std::size_t size) {
    // A short file is padded with zeros and a long one is cut at 88 bytes. A file of 60 bytes
    // still yields everything up to mapWidth, while mapHeight, baseHeight and the airfield scenes
    // become 0.
    std::uint8_t record[kDescriptionSize] = {};
    std::memcpy(record, bytes, size < sizeof(record) ? size : sizeof(record));
    TERRAIN_DESCRIPTION d;
    TextAt(d.name, record);
    // Bytes 36 to 47 of the record are not decoded.
    d.sizeExponent = Int32At(record + 32);
    d.mapLeft = FloatAt(record + 48);
    d.mapBottom = FloatAt(record + 52);
    d.mapWidth = FloatAt(record + 56);
    d.mapHeight = FloatAt(record + 60);
    d.baseHeight = FloatAt(record + 64);
    for (int i = 0; i < 5; ++i) d.airfieldScenes[i] = Int32At(record + 68 + 4 * i);
    return d;
}

SCENE_TYPE DecodeSceneType(const std::uint8_t* bytes) {
    SCENE_TYPE t;
    TextAt(t.name, bytes);
    t.radius = FloatAt(bytes + 32);
    t.kind = Int32At(bytes + 36);
    t.airfieldType = Int32At(bytes + 40);
    return t;
}

// Values are taken as they stand; CheckAirfieldTypes is what tests them, so it belongs between
// decoding and use.
AIRFIELD_TYPE DecodeAirfieldType(const std::uint8_t* bytes) {
    AIRFIELD_TYPE t;
    t.spotCount = Int32At(bytes);
    t.flags = Int32At(bytes + 4);
    t.spotSpacing = FloatAt(bytes + 8);
    t.rowDepth = FloatAt(bytes + 12);
    return t;
}

namespace {

// The limit applies to the magnitude, so negative measures down to -10000 pass as well.
bool MeasureUsable(float metres) {
    return std::isfinite(metres) && std::fabs(metres) <= kLongestSpotMeasure;
}

// The index in the message counts from zero. The path is joined outside the buffer, so a long path
// is not cut.
[[noreturn]] void RefuseAirfieldType(const std::string& path, std::size_t index, const char* what) {
    char text[160];
    std::snprintf(text, sizeof(text), ": airfield type %zu %s", index, what);
    OXLIN_THROW(WORLD_FILE_ERROR(CORE::STRING((path + text).c_str())));
}

}  // namespace

// Throws at the first bad type and passes an empty table. A count of 4096 is accepted, 4097 is
// refused.
void CheckAirfieldTypes(const std::string& path, const std::vector<AIRFIELD_TYPE>& types) {
    for (std::size_t i = 0; i < types.size(); ++i) {
        const AIRFIELD_TYPE& t = types[i];
        if (t.spotCount < 0 || t.spotCount > kMostParkingSpots) {
            char what[96];
            std::snprintf(what, sizeof(what), "has %d parking spots (0 to %d are possible)",
                          static_cast<int>(t.spotCount), static_cast<int>(kMostParkingSpots));
            RefuseAirfieldType(path, i, what);
        }
        if (!MeasureUsable(t.spotSpacing))
            RefuseAirfieldType(path, i, "has an unusable spot spacing");
        if (!MeasureUsable(t.rowDepth))
            RefuseAirfieldType(path, i, "has an unusable row depth");
    }
}

TRN_OBJECT_TYPE DecodeObjectType(const std::uint8_t* bytes) {
    TRN_OBJECT_TYPE t;
    TextAt(t.name, bytes);
    TextAt(t.model, bytes + 32);
    TextAt(t.destroyedModel, bytes + 96);
    t.value = Int32At(bytes + 160);
    t.armour = Int32At(bytes + 164);
    t.strength = Int32At(bytes + 168);
    t.repairRate = Int32At(bytes + 172);
    t.radarRange = Int32At(bytes + 176);
    t.antiAircraft = Int32At(bytes + 180);
    t.production = Int32At(bytes + 184);
    t.objectClass = bytes[188];
    return t;
}

SCENE_INSTANCE DecodeSceneInstance(const std::uint8_t* bytes) {
    SCENE_INSTANCE s;
    s.type = Int32At(bytes);
    s.campCode = Int32At(bytes + 4);
    s.centre = VectorAt(bytes + 8);
    s.producerRadius = FloatAt(bytes + 20);
    return s;
}

TRN_OBJECT_RECORD DecodeObjectRecord(const std::uint8_t* bytes) {
    TRN_OBJECT_RECORD r;
    r.type = Int32At(bytes);
    r.scene = Int32At(bytes + 4);
    r.position = VectorAt(bytes + 8);
    r.forward = VectorAt(bytes + 20);
    r.up = VectorAt(bytes + 32);
    return r;
}

// Returns a reference so that a caller can assign another source, which later reads then use.
WORLD_FILE_SOURCE& WorldFileSource() {
    static WORLD_FILE_SOURCE source = &ReadFromFileSystem;
    return source;
}

std::vector<std::uint8_t> ReadWorldFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // The empty path of an invalid terrain number never reaches the source, and an empty function
    // is tested first because calling it would throw. Clearing drops whatever a failing source had
    // already written.
    if (path.empty() || !WorldFileSource() || !WorldFileSource()(path, bytes))
        bytes.clear();
    return bytes;
}

std::string TerrainFilePath(int terrain, const char* name) {
    if (terrain < 1 || terrain > kTerrainCount)
        return {};
    char folder[16];
    std::snprintf(folder, sizeof(folder), "Trn%02i\\", terrain);
    return std::string(folder) + name;
}

TERRAIN_DESCRIPTION* TerrainDescriptions() {
    return descriptions;
}

void LoadTerrainDescriptions() {
    for (int terrain = 1; terrain <= kTerrainCount; ++terrain) {
        const std::vector<std::uint8_t> bytes = ReadWorldFile(TerrainFilePath(terrain, "TrnDescr.dat"));
        // An empty vector may have a null data pointer, which memcpy must not get even for zero
        // bytes, so a real byte stands in with size 0.
        const std::uint8_t zero = 0;
        descriptions[terrain - 1] = DecodeDescription(bytes.empty() ? &zero : bytes.data(), bytes.size());
    }
}

const TERRAIN_DESCRIPTION* FindTerrainDescription(int terrain) {
    return terrain >= 1 && terrain <= kTerrainCount ? &descriptions[terrain - 1] : nullptr;
}

// Reads the file on each call and counts whole records without looking at their types, so runways
// are included: 100 bytes make 2 records of 44.
int CountGroundObjects(int terrain) {
    return static_cast<int>(ReadWorldFile(TerrainFilePath(terrain, "table.goi")).size() /
                            TRN_OBJECT_RECORD::kSize);
}

// Scene counts {2, 0, 1, 0, 0} set bits 0 and 2, giving 5; an unknown terrain gives 0.
int GetTerrainCampMask(int terrain) {
    const TERRAIN_DESCRIPTION* d = FindTerrainDescription(terrain);
    int mask = 0;
    for (int camp = 0; d != nullptr && camp < 5; ++camp)
        if (d->airfieldScenes[camp] != 0)
            mask |= 1 << camp;
    return mask;
}

int GetTerrainAirfieldSceneCount(int terrain) {
    const TERRAIN_DESCRIPTION* d = FindTerrainDescription(terrain);
    std::uint32_t sum = 0;  // wraps rather than overflows on a foreign file
    for (int camp = 0; d != nullptr && camp < 5; ++camp)
        sum += static_cast<std::uint32_t>(d->airfieldScenes[camp]);
    return static_cast<int>(sum);
}

bool TerrainExists(int terrain) {
    const TERRAIN_DESCRIPTION* d = FindTerrainDescription(terrain);
    return d != nullptr && d->sizeExponent > 0;
}

}  // namespace TERRAIN_WORLD
