// The exports that send application messages: single messages, messages
// written into a buffer of the library, and message lists.

#include <cstring>

#include "qlnknet/library/library_state.h"
#include "qlnknet/session/message_word.h"

namespace QLNK {
namespace {

// Stored in the upper half of the word before a handed-out buffer's data, so that
// qlnkSendMessageBuffer can recognise the pointer when it comes back.
constexpr std::uint32_t kBufferMarker = 0x1234;

int Returns(const char* name, int result) {
    Library().log.Category(kLogArguments, "%s returns %d\n", name, result);
    return result;
}

// Values other than 1 and 2 fall back to the standard class instead of being an error.
int ClassOfPriority(int priority) {
    return priority == 1 ? kUrgent : priority == 2 ? kReliable : kStandard;
}

// Writes the word and sends a prepared buffer whose data is in place.
int SendPrepared(LIBRARY& lib, PACKET_BUFFER* buffer, int priority, std::uint32_t word, int length) {
    // The word goes directly before the data. In a buffer from qlnkGetMessageBuffer it overwrites
    // the marker, so the marker must have been checked by then.
    std::uint8_t* payload = buffer->packet + buffer->header;
    Store32(payload, word);
    buffer->total = static_cast<std::uint16_t>(buffer->header + kWordBytes + length);
    return lib.channel.Send(ClassOfPriority(priority), buffer);
}

// The room depends on this buffer's header, whose size can differ between packets, so it must be
// asked again after each PrepareToSend.
int ListRoom(const PACKET_BUFFER* buffer) {
    return kPacketBytes - buffer->header - kWordBytes;
}

// Begins the list (a fresh packet with the SYSTEM word of command 204).
int BeginList(LIBRARY& lib, int priority) {
    PACKET_BUFFER* buffer = nullptr;
    // On failure the list fields stay as they were; a caller renewing a list has to clear inUse
    // itself.
    const int prepared = lib.channel.PrepareToSend(&buffer);
    if (prepared != 0)
        return prepared;
    // Zeroing the whole payload means that the padding bytes between entries go out as zeros,
    // since qlnkAddMessageToList does not write them.
    std::memset(buffer->packet + buffer->header, 0, static_cast<std::size_t>(kPacketBytes - buffer->header));
    Store32(buffer->packet + buffer->header, MessageWord(kKindSystem, kRecordMessageList, 0));
    lib.list.inUse = true;
    lib.list.priority = priority;
    lib.list.buffer = buffer;
    lib.list.used = 0;
    return 0;
}

// Sends the list's packet; the list holds no buffer afterwards.
int SendList(LIBRARY& lib) {
    PACKET_BUFFER* buffer = lib.list.buffer;
    // The list lets go of the buffer before it is sent, so no later call can reach a packet that
    // now belongs to the channel, even if the send fails.
    lib.list.buffer = nullptr;
    const int used = lib.list.used;
    lib.list.used = 0;
    // The word written by BeginList had length 0; it is replaced here by one with the real number
    // of entry bytes.
    return SendPrepared(lib, buffer, lib.list.priority, MessageWord(kKindSystem, kRecordMessageList, used),
                        used);
}

MESSAGE_LIST* ListOf(LIBRARY& lib, QLNK_MESSAGE_LIST handle) {
    auto* list = reinterpret_cast<MESSAGE_LIST*>(handle);
    // A handle is accepted only if it is the address of the library's one list, and that list is
    // begun and holds a packet. Comparing the address first means that a foreign pointer is not
    // read.
    return list == &lib.list && list->inUse && list->buffer ? list : nullptr;
}

// Sends the full list and begins the next; on failure the list ends.
int SendAndRenew(LIBRARY& lib) {
    int result = SendList(lib);
    if (result != 0) {
        lib.log.Write("qlnkAddMessageToList\n Error:: Send failed - Error %d!\n", result);
        lib.list.inUse = false;
        return result;
    }
    // The new packet keeps the priority of the first. If it cannot be prepared, the entries
    // already sent stay sent, but the handle stops working and the caller must begin a new list.
    result = BeginList(lib, lib.list.priority);
    if (result != 0) {
        lib.log.Write("qlnkBeginMessageList\n Error:: Cannot reset message list!\n");
        lib.list.inUse = false;
    }
    return result;
}

}  // namespace
}  // namespace QLNK

