// The lobby's and the arena screens' requests. Squadron passwords travel as
// the server's protocol has them, in the clear over its unencrypted UDP
// channel; they are never logged or shown here.

#include <cstring>

#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_codes.h"
#include "net/client/message_handlers.h"

namespace NET {

namespace {

constexpr int kChatBuffer = 1452;
constexpr int kSquadronBuffer = 2056;

}  // namespace

// Copies at most size - 1 bytes and writes no terminator itself, so the field must already be
// zeroed, as the callers' buffers are. A password of 20 characters in a field of 16 is cut to 15,
// and the last byte stays 0. A null text leaves the field empty.
void PutField(std::uint8_t* at, int size, const char* text) {
    if (text != nullptr && size > 0)
        std::memcpy(at, text, strnlen(text, static_cast<std::size_t>(size - 1)));
}

// Returns the new used length with the terminator counted in, so calls can be chained: "abc" at
// used 1 fills bytes 1 to 3, puts the zero at 4 and returns 5. Text that does not fit is cut, and
// a full buffer is returned unchanged, without a terminator.
int AppendText(std::uint8_t* buffer, int used, int capacity, const char* text) {
    if (used >= capacity)
        return used;
    const std::size_t room = static_cast<std::size_t>(capacity - used - 1);
    const std::size_t size = text != nullptr ? strnlen(text, room) : 0;
    std::memcpy(buffer + used, text, size);
    buffer[used + static_cast<int>(size)] = 0;
    return used + static_cast<int>(size) + 1;
}

void VNET::SendCode(int code) {
    const std::uint8_t message[1] = {static_cast<std::uint8_t>(code)};
    SendGame(message, 1);
}

void VNET::SendCodeValue(int code, std::int32_t value) {
    std::uint8_t message[5] = {static_cast<std::uint8_t>(code)};
    PutU32(message + 1, static_cast<std::uint32_t>(value));
    SendGame(message, sizeof message);
}

void VNET::SendLobbyChat(const char* text) {
    // Without a pilot name there is no sender to put in front of the text, so nothing is sent.
    if (arena_.pilotName.empty())
        return;
    std::uint8_t message[kChatBuffer] = {GAME_MESSAGE::kLobbyChat};
    // The name may use one byte less than the buffer, so that the text after it has room for at
    // least its terminator.
    int used = AppendText(message, 1, kChatBuffer - 1, arena_.pilotName.c_str());
    used = AppendText(message, used, kChatBuffer, text);
    SendGame(message, used);
}

void VNET::SendSquadronJoin(std::int32_t squadronId, const char* password) {
    std::uint8_t message[21] = {GAME_MESSAGE::kSquadronJoin};
    PutU32(message + 1, static_cast<std::uint32_t>(squadronId));
    PutField(message + 5, 16, password);
    SendGame(message, sizeof message);
}

// Goes out as a join request with squadron id 0 and an empty password.
void VNET::SendSquadronQuit() {
    const std::uint8_t message[21] = {GAME_MESSAGE::kSquadronJoin};
    SendGame(message, sizeof message);
}

void VNET::SendCode213(std::int32_t arenaId) {
    std::uint8_t message[21] = {GAME_MESSAGE::kArenaCounts};
    PutU32(message + 1, static_cast<std::uint32_t>(arenaId));
    SendGame(message, sizeof message);
}

// The length sent is what the two texts really take up, not the buffer's size.
void VNET::SendSquadronTexts(int code, std::int32_t squadronId, const char* oldText, const char* newText) {
    std::uint8_t message[kSquadronBuffer] = {static_cast<std::uint8_t>(code)};
    PutU32(message + 1, static_cast<std::uint32_t>(squadronId));
    // The old text leaves room for at least the new one's terminator.
    int used = AppendText(message, 5, kSquadronBuffer - 1, oldText);
    used = AppendText(message, used, kSquadronBuffer, newText);
    SendGame(message, used);
}

void VNET::SendRemoveMember(std::int32_t squadronId, const char* name) {
    std::uint8_t message[kSquadronBuffer] = {GAME_MESSAGE::kRemoveMember};
    PutU32(message + 1, static_cast<std::uint32_t>(squadronId));
    SendGame(message, AppendText(message, 5, kSquadronBuffer, name));
}

void VNET::SendCode220(int value, const char* arenaName, const std::uint8_t* definition, int length) {
    // A negative length or a missing definition sends the 37-byte head alone; without this a
    // negative length would turn into a huge size below.
    if (length < 0 || definition == nullptr)
        length = 0;
    // The zero fill matters: PutField relies on it to end the arena name, which takes bytes 5 to
    // 36, and byte 2 is sent as 0.
    std::vector<std::uint8_t> message(37 + static_cast<std::size_t>(length), 0);
    message[0] = GAME_MESSAGE::kNewArena;
    message[1] = 35;
    PutU16(message.data() + 3, static_cast<std::uint32_t>(value));
    PutField(message.data() + 5, 32, arenaName);
    if (length > 0)
        std::memcpy(message.data() + 37, definition, static_cast<std::size_t>(length));
    SendGame(message.data(), static_cast<int>(message.size()));
    ArmKeepAlive();
}

// Each code has its own size and name offset: 1 for delete, 6 for select and 2 for create. A code
// that is neither delete nor select is sent as create, whatever its value.
void VNET::SendPilotName(int code, const char* name) {
    if (code == GAME_MESSAGE::kDeletePilotName) {
        std::uint8_t message[33] = {GAME_MESSAGE::kDeletePilotName};
        PutField(message + 1, 32, name);
        SendGame(message, sizeof message);
    } else if (code == GAME_MESSAGE::kSelectPilotName) {
        std::uint8_t message[38] = {GAME_MESSAGE::kSelectPilotName};
        PutField(message + 6, 32, name);
        SendGame(message, sizeof message);
    } else {
        std::uint8_t message[34] = {GAME_MESSAGE::kCreatePilotName};
        PutField(message + 2, 32, name);
        SendGame(message, sizeof message);
    }
}

void VNET::SendCode229(std::int32_t a, std::int32_t b) {
    std::uint8_t message[13] = {GAME_MESSAGE::kPilotRank};
    PutU32(message + 1, static_cast<std::uint32_t>(a));
    PutU32(message + 5, static_cast<std::uint32_t>(b));
    PutU32(message + 9, 0xFFFFFFFFu);
    SendGame(message, sizeof message);
}

// Byte 1 stays 0, and the two 32-byte fields at 2 and 34 make up the 66 bytes. Each name is cut to
// 31 bytes.
void VNET::SendCode231(const char* oldName, const char* newName) {
    std::uint8_t message[66] = {GAME_MESSAGE::kEditPilotName};
    PutField(message + 2, 32, oldName);
    PutField(message + 34, 32, newName);
    SendGame(message, sizeof message);
}

void VNET::SendCode58(const std::uint8_t* planeTypes, int count) {
    std::uint8_t message[129] = {GAME_MESSAGE::kPlaneTypeLimits};
    // Keeps the copy within the 128 bytes after the code: a count of 200 becomes 128, while a
    // negative count or a null list becomes 0 and only the code byte is sent.
    count = count < 0 || planeTypes == nullptr ? 0 : count > 128 ? 128 : count;
    if (count > 0)
        std::memcpy(message + 1, planeTypes, static_cast<std::size_t>(count));
    SendGame(message, 1 + count);
}

// The last-camp query: the code in a message of 6 bytes.
void VNET::SendCode61() {
    const std::uint8_t message[6] = {GAME_MESSAGE::kLastCampCheck, 0, 0, 0, 0, 0};
    SendGame(message, sizeof message);
}

void VNET::SendCode68(int value) {
    // Only the low byte of value travels, so 256 would arrive as 0.
    const std::uint8_t message[3] = {GAME_MESSAGE::kArenaScreenLeft, static_cast<std::uint8_t>(value), 0};
    SendGame(message, sizeof message);
}

}  // namespace NET
