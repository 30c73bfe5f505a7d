/*
 * Decodes one object event record into an OBJECT_EVENT. The low four bits of the third byte give
 * the kind, ObjectEventLength turns that into a length, and DecodeObjectEvent reads further fields
 * as far as that length allows.
 */
#include "net/client/object_events.h"

#include "net/client/message_bytes.h"

namespace NET {

int ObjectEventLength(int kindByte) {
    switch (kindByte & 15) {
        case 0:
        case 1:
            return 3;
        case 2:
        case 12:
            return 4;
        case 3:
        case 4:
        case 5:
        case 7:
        case 8:
        case 9:
            return 12;
        case 13:
            return 16;
        case 14:
            return 6;
        default:
            return 0;
    }
}

int DecodeObjectEvent(const std::uint8_t* record, int available, OBJECT_EVENT& event) {
    constexpr int kKillerLength = 12;
    constexpr std::uint16_t kNone = 0xFFFF;
    constexpr int kNoCause = 31;
    if (available < 3)
        return 0;
    const int length = ObjectEventLength(record[2]);
    if (length == 0 || length > available)
        return 0;
    // Reset only once the record is accepted, so a failed decode leaves the caller's event
    // unchanged.
    event = OBJECT_EVENT();
    event.object = U16(record);
    event.kind = record[2] & 15;
    event.reason = record[2] >> 4;
    event.length = length;
    // Lengths 12 and 16 carry the killer; the shorter kinds end before it.
    if (length >= kKillerLength) {
        const std::uint16_t object = U16(record + 3);
        const std::uint16_t index = U16(record + 5);
        event.killer.object = object == kNone ? -1 : object;
        event.killer.playerIndex = index == kNone ? -1 : index;
        event.killer.clientId = U32(record + 7);
        // Byte 11 holds the cause below the camp: 0x5F gives cause 31, stored as -1, and camp 2.
        const int cause = record[11] & 31;
        event.killer.cause = cause == kNoCause ? -1 : cause;
        event.killer.camp = record[11] >> 5;
    }
    if (event.kind == 13)
        event.data = U32(record + 12);
    return length;
}

}  // namespace NET
