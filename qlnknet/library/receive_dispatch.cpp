// Sorting what the channel receives: the message word is checked against
// the packet, system records become notifications (their numbers turned to
// host order), replies go to the reply slot, driver and application messages
// to the input queue.

#include <cstring>

#include "qlnknet/library/library_state.h"
#include "qlnknet/session/message_word.h"

namespace QLNK {

const char* KindName(std::uint32_t kind) {
    static const char* const kNames[16] = {
        "SYSTEM",        "DRIVER",        "APPSPACE",      "Unknown! (3)", "Unknown! (4)",  "Unknown! (5)",
        "Unknown! (6)",  "Unknown! (7)",  "Unknown! (8)",  "Unknown! (9)", "Unknown! (10)", "Unknown! (11)",
        "Unknown! (12)", "Unknown! (13)", "Unknown! (14)", "Unknown! (15)"};
    // The mask keeps the index within the 16 names.
    return kNames[kind & 15u];
}

namespace {

// Big-endian fields of a record turned to host order in place.
void Host16(std::uint8_t* data, int at) {
    // The value is read byte-wise and stored with memcpy, so the field needs no alignment. Bytes
    // 01 02 become the number 258. Converting a field twice would swap it back on a little-endian
    // machine.
    const std::uint16_t v = Load16(data + at);
    std::memcpy(data + at, &v, 2);
}
void Host32(std::uint8_t* data, int at) {
    const std::uint32_t v = Load32(data + at);
    std::memcpy(data + at, &v, 4);
}

// Puts a message into the input queue; while the queue is full the receive
// thread lets the channel go for 50 ms at a time so that the caller can
// deliver (and send from its callback).
void Enqueue(LIBRARY& lib, QUEUED_MESSAGE message) {
    if (!lib.inputQueue.Made()) {
        lib.log.Category(kLogInputQueue, "Input queue not made - message %u dropped.\n",
                         WordCommand(message.word));
        return;
    }
    // Fullness is tested again after each pause, so the message waits as long as the caller
    // delivers nothing. Messages behind it wait too, which keeps their order.
    while (lib.inputQueue.Full()) {
        lib.log.Write("WARNING: Input Queue full!\n");
        // False means that the channel is stopping; the message is given up so that the stop does
        // not wait for a caller who no longer delivers.
        if (!lib.channel.PauseUnlocked(50)) {
            lib.log.Write("Input Queue full while the channel stops - message %u dropped.\n",
                          WordCommand(message.word));
            return;
        }
    }
    lib.log.Category(kLogInputQueue, "\tQIn :: Enqueue message %u - Q size %d\n", WordCommand(message.word),
                     lib.inputQueue.Count() + 1);
    lib.inputQueue.Push(std::move(message));
}

void OfferReply(LIBRARY& lib, const QUEUED_MESSAGE& reply) {
    for (;;) {
        switch (lib.replySlot.Offer(reply)) {
            case REPLY_SLOT::kFilled:
                return;
            case REPLY_SLOT::kNotWanted:
                lib.log.Write("WARNING: System reply %u arrived while no request waits - dropped.\n",
                              WordCommand(reply.word));
                return;
            case REPLY_SLOT::kBusy:
                lib.log.Write("WARNING: System reply blocked waiting for previous reply to be cleared!\n");
                if (!lib.channel.PauseUnlocked(50))
                    return;
                // This leaves the switch but not the loop, so the same reply is offered again
                // after the pause.
                break;
        }
    }
}

struct RECORD_RULE {
    std::uint16_t command;
    std::uint16_t note;
    const char* name;
    int least;  // bytes the conversion reads
};
// Each minimum is the end of the last field converted in ReceiveSystem: a grant's field at 44 is 4
// bytes long, hence 48; the application-space field at 34 takes 2, hence 36. Converting a further
// field may mean raising it. A system command missing from this table is treated as a reply.
constexpr RECORD_RULE kRecords[] = {
    {kRecordAppSpace, kNoteAppSpace, "EAppSpaceRecord", 36},
    {kRecordEndInfo, kNoteEndInfo, "EEndInfo", 4},
    {kRecordShutDown, kNoteFatalShutDown, "EShutDown", 0},
    {kRecordSystemText, kNoteSystemText, "ESystemMsg", 0},
    {kRecordMessageList, kNoteMessageList, "EMsgList", 0},
    {kRecordGrant, kNoteGrant, "EGrantRecord", 48},
    {kRecordExec, kNoteExec, "EExecRecord", 12},
    {kRecordBrellis, kNoteBrellis, "EBrellisRecord", 8},
};

void ReceiveSystem(LIBRARY& lib, QUEUED_MESSAGE message) {
    const std::uint16_t command = WordCommand(message.word);
    const RECORD_RULE* rule = nullptr;
    for (const RECORD_RULE& r : kRecords)
        if (r.command == command)
            rule = &r;
    if (!rule) {
        OfferReply(lib, message);
        return;
    }
    lib.log.Category(kLogInput, "OnPacketRecv :: %s\n", rule->name);
    const int length = static_cast<int>(message.data.size());
    // This test must precede the conversions, which do not check the length themselves. Longer
    // records are accepted and keep their extra bytes.
    if (length < rule->least) {
        lib.log.Write("WARNING: %s of %d bytes is shorter than its %d - dropped.\n", rule->name, length,
                      rule->least);
        return;
    }
    // The pointer may be null for an empty record. The records with a minimum of 0 fall to the
    // default branch, which does not touch it.
    std::uint8_t* d = message.data.data();
    switch (command) {
        case kRecordAppSpace:
            Host16(d, 32), Host16(d, 34);
            break;
        case kRecordEndInfo:
            Host32(d, 0);
            // Cleared as the record arrives, before it is queued, so the flag is already false
            // when the caller receives the notification.
            lib.infoPending = false;
            break;
        case kRecordGrant:
            Host32(d, 32), Host16(d, 36), Host32(d, 40), Host32(d, 44);
            break;
        case kRecordExec:
            Host16(d, 0), Host32(d, 4), Host32(d, 8);
            break;
        case kRecordBrellis:
            Host32(d, 0), Host32(d, 4);
            break;
        default:
            break;
    }
    // The record's kind and command are replaced by the application kind and the notification
    // number, so it travels through the queue like an application message.
    message.word = MessageWord(kKindAppSpace, rule->note, length);
    Enqueue(lib, std::move(message));
}

}  // namespace

bool OnPacketRecv(LIBRARY& lib, PACKET_BUFFER* buffer) {
    const int bytes = buffer->total - buffer->header;
    const std::uint8_t* payload = buffer->packet + buffer->header;
    if (bytes < kWordBytes) {
        lib.log.Write("WARNING: Message of %d bytes has no message word - dropped.\n", bytes);
        return false;
    }
    const std::uint32_t word = Load32(payload);
    const int length = WordLength(word);
    lib.log.Category(kLogInput, "Packet Received: Type %s Cmd %d Size %d\n", KindName(WordKind(word)),
                     WordCommand(word), length);
    // The length in the word comes from the sender and is checked before copying. With 20 bytes
    // behind the word, a promise of 24 is dropped, while one of 16 copies 16 and ignores the rest.
    if (length > bytes - kWordBytes) {
        lib.log.Write("WARNING: Message %u promises %d bytes, the packet holds %d - dropped.\n",
                      WordCommand(word), length, bytes - kWordBytes);
        return false;
    }
    QUEUED_MESSAGE message;
    message.word = word;
    // The data is copied because the queue or the slot may hold the message after the channel has
    // freed the packet.
    message.data.assign(payload + kWordBytes, payload + kWordBytes + length);
    switch (WordKind(word)) {
        case kKindSystem:
            ReceiveSystem(lib, std::move(message));
            break;
        case kKindDriver:
        case kKindAppSpace:
            Enqueue(lib, std::move(message));
            break;
        default:
            lib.log.Category(kLogInput, "OnPacketRecv :: Unknown packet type %u!\n", WordKind(word));
            break;
    }
    return false;  // the message was copied; the channel frees the buffer
}

void QueueNotification(LIBRARY& lib, std::uint16_t code, const std::uint8_t* data, int length) {
    QUEUED_MESSAGE message;
    message.word = MessageWord(kKindAppSpace, code, length);
    // Without data the message is queued with its word alone.
    if (data && length > 0)
        message.data.assign(data, data + length);
    Enqueue(lib, std::move(message));
}

void OnChannelNotify(LIBRARY& lib, std::uint16_t code, const std::uint8_t* data, int length) {
    // The channel's own notifications share the queue with received messages, so the caller gets
    // both in order of arrival, and a full queue holds these back as well.
    QueueNotification(lib, code, data, length);
}

}  // namespace QLNK
