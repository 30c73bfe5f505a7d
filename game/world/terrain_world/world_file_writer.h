/*
 * Builds each record by appending its fields to a string through the helpers in WRITER_DETAIL, and
 * EncodeTable joins such records into a table. No encoder writes a length, a count or a field
 * name, so a reader has to know the sizes and the order. Changing, adding or moving one append
 * therefore shifts everything behind it.
 */
#pragma once

// Writes the files of a terrain world in the layouts the loader reads: for
// the tests, the fuzz seeds and the data tool. Little-endian throughout.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "world/terrain_world/world_files.h"

namespace TERRAIN_WORLD {

namespace WRITER_DETAIL {

// Going through the unsigned type makes the shifts well defined for negative values. The value 1
// is written as 01 00 00 00.
inline void Put32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Copies the bit pattern instead of converting the number: 1.0 is 0x3F800000 and is written as 00
// 00 80 3F, where a conversion would store the integer 1.
inline void PutFloat(std::string& out, float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    WRITER_DETAIL::Put32(out, bits);
}

inline void PutVector(std::string& out, const VECTOR3& v) {
    WRITER_DETAIL::PutFloat(out, v.x);
    WRITER_DETAIL::PutFloat(out, v.y);
    WRITER_DETAIL::PutFloat(out, v.z);
}

// N is taken from the array's type, so resizing a text field in its structure changes the record's
// size in the file as well.
template <std::size_t N>
void PutText(std::string& out, const char (&text)[N]) {
    out.append(text, N);
}

}  // namespace WRITER_DETAIL

inline std::string EncodeDescription(const TERRAIN_DESCRIPTION& d) {
    std::string out;
    WRITER_DETAIL::PutText(out, d.name);
    WRITER_DETAIL::Put32(out, d.sizeExponent);
    // These bytes are zero whatever the description holds, so nothing of them survives reading a
    // file and writing it again.
    out.append(12, '\0');
    WRITER_DETAIL::PutFloat(out, d.mapLeft);
    WRITER_DETAIL::PutFloat(out, d.mapBottom);
    WRITER_DETAIL::PutFloat(out, d.mapWidth);
    WRITER_DETAIL::PutFloat(out, d.mapHeight);
    WRITER_DETAIL::PutFloat(out, d.baseHeight);
    // One word per element, with no count before them; their number is fixed by the structure.
    for (std::int32_t count : d.airfieldScenes) WRITER_DETAIL::Put32(out, count);
    return out;
}

inline std::string EncodeSceneType(const SCENE_TYPE& t) {
    std::string out;
    WRITER_DETAIL::PutText(out, t.name);
    WRITER_DETAIL::PutFloat(out, t.radius);
    WRITER_DETAIL::Put32(out, t.kind);
    WRITER_DETAIL::Put32(out, t.airfieldType);
    // Part of the record's size: after the name come four words, 16 bytes, and this is the last.
    WRITER_DETAIL::Put32(out, 0);
    return out;
}

// Four words, 16 bytes in all, two integers and then two floats.
inline std::string EncodeAirfieldType(const AIRFIELD_TYPE& t) {
    std::string out;
    WRITER_DETAIL::Put32(out, t.spotCount);
    WRITER_DETAIL::Put32(out, t.flags);
    WRITER_DETAIL::PutFloat(out, t.spotSpacing);
    WRITER_DETAIL::PutFloat(out, t.rowDepth);
    return out;
}

inline std::string EncodeObjectType(const TRN_OBJECT_TYPE& t) {
    std::string out;
    WRITER_DETAIL::PutText(out, t.name);
    WRITER_DETAIL::PutText(out, t.model);
    WRITER_DETAIL::PutText(out, t.destroyedModel);
    // Seven words in exactly this order; a swap would still compile and give a record of the right
    // size with the wrong meaning.
    for (std::int32_t v :
         {t.value, t.armour, t.strength, t.repairRate, t.radarRange, t.antiAircraft, t.production})
        WRITER_DETAIL::Put32(out, v);
    out += static_cast<char>(t.objectClass);
    // With the class byte before them these make a full word, so the record grows by 32 bytes
    // after its three texts.
    out.append(3, '\0');
    return out;
}

// The vector counts as three words, which makes 4 + 4 + 12 + 4 = 24 bytes.
inline std::string EncodeSceneInstance(const SCENE_INSTANCE& s) {
    std::string out;
    WRITER_DETAIL::Put32(out, s.type);
    WRITER_DETAIL::Put32(out, s.campCode);
    WRITER_DETAIL::PutVector(out, s.centre);
    WRITER_DETAIL::PutFloat(out, s.producerRadius);
    return out;
}

// The three vectors are told apart only by their place: position, forward, up.
inline std::string EncodeObjectRecord(const TRN_OBJECT_RECORD& r) {
    std::string out;
    WRITER_DETAIL::Put32(out, r.type);
    WRITER_DETAIL::Put32(out, r.scene);
    WRITER_DETAIL::PutVector(out, r.position);
    WRITER_DETAIL::PutVector(out, r.forward);
    WRITER_DETAIL::PutVector(out, r.up);
    return out;
}

// A whole table: the records one after the other.
template <class RECORD>
std::string EncodeTable(const std::vector<RECORD>& records, std::string (*encode)(const RECORD&)) {
    // An empty list gives an empty string. Nothing separates the records, so three scene instances
    // of 24 bytes make 72 bytes, and a record's place in the list is its index in the table.
    std::string out;
    for (const RECORD& r : records) out += encode(r);
    return out;
}

}  // namespace TERRAIN_WORLD
