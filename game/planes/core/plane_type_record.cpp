/*
 * Decodes a plane type's record from raw bytes, low byte first. ReadPlaneTypeRecord takes the
 * fixed fields, then walks the strings packed behind them and checks the names used as files,
 * stopping with an error text at the first one refused. The helpers at the end read single
 * later-needed values straight from the kept bytes and give 0 past the end instead of failing.
 */
#include "planes/core/plane_type_record.h"

#include "files/data_names.h"

#include <cmath>
#include <cstring>

namespace PLANES {
namespace {

constexpr int kStringLengths = 528;
constexpr int kShadowFlag = 538;

// Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not
// overflow a signed int. The caller must have checked that four bytes are there.
std::int32_t Int32At(const unsigned char* data, int at) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
        static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

std::uint16_t Word16At(const unsigned char* data, int at) {
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

std::int16_t Int16At(const unsigned char* data, int at) {
    return static_cast<std::int16_t>(Word16At(data, at));
}

}  // namespace

// On false the record may be partly filled, so callers must go by the result and not by the
// fields.
bool ReadPlaneTypeRecord(const unsigned char* data, int size, PLANE_TYPE_RECORD& record, std::string& error) {
    record = PLANE_TYPE_RECORD{};
    // This one size check covers the fixed-offset reads below, which lie under 1112; the strings
    // are checked one by one.
    if (data == nullptr || size < kRecordStrings) {
        error = "record shorter than its fields";
        return false;
    }
    record.typeId = Int32At(data, 0);
    record.country = Int32At(data, 4);
    record.flags = Word16At(data, 10);
    record.networkCode = Int16At(data, 12);
    record.cost = Int16At(data, 14);
    record.orderKey = Int16At(data, 22);

    static const char* const kFields[] = {
        "model name", "display name", "short name", "second model name", "cockpit description name",
        "shadow name"};
    const char* names[6] = {};
    int at = kRecordStrings;
    // Stored lengths include the terminator: a first string "Abc" has length 4, so the second
    // starts at 1112 + 4 = 1116. The order of kFields is therefore the order in the data.
    for (int i = 0; i < 6; ++i) {
        int length;
        if (i < 5) {
            length = Int16At(data, kStringLengths + 2 * i);
            // Length 0 means no cockpit description: the name stays null and the shadow name
            // starts at the same place.
            if (i == 4 && length == 0)
                continue;
        } else {
            if (Int16At(data, kShadowFlag) == 0)
                continue;
            // The shadow name ends at its own terminator.
            const void* end =
                at < size ? std::memchr(data + at, 0, static_cast<std::size_t>(size - at)) : nullptr;
            length = end != nullptr
                         ? static_cast<int>(static_cast<const unsigned char*>(end) - (data + at)) + 1
                         : -1;
        }
        // The order of the tests matters: the last byte is read only once the length is known to
        // fit. The -1 of an unterminated shadow name is refused here too.
        if (length <= 0 || length > size - at || data[at + length - 1] != 0) {
            error = std::string(kFields[i]) + " past the record's end";
            return false;
        }
        names[i] = reinterpret_cast<const char*>(data + at);
        at += length;
    }
    record.modelName = names[0];
    record.displayName = names[1];
    record.shortName = names[2];
    record.secondModelName = names[3];
    record.extraName = names[4];
    record.shadowName = names[5];
    // File names stay inside the data tree; only the model name may not be empty.
    const int fileFields[] = {0, 3, 4, 5};
    for (int i : fileFields) {
        if (names[i] != nullptr && (i == 0 || names[i][0] != 0) && !GAME::IsRelativeDataName(names[i])) {
            error = std::string(kFields[i]) + " is not a relative name inside the data tree";
            return false;
        }
    }
    return true;
}

float TypeRecordFloat(const std::vector<unsigned char>& bytes, std::size_t offset) {
    // All four bytes must be present: offset 16 needs at least 20 bytes.
    if (bytes.size() < offset + 4)
        return 0.0f;
    const std::uint32_t word = static_cast<std::uint32_t>(bytes[offset]) |
                               static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
                               static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
                               static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    float value = 0.0f;
    // Copying the bits gives the float without reading memory through a pointer of the wrong type.
    std::memcpy(&value, &word, sizeof value);
    return std::isfinite(value) ? value : 0.0f;
}

float TypeServiceDate(const std::vector<unsigned char>& bytes) {
    return TypeRecordFloat(bytes, kTypeRecordServiceDate);
}

int TypeCarrierByte(const std::vector<unsigned char>& bytes, bool realLanding) {
    const std::size_t at = realLanding ? kTypeRecordCarrierReal : kTypeRecordCarrierEasy;
    return at < bytes.size() ? bytes[at] : 0;
}

}  // namespace PLANES
