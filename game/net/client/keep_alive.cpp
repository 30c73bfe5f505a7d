// The lobby's keep-alive, the lobby record of message 218 and joining an
// arena (200 out, 201 in).

#include <cstring>

#include "base/events/game_clock.h"
#include "net/client/game_client.h"
#include "net/client/message_bytes.h"

namespace NET {

namespace {

constexpr std::uint32_t kKeepAliveInterval = 1000;

// A due time of 0 means off, so a clock at the wrap point is moved on by one.
std::uint32_t DueAfter(std::uint32_t now) {
    const std::uint32_t due = now + kKeepAliveInterval;
    return due != 0 ? due : 1;
}

}  // namespace

void VNET::ArmKeepAlive() {
    keepAliveDue_ = DueAfter(GAME::GAME_TIME::SystemNow());
}

void VNET::PollKeepAlive() {
    FlushFrame();
    if (keepAliveDue_ == 0)
        return;
    const std::uint32_t now = GAME::GAME_TIME::SystemNow();
    if (static_cast<std::int32_t>(now - keepAliveDue_) < 0)
        return;
    const std::uint8_t message[1] = {67};
    SendGame(message, 1);
    keepAliveDue_ = DueAfter(now);
}

void VNET::SendCode64() {
    const std::uint8_t message[1] = {64};
    SendGame(message, 1);
    ArmKeepAlive();
}

void VNET::StoreLobbyRecord(const std::uint8_t* message, int length) {
    if (length < 13)
        return;
    lobbyIndex_ = static_cast<std::int32_t>(U32(message + 1));
    lobby_.valueB = static_cast<std::int32_t>(U32(message + 5));
    lobby_.privileged = U32(message + 9) != 0;
    if (length >= 21) {
        lobby_.arenaValues[0] = static_cast<std::int32_t>(U32(message + 13));
        lobby_.arenaValues[1] = static_cast<std::int32_t>(U32(message + 17));
    }
    keepAliveDue_ = 0;
}

void VNET::SendCode200(const char* pilotName, std::int32_t gameId, int squadronId) {
    arenaIndex_ = -2;
    std::uint8_t message[40] = {200};
    PutU32(message + 1, static_cast<std::uint32_t>(aiHost_ ? -gameId : gameId));
    message[6] = static_cast<std::uint8_t>(squadronId);
    message[7] = static_cast<std::uint8_t>(squadronId >> 8);
    if (pilotName != nullptr)
        std::memcpy(message + 8, pilotName, strnlen(pilotName, 31));
    SendGame(message, sizeof message);
    ArmKeepAlive();
    InstallModeHandlers();
}

void VNET::OnJoinConfirm(const std::uint8_t* message, int length) {
    if (length < 9)
        return;
    const auto index = static_cast<std::int32_t>(U32(message + 1));
    if (index < 0) {
        const std::uint8_t keepAlive[1] = {67};
        SendGame(keepAlive, 1);
        ArmKeepAlive();
        return;
    }
    arenaIndex_ = index;
    // The AI host asks for the server's cost table, a player for the arena's state.
    const std::uint8_t ask[1] = {static_cast<std::uint8_t>(aiHost_ ? 96 : 65)};
    SendGame(ask, 1);
    keepAliveDue_ = 0;
}

}  // namespace NET
