#pragma once

// The message word that starts every message: command in bits 0-15, kind in
// bits 16-19, the length of the data after it in bits 20-31; the kinds, the
// system records of the server and the notification codes of the caller.

#include <cstdint>

namespace QLNK {

enum MESSAGE_KIND : std::uint32_t { kKindSystem = 0, kKindDriver = 1, kKindAppSpace = 2 };

inline constexpr int kWordBytes = 4;
// Data of one message: a packet less its header, a TIME section and the word.
inline constexpr int kMostMessageData = 1452;

inline std::uint32_t MessageWord(std::uint32_t kind, std::uint16_t command, int length) {
    return static_cast<std::uint32_t>(length) << 20 | (kind & 15u) << 16 | command;
}
inline std::uint16_t WordCommand(std::uint32_t word) {
    return static_cast<std::uint16_t>(word);
}
inline std::uint32_t WordKind(std::uint32_t word) {
    return (word >> 16) & 15u;
}
inline int WordLength(std::uint32_t word) {
    return static_cast<int>(word >> 20);
}
// "SYSTEM", "DRIVER", "APPSPACE" or "Unknown! (n)".
const char* KindName(std::uint32_t kind);

// System records of the server.
enum : std::uint16_t {
    kRecordReplyOk = 100,
    kRecordReplyRefused = 101,
    kRecordReplyOkToo = 102,
    kRecordAppSpace = 103,
    kRecordEndInfo = 106,
    kRecordShutDown = 200,
    kRecordSystemText = 201,
    kRecordMessageList = 204,
    kRecordGrant = 207,
    kRecordExec = 209,
    kRecordBrellis = 211,
};

// Notification codes delivered to the caller.
enum : std::uint16_t {
    kNoteFatalShutDown = 0x8028,
    kNoteFatalTimeOut = 0x8029,
    kNoteFatalCantSend = 0x802A,
    kNoteFatalInternal = 0x802B,
    kNoteFatalLostConnection = 0x802C,
    kNoteSystemText = 0x8032,
    kNoteMessageList = 0x803C,
    kNoteAppSpace = 0x8050,
    kNoteEndInfo = 0x8053,
    kNoteCmdBegin = 0x805A,
    kNoteCmdUpdate = 0x805B,
    kNoteCmdComplete = 0x805C,
    kNoteCmdFailed = 0x805D,
    kNoteGrant = 0x806C,
    kNoteExec = 0x806D,
    kNoteBrellis = 0x806E,
};

}  // namespace QLNK
