#pragma once

// Byte forms of the object data that game objects exchange through the
// session: hit-mark records (kind 0), smoke-point entries (kind 1), the
// crater report (message 52) and the object-number report (messages 14 and
// 94). All integers little-endian.

#include <cstdint>
#include <vector>

namespace GAME {

struct HIT_MARK {
    float point[3];      // in the model's frame
    float direction[3];  // normalised, world space
    float size;
};

inline constexpr int HIT_MARK_RECORD_SIZE = 10;
// Records are added while fewer bytes than this are filled (at most 144).
inline constexpr int HIT_MARK_FILL_LIMIT = 1438;

// Records of the marks in order, as many as the limit allows.
std::vector<std::uint8_t> EncodeHitMarks(const std::vector<HIT_MARK>& marks);
// Record n of kind-0 data (the caller checks n against length / 10).
HIT_MARK DecodeHitMark(const std::uint8_t* data, int n);

// A smoke point: kind 0 is none; the position is a short packed offset.
struct PACKED_SMOKE_INFO {
    std::uint8_t kind = 0;
    std::uint8_t offset[5] = {};
    bool operator==(const PACKED_SMOKE_INFO&) const = default;
};

// Six bytes for a set point, one zero byte for an empty one.
std::vector<std::uint8_t> EncodeSmokePoints(const std::vector<PACKED_SMOKE_INFO>& points);
// Reads entries in order into out, stopping at the end of the data (a cut
// six-byte entry is dropped) and after capacity entries; answers the count read.
int DecodeSmokePoints(const std::uint8_t* data, int length, PACKED_SMOKE_INFO* out, int capacity);

inline constexpr std::uint8_t CRATER_REPORT_CODE = 52;
// The report buffer's room: 7 header bytes and 508 numbers.
inline constexpr int CRATER_REPORT_LIMIT = 508;
// Message 52: code, key (u16), the client's time base (i32), the numbers (i32).
std::vector<std::uint8_t> CraterReport(std::uint16_t key, std::int32_t timeBase,
                                       const std::vector<std::int32_t>& numbers);

inline constexpr std::uint8_t OBJECT_LIST_CODE = 14;
inline constexpr std::uint8_t OBJECT_RENUMBER_CODE = 94;
// Message 14 (count byte, u16 numbers) followed by message 94 (client,
// previous number, new number; u16 each): 2 x count + 9 bytes. At most 255
// numbers travel; the caller sends the rest in a later report.
std::vector<std::uint8_t> ObjectNumberReport(const std::vector<std::uint16_t>& numbers, std::uint16_t client,
                                             std::uint16_t previous, std::uint16_t current);

}  // namespace GAME
