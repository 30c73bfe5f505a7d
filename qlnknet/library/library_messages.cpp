// The exports of the connection, messages and time. The connection and
// application-space handshakes, the input queue and the network clock come
// later; until then those exports answer as a library that is not connected.

#include <algorithm>
#include <cstring>

#include "qlnknet/library/library_state.h"

namespace QLNK {
namespace {

int Returns(const char* name, int result) {
    Library().log.Category(kLogArguments, "%s returns %d\n", name, result);
    return result;
}

int Called(const char* name) {
    Library().log.Category(kLogCalls, "%s\n", name);
    return 0;
}

// The message word: command, kind APPSPACE (2), the data length.
std::uint32_t MessageWord(std::uint16_t command, int length) {
    // The length starts at bit 20, leaving it 12 bits (at most 4095), and the kind at bit 16.
    // Command 5 with 8 bytes of data gives 0x00820005.
    return static_cast<std::uint32_t>(length) << 20 | 2u << 16 | command;
}

}  // namespace
}  // namespace QLNK

using QLNK::Library;

extern "C" {

int qlnkConnect(int appType, QLNK_CALLBACK pfnCallbackProc) {
    QLNK::Called("qlnkConnect");
    (void)appType;
    (void)pfnCallbackProc;
    return QLNK::Returns("qlnkConnect", -163);
}

int qlnkDisconnect(void) {
    QLNK::Called("qlnkDisconnect");
    // This ends the connection but leaves the channel started and the library open, unlike
    // qlnkClose, which also stops the channel.
    Library().channel.Close(nullptr);
    return QLNK::Returns("qlnkDisconnect", 0);
}

int qlnkGetConnectionStatus(QLNK_CONNECTION_STATUS* pCStatus) {
    QLNK::Called("qlnkGetConnectionStatus");
    QLNK::CHANNEL& channel = Library().channel;
    // The state is read whether or not a status structure is given, so a caller can pass null to
    // learn just the result.
    const int state = channel.State();
    if (pCStatus) {
        const QLNK::CONNECTION_STATUS status = channel.Status();
        pCStatus->periodLoss = status.periodLoss;
        pCStatus->totalLoss = status.totalLoss;
        pCStatus->roundTrip = status.roundTrip;
        pCStatus->averageRoundTrip = status.averageRoundTrip;
        pCStatus->connectedTime = status.connectedTime;
    }
    // A suspended connection still counts as connected and gives 0. A closed one gives -109 and
    // every other state -110.
    const int result = state == QLNK::kConnected || state == QLNK::kSuspended ? 0
                       : state == QLNK::kClosed                               ? -109
                                                                              : -110;
    return QLNK::Returns("qlnkGetConnectionStatus", result);
}

int qlnkGetUserName(char* buffer, int cchBufSz) {
    QLNK::Called("qlnkGetUserName");
    // The name is reported as empty; a null buffer or a size of zero is left untouched and the
    // result is still 0.
    if (buffer && cchBufSz > 0)
        buffer[0] = '\0';
    return QLNK::Returns("qlnkGetUserName", 0);
}

int qlnkEnterAppSpace(uint16_t appSpace, const char* name, const void* value8, const char* userName,
                      const void* extra, int extraLength) {
    QLNK::Called("qlnkEnterAppSpace");
    (void)appSpace, (void)name, (void)value8, (void)userName, (void)extra, (void)extraLength;
    return QLNK::Returns("qlnkEnterAppSpace", -110);
}

int qlnkExitAppSpace(int iReason) {
    QLNK::Called("qlnkExitAppSpace");
    (void)iReason;
    return QLNK::Returns("qlnkExitAppSpace", -110);
}

int qlnkSendMessage(int iPriority, uint16_t uCmd, const void* pBuffer, int cbLength) {
    QLNK::Called("qlnkSendMessage");
    // The arguments are checked before a buffer is taken, so a refusal has nothing to give back. A
    // message without data may pass a null pointer.
    if (cbLength < 0 || cbLength > QLNK::kMostMessageBytes || (cbLength > 0 && !pBuffer))
        return QLNK::Returns("qlnkSendMessage", -3);
    QLNK::CHANNEL& channel = Library().channel;
    QLNK::PACKET_BUFFER* buffer = nullptr;
    int result = channel.PrepareToSend(&buffer);
    if (result == 0) {
        std::uint8_t* payload = buffer->packet + buffer->header;
        QLNK::Store32(payload, QLNK::MessageWord(uCmd, cbLength));
        if (cbLength > 0)
            std::memcpy(payload + 4, pBuffer, static_cast<std::size_t>(cbLength));
        // The total counts the channel's header as well as the word: 100 bytes of data make it
        // header + 104.
        buffer->total = static_cast<std::uint16_t>(buffer->header + 4 + cbLength);
        // Priorities other than 1 and 2 are not refused; they go out as standard.
        const int cls = iPriority == 1 ? QLNK::kUrgent : iPriority == 2 ? QLNK::kReliable : QLNK::kStandard;
        result = channel.Send(cls, buffer);
    }
    return QLNK::Returns("qlnkSendMessage", result);
}

int qlnkUpdate(int nMaxMessages) {
    (void)nMaxMessages;
    return 0;  // nothing is queued for delivery yet
}

uint32_t qlnkGetTime(void) {
    return 0;  // before synchronisation
}

int qlnkGetNetworkTime(uint64_t* pTime) {
    QLNK::Called("qlnkGetNetworkTime");
    if (pTime)
        *pTime = 0;
    return QLNK::Returns("qlnkGetNetworkTime", -100);
}

int qlnkGetTimeState(void) {
    const int state = Library().channel.State();
    // The two codes tell a caller whether a connection exists: -100 means there is one but no
    // network time yet, -110 that there is none.
    return state == QLNK::kConnected || state == QLNK::kSuspended ? -100 : -110;
}

}  // extern "C"
