/*
 * Turns hit marks, smoke points and object reports into byte strings, and reads the first two
 * back. Numbers in the reports are written low byte first by Put16 and Put32, whatever the
 * machine's own order. The encoders and decoders must agree on each record's layout, as nothing in
 * the data describes it.
 */
#include "base/object_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/packed_positions.h"

namespace GAME {

namespace {

// Low byte first: 0x1234 is stored as 34 12. Higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeHitMarks(const std::vector<HIT_MARK>& marks) {
    std::vector<std::uint8_t> data;
    for (const HIT_MARK& mark : marks) {
        // Tested before a record is added, so the last one may carry the data past the limit;
        // records are never cut.
        if (static_cast<int>(data.size()) >= HIT_MARK_FILL_LIMIT)
            break;
        std::uint8_t record[HIT_MARK_RECORD_SIZE];
        PackOffsetShort(record, mark.point);
        PackDirection(record + OFFSET_SHORT_SIZE, mark.direction);
        // Size is kept in steps of 1/30: 0.5 becomes 15, and the byte's range ends at 8.5.
        record[9] = static_cast<std::uint8_t>(std::lrint(mark.size * 30.0f));
        data.insert(data.end(), record, record + HIT_MARK_RECORD_SIZE);
    }
    return data;
}

// Does not check n; the caller must know that the data holds record n.
HIT_MARK DecodeHitMark(const std::uint8_t* data, int n) {
    const std::uint8_t* record = data + static_cast<std::ptrdiff_t>(n) * HIT_MARK_RECORD_SIZE;
    HIT_MARK mark{};
    UnpackOffsetShort(record, mark.point);
    UnpackDirection(record + OFFSET_SHORT_SIZE, mark.direction);
    mark.size = static_cast<float>(record[9]) / 30.0f;
    return mark;
}

std::vector<std::uint8_t> EncodeSmokePoints(const std::vector<PACKED_SMOKE_INFO>& points) {
    std::vector<std::uint8_t> data;
    for (const PACKED_SMOKE_INFO& point : points) {
        data.push_back(point.kind);
        // Kind 0 is a single byte without an offset.
        if (point.kind != 0)
            data.insert(data.end(), point.offset, point.offset + sizeof point.offset);
    }
    return data;
}

int DecodeSmokePoints(const std::uint8_t* data, int length, PACKED_SMOKE_INFO* out, int capacity) {
    int count = 0, at = 0;
    while (count < capacity && at < length) {
        PACKED_SMOKE_INFO entry;
        entry.kind = data[at];
        if (entry.kind != 0) {
            // A cut-off entry ends the reading and is not counted: with five bytes, a kind 0
            // followed by a nonzero kind answers 1.
            if (length - at < 6)
                break;
            std::memcpy(entry.offset, data + at + 1, sizeof entry.offset);
            at += 6;
        } else {
            at += 1;
        }
        out[count++] = entry;
    }
    return count;
}

std::vector<std::uint8_t> CraterReport(std::uint16_t key, std::int32_t timeBase,
                                       const std::vector<std::int32_t>& numbers) {
    // No count is written, so the number of entries follows from the message length: two numbers
    // make 1 + 2 + 4 + 8 = 15 bytes.
    std::vector<std::uint8_t> message{CRATER_REPORT_CODE};
    Put16(message, key);
    Put32(message, static_cast<std::uint32_t>(timeBase));
    for (std::int32_t number : numbers) Put32(message, static_cast<std::uint32_t>(number));
    return message;
}

std::vector<std::uint8_t> ObjectNumberReport(const std::vector<std::uint16_t>& numbers, std::uint16_t client,
                                             std::uint16_t previous, std::uint16_t current) {
    // The count travels in one byte, so of 300 numbers only the first 255 are written.
    const std::size_t count = std::min<std::size_t>(numbers.size(), 255);
    std::vector<std::uint8_t> message{OBJECT_LIST_CODE, static_cast<std::uint8_t>(count)};
    for (std::size_t i = 0; i < count; ++i) Put16(message, numbers[i]);
    message.push_back(OBJECT_RENUMBER_CODE);
    Put16(message, client);
    Put16(message, previous);
    Put16(message, current);
    return message;
}

}  // namespace GAME
