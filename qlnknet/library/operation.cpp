/*
 * Frames a blocking request: it tells a callback about begin, progress, failure and completion
 * while it waits for an answer with a deadline. AwaitReply alternates between looking into the
 * library's reply slot, which the receive side fills, and calling Hook, which can end the wait.
 * SendSystemMessage sends a request, and ReplyResult turns the reply into a result code. The
 * deadline runs from the construction of the OPERATION, not from the start of the wait.
 */
#include "qlnknet/library/operation.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "qlnknet/channel/time_sync.h"
#include "qlnknet/session/message_word.h"
#include "qlnknet/system/clock.h"

namespace QLNK {

OPERATION::OPERATION(LIBRARY& lib, QLNK_CALLBACK callback, bool marks) : lib_(lib), callback_(callback) {
    if (marks)
        lib_.inProgress = true;
    const std::uint32_t now = Now();
    nextProgress_ = now + lib_.notificationInterval;
    deadline_ = now + lib_.networkTimeOut;
    Notify(kNoteCmdBegin, nullptr, 0, "cmd_begin");
}

OPERATION::~OPERATION() {
    lib_.inProgress = false;
}

int OPERATION::Notify(int code, void* data, int length, const char* name) {
    // Returning 1 while notifications are off makes Hook go on, since 0 would mean that the
    // callback cancelled.
    if (!lib_.notifications || !callback_)
        return 1;
    // Exceptions from the callback end here and become -10, so they do not unwind through the
    // waiting code.
    try {
        return callback_(code, data, length);
    } catch (...) {
        lib_.log.Write("Exception 0x%08X in client callback\n", 0xE06D7363u);
        lib_.log.Write("Exception in client notification %s\n", name);
        return -10;
    }
}

int OPERATION::Hook() {
    const std::uint32_t now = Now();
    if (lib_.notifications && Reached(now, nextProgress_)) {
        const int answer = Notify(kNoteCmdUpdate, nullptr, 0, "cmd_update");
        if (answer == -10)
            return -10;
        if (answer == 0)
            return -1;
        // Counted from now rather than from the missed time, so a late round is followed by one
        // notification and not a burst.
        nextProgress_ = now + lib_.notificationInterval;
    }
    if (Reached(now, deadline_)) {
        // The failure record holds the code in its first 4 bytes in host order and the text from
        // byte 4, with zeros behind it.
        std::uint8_t record[520] = {};
        const std::int32_t code = -140;
        std::memcpy(record, &code, 4);
        std::strcpy(reinterpret_cast<char*>(record + 4),
                    "Program timed out waiting for the network to respond");
        if (Notify(kNoteCmdFailed, record, sizeof record, "cmd_failed") == -10)
            return -10;
        return -140;
    }
    return 0;
}

int OPERATION::AwaitReply(QUEUED_MESSAGE* reply) {
    for (;;) {
        // The slot is looked at before the hook, so a reply that has already arrived wins over a
        // deadline passed in the same round.
        if (lib_.replySlot.Take(reply))
            return 0;
        if (const int stop = Hook(); stop != 0) {
            lib_.replySlot.Cancel();
            return stop;
        }
        // The sleep follows the interval between 1 and 50 ms: 0 gives 1, 20 gives 20, 200 gives
        // 50. The cap keeps replies and the deadline from being noticed late.
        const std::uint32_t pause = lib_.notificationInterval == 0 ? 1 : lib_.notificationInterval;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause < 50 ? pause : 50));
    }
}

void OPERATION::Complete() {
    if (completed_)
        return;
    completed_ = true;
    Notify(kNoteCmdComplete, nullptr, 0, "cmd_complete");
}

int ReplyResult(const QUEUED_MESSAGE& reply, bool acceptsOkToo) {
    const std::uint16_t command = WordCommand(reply.word);
    if (WordKind(reply.word) == kKindSystem) {
        if (command == kRecordReplyOk || (acceptsOkToo && command == kRecordReplyOkToo))
            return 0;
        if (command == kRecordReplyRefused) {
            // Without a full code in the data, the refusal is reported as the general -102.
            if (reply.data.size() < 4)
                return -102;
            // Replies reach the slot without conversion, so the code is still big-endian: FF FF FF
            // 9C gives -100.
            return static_cast<std::int32_t>(Load32(reply.data.data()));
        }
    }
    return -102;
}

int SendSystemMessage(LIBRARY& lib, std::uint32_t kind, std::uint16_t command, const std::uint8_t* data,
                      int length) {
    if (length < 0 || length > kMostMessageData)
        return -3;
    PACKET_BUFFER* buffer = nullptr;
    const int prepared = lib.channel.PrepareToSend(&buffer);
    if (prepared != 0)
        return prepared;
    std::uint8_t* payload = buffer->packet + buffer->header;
    Store32(payload, MessageWord(kind, command, length));
    if (length > 0)
        std::memcpy(payload + kWordBytes, data, static_cast<std::size_t>(length));
    buffer->total = static_cast<std::uint16_t>(buffer->header + kWordBytes + length);
    return lib.channel.Send(kReliable, buffer);
}

}  // namespace QLNK
