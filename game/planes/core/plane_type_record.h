#pragma once

// The fixed record of a plane type (a ".pli" file, unscrambled): the fields
// the type list reads and the names that follow the record, as views into
// the record's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PLANES {

inline constexpr int kRecordStrings = 1112;  // where string 0 starts
inline constexpr int kListIndexOffset = 8;

struct PLANE_TYPE_RECORD {
    std::int32_t typeId = 0;
    std::int32_t country = 0;
    std::uint16_t flags = 0;
    std::int16_t networkCode = 0;
    std::int16_t cost = 0;
    std::int16_t orderKey = 0;
    const char* modelName = nullptr;
    const char* displayName = nullptr;
    const char* shortName = nullptr;
    const char* secondModelName = nullptr;
    const char* extraName = nullptr;   // string 4, the cockpit description; null when absent
    const char* shadowName = nullptr;  // string 5, null when absent
};

// Reads the record of size bytes. The names point into data, which must
// outlive the record. False with the refused field named in error when the
// record is shorter than its fields, a string runs past its end or is not
// terminated where its length says, or a file name is not a relative name
// inside the data tree.
bool ReadPlaneTypeRecord(const unsigned char* data, int size, PLANE_TYPE_RECORD& record, std::string& error);

// Places in the whole type record the draw controllers read: the suspension
// scale (a float) and the deep-gear animations switch (a byte).
inline constexpr std::size_t kTypeRecordSuspensionScale = 540;
inline constexpr std::size_t kTypeRecordDeepGearAnimations = 1105;
// The record's float at the offset; 0 past its end or when not finite.
float TypeRecordFloat(const std::vector<unsigned char>& bytes, std::size_t offset);

// The type's service date as a year.month float (1941.06), the float at
// offset 16; 0 (always in service) past the record's end.
inline constexpr std::size_t kTypeRecordServiceDate = 16;
float TypeServiceDate(const std::vector<unsigned char>& bytes);
// Whether the type may start from a carrier's deck: the byte at offset 24
// with real carrier landings, at 25 without; 0 past the record's end.
inline constexpr std::size_t kTypeRecordCarrierReal = 24;
inline constexpr std::size_t kTypeRecordCarrierEasy = 25;
int TypeCarrierByte(const std::vector<unsigned char>& bytes, bool realLanding);
// Flags bit 0x100: the type is offered in the headquarters.
inline constexpr std::uint16_t kTypeFlagOfferedInHq = 0x100;

}  // namespace PLANES
