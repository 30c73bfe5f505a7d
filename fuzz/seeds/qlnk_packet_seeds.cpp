// Seeds of qlnk_packet: datagrams of each kind the session server sends,
// framed as the target reads them (a scene byte, then length-prefixed datagrams).

#include <cstring>
#include <string>
#include <vector>

#include "qlnknet/channel/packet.h"
#include "seeds.h"

namespace SEEDS {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins a header for connection 7 to the bytes in after. Nothing is inserted between them, so a
// caller whose flags announce extra sections must lay those out itself at the front of after. The
// vector starts at kHeaderBytes because WriteHeader fills memory that must already exist.
Bytes Datagram(std::uint16_t flags, int cls, std::uint16_t sequence, const Bytes& after, int ackClass = 0,
               std::uint16_t ackSequence = 0, std::uint16_t nextExpected = 0) {
    Bytes d(QLNK::kHeaderBytes);
    QLNK::HEADER h;
    h.connection = 7;
    h.flags = flags;
    h.cls = static_cast<std::uint8_t>(cls);
    h.sequence = sequence;
    h.ackClass = static_cast<std::uint8_t>(ackClass);
    h.ackSequence = ackSequence;
    h.nextExpected = nextExpected;
    QLNK::WriteHeader(d.data(), h);
    d.insert(d.end(), after.begin(), after.end());
    return d;
}

Bytes Command(std::uint32_t command, const Bytes& record) {
    Bytes b(4);
    QLNK::Store32(b.data(), command);
    b.insert(b.end(), record.begin(), record.end());
    return b;
}

// Each length takes two bytes, high byte first, so a 300-byte datagram is preceded by 0x01 0x2C.
// Lengths above 65535 would lose their upper bits.
std::string Framed(std::uint8_t scene, const std::vector<Bytes>& datagrams) {
    std::string out(1, static_cast<char>(scene));
    for (const Bytes& d : datagrams) {
        out += static_cast<char>(d.size() >> 8);
        out += static_cast<char>(d.size() & 0xFF);
        out.append(d.begin(), d.end());
    }
    return out;
}

}  // namespace

void WriteQlnkPacketSeeds() {
    using namespace QLNK;
    const Bytes message = {0x02, 0x00, 0x00, 0x28, 'h', 'i'};
    // Reliable datagram 1 comes ahead of 0, and 0 is repeated at the end, so the input holds both
    // a gap and a duplicate. Sequence 0 of the urgent class is no duplicate of the reliable one.
    Save("qlnk_packet", "ordered.bin",
         Framed(0, {Datagram(kFlagData, kReliable, 1, message), Datagram(kFlagData, kReliable, 0, message),
                    Datagram(kFlagData, kUrgent, 0, message), Datagram(kFlagData, kStandard, 3, message),
                    Datagram(kFlagData, kReliable, 0, message)}));
    // The first two carry an acknowledgement and nothing after the header. The third has both
    // flags, acknowledging the status class while its own data travels in the standard class.
    Save("qlnk_packet", "acks.bin",
         Framed(0,
                {Datagram(kFlagAck, 0, 0, {}, kReliable, 0, 1), Datagram(kFlagAck, 0, 0, {}, kControl, 3, 1),
                 Datagram(kFlagAck | kFlagData, kStandard, 0, message, kStatus, 0, 0)}));
    Bytes resume(20, 0);
    resume[2] = 0x13;
    resume[3] = 0x88;
    resume[4] = 127;
    resume[7] = 1;
    QLNK::Store16(resume.data() + 16, 9);
    // The three commands use consecutive control sequences 0, 1 and 2. The record of command 2
    // opens with a four-byte count, 2 for the letters a and b; the next seed gives a count of 0
    // and no letters.
    Save("qlnk_packet", "suspend_resume.bin",
         Framed(0, {Datagram(kFlagData, kControl, 0, Command(2, {0, 0, 0, 2, 'a', 'b'})),
                    Datagram(kFlagData, kControl, 1, Command(3, resume)),
                    Datagram(kFlagData, kControl, 2, Command(5, {}))}));
    Save("qlnk_packet", "control_from_old.bin",
         Framed(4 | 16, {Datagram(kFlagData, kControl, 0, Command(2, {0, 0, 0, 0})),
                         Datagram(kFlagData, kStandard, 0, message)}));
    // Both datagrams below use sequence 3, so the second is an exact repeat of the first.
    Bytes status(16, 0);
    status[3] = 100;
    status[5] = 4;
    Save("qlnk_packet", "status.bin",
         Framed(0, {Datagram(kFlagData, kStatus, 3, status), Datagram(kFlagData, kStatus, 3, status)}));
    Bytes synReply(kSynReplyBytes, 0);
    QLNK::Store16(synReply.data() + 10, 7);
    // The offset is 16 + 4 * 16 = 80, so kSynReplyBytes has to be at least 84 for this store to
    // stay inside the buffer.
    QLNK::Store32(synReply.data() + 16 + 4 * 16, 70);
    Save("qlnk_packet", "syn_reply.bin", Framed(2, {Datagram(kFlagSyn, 0, 0, synReply)}));
    // The time section comes first, the address section starts at kTimeReplyBytes, and the message
    // follows both.
    Bytes sections(kTimeReplyBytes + kAddrBytes, 0);
    sections[kTimeReplyBytes + 2] = 0x13;
    sections[kTimeReplyBytes + 4] = 127;
    sections[kTimeReplyBytes + 7] = 1;
    sections.insert(sections.end(), message.begin(), message.end());
    Save("qlnk_packet", "sections.bin",
         Framed(0, {Datagram(kFlagTime | kFlagAddr | kFlagData, kReliable, 0, sections),
                    Datagram(kFlagFin, 0, 0, {})}));
    Save("qlnk_packet", "suspended.bin", Framed(1, {Datagram(kFlagData, kReliable, 0, message)}));
}

}  // namespace SEEDS
