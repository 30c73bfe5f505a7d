/*
 * Turns the terrain world's records into byte strings, field by field, so that neither the
 * compiler's structure padding nor the machine's byte order reaches the output. The encoders build
 * on a few small helpers that append to one string, and the order of those calls is the file
 * layout.
 */
#include "world/terrain_world/world_file_writer.h"

#include <cstdint>
#include <cstring>

namespace TERRAIN_WORLD {

namespace {

// Low byte first: 0x12345678 becomes 78 56 34 12, and -2 becomes FE FF FF FF. The shifts work on
// the unsigned copy, so the sign plays no part.
void Put32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& out, float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    Put32(out, bits);
}

void PutVector(std::string& out, const VECTOR3& v) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

// Writes the whole array, including whatever follows the terminating zero, so the field has the
// same width for every text.
template <std::size_t N>
void PutText(std::string& out, const char (&text)[N]) {
    out.append(text, N);
}

}  // namespace

std::string EncodeDescription(const TERRAIN_DESCRIPTION& d) {
    std::string out;
    PutText(out, d.name);
    Put32(out, d.sizeExponent);
    // Twelve zero bytes keep the fields after them at their offsets.
    out.append(12, '\0');
    PutFloat(out, d.mapLeft);
    PutFloat(out, d.mapBottom);
    PutFloat(out, d.mapWidth);
    PutFloat(out, d.mapHeight);
    PutFloat(out, d.baseHeight);
    for (std::int32_t count : d.airfieldScenes) Put32(out, count);
    return out;
}

std::string EncodeSceneType(const SCENE_TYPE& t) {
    std::string out;
    PutText(out, t.name);
    PutFloat(out, t.radius);
    Put32(out, t.kind);
    Put32(out, t.airfieldType);
    // A closing zero word that takes nothing from the record.
    Put32(out, 0);
    return out;
}

std::string EncodeAirfieldType(const AIRFIELD_TYPE& t) {
    std::string out;
    Put32(out, t.spotCount);
    Put32(out, t.flags);
    PutFloat(out, t.spotSpacing);
    PutFloat(out, t.rowDepth);
    return out;
}

std::string EncodeObjectType(const TRN_OBJECT_TYPE& t) {
    std::string out;
    PutText(out, t.name);
    PutText(out, t.model);
    PutText(out, t.destroyedModel);
    // The order in this list is the order in the file.
    for (std::int32_t v :
         {t.value, t.armour, t.strength, t.repairRate, t.radarRange, t.antiAircraft, t.production})
        Put32(out, v);
    // The class takes one byte and three zeros fill its word, so only its low eight bits are kept.
    out += static_cast<char>(t.objectClass);
    out.append(3, '\0');
    return out;
}

std::string EncodeSceneInstance(const SCENE_INSTANCE& s) {
    std::string out;
    Put32(out, s.type);
    Put32(out, s.campCode);
    PutVector(out, s.centre);
    PutFloat(out, s.producerRadius);
    return out;
}

// Two words and three vectors, 2 * 4 + 3 * 12 = 44 bytes.
std::string EncodeObjectRecord(const TRN_OBJECT_RECORD& r) {
    std::string out;
    Put32(out, r.type);
    Put32(out, r.scene);
    PutVector(out, r.position);
    PutVector(out, r.forward);
    PutVector(out, r.up);
    return out;
}

}  // namespace TERRAIN_WORLD
