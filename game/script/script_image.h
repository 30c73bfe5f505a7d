#pragma once

// A compiled mission script as the compiler hands it to the virtual machine:
// code, initial static data, the export table and the string and array
// blocks the compiler made, with the places in the code or the static data
// that hold their handles.
//
// Byte layout (little-endian):
//   0  u32 code size (with the final end instruction)
//   4  u32 static data size
//   8  u32 reserved (0)
//   12 u8  export count n
//   n export records: u16 entry, u8 kind, u16 frame size, name up to its NUL
//   the code, then the static data
//   optional: u16 block count, then each block:
//     u8 kind (1 string, 2 array), i32 reference count (0: never counted),
//     u32 length (characters, or elements), the characters or the elements
//     (i32 each), u16 place count, places: u8 area (0 code, 1 static, 2 an
//     element of an earlier array block), u32 offset (the element's index
//     for area 2), for area 2 also u16 the earlier block's number
// Fewer than 12 bytes read as an empty image (no code).

#include <cstdint>
#include <string>
#include <vector>

namespace SCRIPT {

struct SCRIPT_EXPORT {
    std::int16_t entry = 0;
    std::uint8_t kind = 0;
    // Bytes of the function's parameters and locals below its frame pointer.
    std::uint16_t frameSize = 0;
    std::string name;
};

struct SCRIPT_BLOCK_PLACE {
    static constexpr std::uint8_t kCode = 0;
    static constexpr std::uint8_t kStatic = 1;
    static constexpr std::uint8_t kElement = 2;
    std::uint8_t area = kCode;
    std::uint32_t offset = 0;
    // The array block whose element holds the handle (area kElement).
    std::uint16_t block = 0;
};

struct SCRIPT_IMAGE_BLOCK {
    static constexpr std::uint8_t kString = 1;
    static constexpr std::uint8_t kArray = 2;
    std::uint8_t kind = kString;
    std::int32_t count = 0;
    std::string text;
    std::vector<std::int32_t> elements;
    std::vector<SCRIPT_BLOCK_PLACE> places;
};

struct SCRIPT_IMAGE {
    static constexpr int kMaxExports = 255;
    static constexpr std::uint32_t kMaxCodeSize = 65535;
    static constexpr std::uint32_t kMaxStaticSize = 1u << 20;
    static constexpr std::uint32_t kMaxBlockLength = 1u << 20;
    static constexpr int kMaxNameLength = 1023;

    std::vector<std::uint8_t> code;
    std::vector<std::uint8_t> staticData;
    std::uint32_t reserved = 0;
    std::vector<SCRIPT_EXPORT> exports;
    std::vector<SCRIPT_IMAGE_BLOCK> blocks;

    bool Empty() const { return code.empty(); }

    // Reads the bytes into the record (cleared first). False with a reason
    // for bytes that break the layout; the record is then empty.
    bool Read(const std::uint8_t* bytes, std::size_t size, std::string* error = nullptr);
    // The image's bytes in the layout above.
    std::vector<std::uint8_t> Write() const;
};

}  // namespace SCRIPT
