#pragma once

// A plane type's physics data: the whole "PLANES\PHYS\<type>_P.TXP" file, used
// in place and shared read-only by every flight model of the type. Fields
// lie at fixed offsets (little-endian; the map is in the module's README);
// element and mounting records are found through int32 offsets from the
// file's start. Every read is checked against the file's size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace GAME {
class TEXT_BUFFER;
}

namespace PHYS_FIELD {
// The header fields the flight model reads by name (offsets in bytes).
constexpr int kPlaneClass = 316;
constexpr int kMountingRecord = 888;
constexpr int kElementRecords = 892;  // 16 int32
constexpr int kElementCount = 956;    // uint8
constexpr int kHeaderSize = 957;
// Fields more than one of the wing's operations reads.
constexpr int kTorqueDirection = 256;  // int32
constexpr int kWingArea = 376;
constexpr int kWingIncidence = 388;
constexpr int kHasDiveBrakes = 828;  // uint8
constexpr int kSpinFactor = 836;

// Element records: the base part, the 16 child offsets, then the class's tail.
constexpr int kRecordType = 0;
constexpr int kRecordId = 4;
constexpr int kRecordChildCount = 6;
constexpr int kRecordParam = 8;
constexpr int kRecordPosition = 12;
constexpr int kRecordExtent = 24;
constexpr int kRecordHitPoints = 36;
constexpr int kRecordHitChance = 38;
constexpr int kRecordDamageWeight = 39;
constexpr int kRecordChildren = 40;
constexpr int kRecordTail = 104;
constexpr int kGunRecordSize = 0x90;
constexpr int kMaxChildren = 16;

// The undercarriage mounting record.
constexpr int kMountingType = 80;
constexpr int kMountingRecordSize = 92;
}  // namespace PHYS_FIELD

struct PLN_PHYS_DATA {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;

    // True when size bytes from offset lie inside the file.
    bool Holds(std::int64_t offset, std::int64_t length) const;
    // The field at an offset, 0 when it lies outside the file.
    std::int32_t Int32(std::int64_t offset) const;
    std::uint32_t Uint32(std::int64_t offset) const;
    std::int16_t Int16(std::int64_t offset) const;
    std::uint16_t Uint16(std::int64_t offset) const;
    std::int8_t Int8(std::int64_t offset) const;
    std::uint8_t Uint8(std::int64_t offset) const;
    float Float(std::int64_t offset) const;

    int PlaneClass() const { return Int32(PHYS_FIELD::kPlaneClass); }
    int ElementCount() const { return Uint8(PHYS_FIELD::kElementCount); }
    std::int32_t ElementRecord(int index) const { return Int32(PHYS_FIELD::kElementRecords + 4 * index); }
    std::int32_t MountingRecord() const { return Int32(PHYS_FIELD::kMountingRecord); }
};

class PLN_PHYS_DATA_FILE {
public:
    PLN_PHYS_DATA_FILE();
    ~PLN_PHYS_DATA_FILE();
    PLN_PHYS_DATA_FILE(const PLN_PHYS_DATA_FILE&) = delete;
    PLN_PHYS_DATA_FILE& operator=(const PLN_PHYS_DATA_FILE&) = delete;

    // Loads "PLANES\PHYS\<typeName>_P.TXP" of the read file system, the name
    // as given. A missing file, one shorter than its header, or a type name
    // outside [A-Za-z0-9_-]{1,64} ends the program: "Invalid physics data:<name>".
    void Load(const char* typeName);
    // Lets the bytes go; a second release finds nothing.
    void Release();

    // Null until loaded.
    const PLN_PHYS_DATA* Data() const { return data_.bytes != nullptr ? &data_ : nullptr; }

private:
    PLN_PHYS_DATA data_;
    std::unique_ptr<GAME::TEXT_BUFFER> buffer_;
};

// The type names that may become a path.
bool IsPhysicsTypeName(const char* name);

// The first float field of the data (the header, the element records
// reached from it, the mounting record) that is no finite number, larger
// than 1e9 either way, or a negative mass, inertia or size, as "<field> is
// <value>" (an element's or the mounting's field after "element at
// <offset>: " or "mounting: "); empty when every number is sound.
std::string FindBadPhysValue(const PLN_PHYS_DATA& data);