using QLNK::Library;

extern "C" {

int qlnkSendMessage(int iPriority, uint16_t uCmd, const void* pBuffer, int cbLength) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkSendMessage\n");
    if (cbLength < 0 || cbLength > QLNK::kMostMessageData || (cbLength > 0 && !pBuffer))
        return QLNK::Returns("qlnkSendMessage", -3);
    QLNK::PACKET_BUFFER* buffer = nullptr;
    // A buffer is taken only after the arguments have passed, so the refusal above has none to
    // return.
    int result = lib.channel.PrepareToSend(&buffer);
    if (result == 0) {
        if (cbLength > 0)
            std::memcpy(buffer->packet + buffer->header + QLNK::kWordBytes, pBuffer,
                        static_cast<std::size_t>(cbLength));
        result = QLNK::SendPrepared(lib, buffer, iPriority,
                                    QLNK::MessageWord(QLNK::kKindAppSpace, uCmd, cbLength), cbLength);
    }
    return QLNK::Returns("qlnkSendMessage", result);
}

int qlnkGetMessageBuffer(void** ppBuffer) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkGetMessageBuffer\n");
    if (!ppBuffer)
        return QLNK::Returns("qlnkGetMessageBuffer", -3);
    *ppBuffer = nullptr;
    QLNK::PACKET_BUFFER* buffer = nullptr;
    const int result = lib.channel.PrepareToSend(&buffer);
    if (result == 0) {
        std::uint8_t* data = buffer->packet + buffer->header + QLNK::kWordBytes;
        // The distance back to the start of the buffer is stored in the lower 16 bits: data 40
        // bytes in gives 0x12340028. It is what leads from the caller's pointer back to the
        // PACKET_BUFFER.
        const auto back = static_cast<std::uint32_t>(data - reinterpret_cast<std::uint8_t*>(buffer));
        QLNK::Store32(data - QLNK::kWordBytes, QLNK::kBufferMarker << 16 | back);
        *ppBuffer = data;
    }
    return QLNK::Returns("qlnkGetMessageBuffer", result);
}

int qlnkSendMessageBuffer(int iPriority, uint16_t uCmd, void* pBuffer, int cbLength) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkSendMessageBuffer\n");
    if (!pBuffer)
        return QLNK::Returns("qlnkSendMessageBuffer", -3);
    auto* data = static_cast<std::uint8_t*>(pBuffer);
    const std::uint32_t marker = QLNK::Load32(data - QLNK::kWordBytes);
    // The pointer is only computed here; its fields are read after the marker matches and the pool
    // confirms that it owns the buffer.
    auto* buffer = reinterpret_cast<QLNK::PACKET_BUFFER*>(data - (marker & 0xFFFFu));
    // Only a buffer handed out by qlnkGetMessageBuffer is taken back.
    if (marker >> 16 != QLNK::kBufferMarker || !lib.channel.Pool().Owns(buffer) ||
        data != buffer->packet + buffer->header + QLNK::kWordBytes)
        return QLNK::Returns("qlnkSendMessageBuffer", -3);
    if (cbLength < 0 || cbLength > QLNK::kMostMessageData) {
        // A wrong length still ends the caller's hold on the buffer: it goes back to the pool and
        // the pointer must not be used again. The refusals above leave the buffer where it is.
        lib.channel.GiveBack(buffer);
        return QLNK::Returns("qlnkSendMessageBuffer", -3);
    }
    const int result = QLNK::SendPrepared(lib, buffer, iPriority,
                                          QLNK::MessageWord(QLNK::kKindAppSpace, uCmd, cbLength), cbLength);
    return QLNK::Returns("qlnkSendMessageBuffer", result);
}

