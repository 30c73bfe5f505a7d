// The arena's chat, texts, statistics requests and administration commands.
// Texts are cut to fit the 1456-byte message with their header and zero.

#include <cstring>

#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"

namespace NET {

namespace {

// The limit counts the whole message, so AppendText is given the offset where the text starts
// together with this size, not a size for the text alone.
constexpr int kTextBuffer = 1456;

// Turns a camp into a bit mask: camp 3 gives 1 << 3 = 8, and -1 gives 255, which sets all eight
// bits. The & 31 keeps the shift defined for other values, but the result is one byte, so camps 8
// to 31 give 0.
std::uint8_t CampMask(int camp) {
    return camp == -1 ? 255 : static_cast<std::uint8_t>(1u << (camp & 31));
}

}  // namespace

GAMER_CLIENT* VNET::OwnGamerClient() const {
    return arenaIndex_ >= 0 ? GetGamerClient(arenaIndex_) : nullptr;
}

void VNET::SendChat(int channel, const char* text) {
    std::uint8_t message[kTextBuffer] = {20, static_cast<std::uint8_t>(channel)};
    SendGame(message, AppendText(message, 2, kTextBuffer, text));
}

void VNET::SendPlayerText(int value, const char* text) {
    const GAMER_CLIENT* own = OwnGamerClient();
    // The message carries the sender's client id at offset 3, so without an own client record
    // nothing is sent.
    if (own == nullptr)
        return;
    std::uint8_t message[kTextBuffer] = {21};
    PutU16(message + 1, static_cast<std::uint32_t>(value));
    PutU32(message + 3, own->clientId);
    SendGame(message, AppendText(message, 7, kTextBuffer, text));
}

void VNET::SendCode66Text(const char* text, int camp) {
    std::uint8_t message[kTextBuffer] = {66, CampMask(camp)};
    SendGame(message, AppendText(message, 2, kTextBuffer, text));
}

void VNET::SendCode121Text(const char* text, int value, int camp) {
    std::uint8_t message[kTextBuffer] = {121, CampMask(camp), static_cast<std::uint8_t>(value)};
    SendGame(message, AppendText(message, 3, kTextBuffer, text));
}

void VNET::SendCode25(std::int32_t clientId, int arenaIndex) {
    // Zero and negative ids are dropped before a message is built.
    if (clientId <= 0)
        return;
    std::uint8_t message[7] = {25};
    PutU32(message + 1, static_cast<std::uint32_t>(clientId));
    PutU16(message + 5, static_cast<std::uint32_t>(arenaIndex));
    SendGame(message, sizeof message);
}

void VNET::SendAdminCommand(int code, const char* pilotName, std::int32_t value, std::int32_t duration) {
    // Any code other than 85 goes out as 86. The layout is the code byte, a 32-byte name field and
    // two 32-bit values: 1 + 32 + 4 + 4 = 41.
    std::uint8_t message[41] = {static_cast<std::uint8_t>(code == 85 ? 85 : 86)};
    PutField(message + 1, 32, pilotName);
    PutU32(message + 33, static_cast<std::uint32_t>(value));
    PutU32(message + 37, static_cast<std::uint32_t>(duration));
    SendGame(message, sizeof message);
}

}  // namespace NET
