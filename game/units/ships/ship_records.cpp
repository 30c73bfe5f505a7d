/*
 * Checks ship definition bytes once, in Read, so that the getters, which test no bounds, can be
 * used afterwards. A record object holds a pointer into the caller's buffer, which must outlive it
 * and the groups and mounts taken from it. The hull record also walks its gun and cannon groups,
 * whose lengths depend on their own mount counts. After a refused Read the getters must not be
 * relied on.
 */
#include "units/ships/ship_records.h"

#include <cmath>
#include <cstring>

#include "core/base/byte_order.h"

namespace AI {

namespace SHIP_RECORDS_LOCAL {

// The integer load settles the byte order; memcpy then reinterprets the bits without breaking the
// aliasing rules, as a pointer cast would.
float LoadFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool Refuse(std::string* error, const char* reason) {
    if (error != nullptr)
        *error = reason;
    return false;
}

// count groups of the kind from offset at; false when one reaches past size.
bool ReadGroups(const std::uint8_t* data, std::size_t size, std::size_t at, std::int32_t count, bool cannon,
                std::vector<SHIP_GUN_GROUP>* out, std::string* error) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t header = cannon ? SHIP_GUN_GROUP::kCannonHeader : SHIP_GUN_GROUP::kGunHeader;
        // The header must fit before MountCount() is read, because the count lies inside it.
        // Testing at > size first keeps size - at from wrapping.
        if (at > size || size - at < header)
            return Refuse(
                error, cannon ? "a cannon group reaches past the file" : "a gun group reaches past the file");
        const SHIP_GUN_GROUP group(data + at, cannon);
        const std::int32_t mounts = group.MountCount();
        // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 100
        // bytes after the header, 100 / 32 gives 3, so 3 mounts pass and 4 are refused.
        if (mounts < 0 || static_cast<std::size_t>(mounts) > (size - at - header) / SHIP_MOUNT::kBytes)
            return Refuse(error, "a group's mounts reach past the file");
        out->push_back(group);
        // Groups lie back to back: a gun group with 2 mounts moves at on by 184 + 2 * 32 = 248.
        at += group.Bytes();
    }
    return true;
}

}  // namespace SHIP_RECORDS_LOCAL

using namespace SHIP_RECORDS_LOCAL;

std::int32_t SHIP_BYTES::Int(std::size_t at) const {
    return CORE::LoadLEInt32(bytes_ + at);
}

float SHIP_BYTES::Float(std::size_t at) const {
    return LoadFloat(bytes_ + at);
}

bool SHIP_TYPE_RECORD::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (data == nullptr || size < kBytes)
        return Refuse(error, "the type record is shorter than 56 bytes");
    *static_cast<SHIP_BYTES*>(this) = SHIP_BYTES(data);
    return true;
}

int SHIP_GUN_GROUP::Barrels() const {
    if (!cannon_)
        return 1;
    // Four offsets of 4 bytes from byte 144 end exactly at the 160-byte cannon header; a larger
    // count would send BarrelOffset() into the mounts.
    const std::int32_t n = Int(124);
    return n < 0 ? 0 : (n > kMaxBarrels ? kMaxBarrels : static_cast<int>(n));
}

bool SHIP_HULL_RECORD::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    // ReadGroups appends, so the groups of an earlier Read must go first.
    guns_.clear(), cannons_.clear();
    airfield_ = nullptr, airfieldBytes_ = 0;
    if (data == nullptr || size < kHeaderBytes)
        return Refuse(error, "the hull record is shorter than its header");
    *static_cast<SHIP_BYTES*>(this) = SHIP_BYTES(data);
    const std::int32_t gunGroups = Int(16), cannonGroups = Int(20);
    const std::int32_t cannonStart = Int(24), airfieldStart = Int(28);
    if (gunGroups < 0 || cannonGroups < 0 || gunGroups > kMaxGroups || cannonGroups > kMaxGroups)
        return Refuse(error, "a group count is negative or too large");
    // Stored offsets count from the end of the header: a cannonStart of 248 means byte 308 of the
    // data.
    const std::size_t body = size - kHeaderBytes;
    if (cannonStart < 0 || airfieldStart < 0 || static_cast<std::size_t>(cannonStart) > body ||
        static_cast<std::size_t>(airfieldStart) > body)
        return Refuse(error, "a group or block offset reaches past the file");
    if (!ReadGroups(data, size, kHeaderBytes, gunGroups, false, &guns_, error) ||
        !ReadGroups(data, size, kHeaderBytes + static_cast<std::size_t>(cannonStart), cannonGroups, true,
                    &cannons_, error)) {
        // Either list may be partly filled when a later group fails, so both are dropped.
        guns_.clear(), cannons_.clear();
        return false;
    }
    // Offset 0 means no airfield. An offset equal to body passes the range test above but leaves
    // no bytes, so it is refused here.
    if (airfieldStart != 0) {
        const std::size_t at = kHeaderBytes + static_cast<std::size_t>(airfieldStart);
        if (at >= size) {
            guns_.clear(), cannons_.clear();
            return Refuse(error, "the airfield block starts past the file");
        }
        airfield_ = data + at, airfieldBytes_ = size - at;
    }
    return true;
}

bool SHIP_BOX_PARAMS::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (data == nullptr || size < kBytes)
        return Refuse(error, "the box parameters are shorter than 44 bytes");
    // Checked through a temporary, so refused bytes do not replace a record read earlier.
    const SHIP_BYTES bytes(data);
    if (bytes.Int(12) <= 0)
        return Refuse(error, "a box's strength must be above 0");
    *static_cast<SHIP_BYTES*>(this) = bytes;
    return true;
}

bool SHIP_SECTIONS_DESC::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (data == nullptr || size < kBytes)
        return Refuse(error, "the sections description is shorter than 76 bytes");
    const SHIP_BYTES b(data);
    const std::int32_t slices = b.Int(0), layers = b.Int(4);
    if (slices < 1 || slices > kMaxSlices)
        return Refuse(error, "the slices must be 1 to 64");
    if (layers < 2 || layers > kMaxLayers)
        return Refuse(error, "the layers must be 2 to 16");
    const float length = b.Float(12), height = b.Float(16), mass = b.Float(28), draught = b.Float(32);
    const float divisor = b.Float(60);
    // Infinity would pass the > tests, hence isfinite. A height above a draught of at least 0 is
    // itself above 0.
    const bool sound = std::isfinite(length) && length > 0.0f && std::isfinite(mass) && mass > 0.0f &&
                       std::isfinite(draught) && draught >= 0.0f && std::isfinite(height) &&
                       height > draught && std::isfinite(divisor) && divisor > 0.0f;
    if (!sound)
        return Refuse(error,
                      "length, mass and hole divisor must be above 0 and the height above the draught");
    *static_cast<SHIP_BYTES*>(this) = b;
    return true;
}

// Copies the fields out, so the result does not depend on the buffer. The caller must supply 28
// readable bytes, as RoundRecord() of a checked group does.
SHIP_ROUND SHIP_ROUND::From(const std::uint8_t* bytes) {
    const SHIP_BYTES b(bytes);
    SHIP_ROUND r;
    r.shooterType = b.Int(0), r.flags = b.Int(4);
    r.charge = b.Float(8), r.muzzleSpeed = b.Float(12), r.fuseDistance = b.Float(16);
    r.sizeA = b.Float(20), r.sizeB = b.Float(24);
    return r;
}

}  // namespace AI