int qlnkBeginMessageList(int iPriority, QLNK_MESSAGE_LIST* pMList) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkBeginMessageList\n");
    if (!pMList)
        return QLNK::Returns("qlnkBeginMessageList", -3);
    *pMList = nullptr;
    // There is one list per library, so a second begin is refused until qlnkSendMessageList or a
    // failed renewal ends the first.
    if (lib.list.inUse) {
        lib.log.Write("qlnkBeginMessageList\n Error:: Msg list in use for this connection!\n");
        return QLNK::Returns("qlnkBeginMessageList", -3);
    }
    const int result = QLNK::BeginList(lib, iPriority);
    if (result == 0)
        *pMList = reinterpret_cast<QLNK_MESSAGE_LIST>(&lib.list);
    return QLNK::Returns("qlnkBeginMessageList", result);
}

int qlnkAddMessageToList(QLNK_MESSAGE_LIST MList, uint16_t uCmd, const void* pBuffer, int cbLength) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkAddMessageToList\n");
    QLNK::MESSAGE_LIST* list = QLNK::ListOf(lib, MList);
    if (!list || cbLength < 0 || (cbLength > 0 && !pBuffer))
        return QLNK::Returns("qlnkAddMessageToList", -3);
    // Each entry has a 4-byte head (command, length) and data padded to a multiple of four. Five
    // bytes of data need 4 + 8 = 12, and an empty message needs 4.
    const int need = 4 + ((cbLength + 3) & ~3);
    if (need > QLNK::ListRoom(list->buffer))
        return QLNK::Returns("qlnkAddMessageToList", -3);  // no list would hold it
    // The entry does not fit behind the others, so the packet goes out as it is and the entry
    // opens the next one; an entry is not split.
    if (need > QLNK::ListRoom(list->buffer) - list->used) {
        if (const int renewed = QLNK::SendAndRenew(lib); renewed != 0)
            return QLNK::Returns("qlnkAddMessageToList", renewed);
        if (need > QLNK::ListRoom(list->buffer))
            return QLNK::Returns("qlnkAddMessageToList", -3);  // the new packet carries a TIME section
    }
    std::uint8_t* entry = list->buffer->packet + list->buffer->header + QLNK::kWordBytes + list->used;
    QLNK::Store16(entry, uCmd);
    // The length without padding is stored, so a reader has to round it up to four to find the
    // next entry.
    QLNK::Store16(entry + 2, static_cast<std::uint16_t>(cbLength));
    if (cbLength > 0)
        std::memcpy(entry + 4, pBuffer, static_cast<std::size_t>(cbLength));
    list->used += need;
    int result = 0;
    // A packet filled to the last byte is sent at once. An error here can therefore concern the
    // following packet, after the entry itself was already sent.
    if (list->used == QLNK::ListRoom(list->buffer))
        result = QLNK::SendAndRenew(lib);
    return QLNK::Returns("qlnkAddMessageToList", result);
}

int qlnkSendMessageList(QLNK_MESSAGE_LIST MList) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkSendMessageList\n");
    QLNK::MESSAGE_LIST* list = QLNK::ListOf(lib, MList);
    if (!list)
        return QLNK::Returns("qlnkSendMessageList", -3);
    int result = 0;
    // After an automatic send the current packet may be empty; it is then given back instead of
    // being sent without entries.
    if (list->used > 0) {
        result = QLNK::SendList(lib);
        if (result != 0)
            lib.log.Write("qlnkSendMessageList\n Error:: Send failed - Error %d!\n", result);
    } else {
        lib.channel.GiveBack(list->buffer);
        list->buffer = nullptr;
    }
    // The list ends whether the send worked or not, so the handle is used up after this call.
    list->inUse = false;
    return QLNK::Returns("qlnkSendMessageList", result);
}

int qlnkUpdate(int nMaxMessages) {
    return QLNK::DeliverQueued(Library(), nMaxMessages);
}

}  // extern "C"
