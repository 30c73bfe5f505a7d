// The lobby's keep-alive, the lobby record of message 218 and joining an
// arena (200 out, 201 in).

#include <cstring>
#include <memory>

#include "base/events/game_clock.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/hooks/world_messages.h"

namespace NET {

namespace {

constexpr std::uint32_t kKeepAliveInterval = 1000;

// A due time of 0 means off, so a clock at the wrap point is moved on by one.
std::uint32_t DueAfter(std::uint32_t now) {
    // The sum wraps modulo 2^32: a clock of 0xFFFFFC18 plus 1000 gives exactly 0, which is stored
    // as 1.
    const std::uint32_t due = now + kKeepAliveInterval;
    return due != 0 ? due : 1;
}

}  // namespace

void VNET::ArmKeepAlive() {
    keepAliveDue_ = DueAfter(GAME::GAME_TIME::SystemNow());
}

void VNET::PollKeepAlive() {
    // Comes before the check for a switched-off keep-alive, so the flush happens on each poll.
    FlushFrame();
    if (keepAliveDue_ == 0)
        return;
    const std::uint32_t now = GAME::GAME_TIME::SystemNow();
    // The signed difference keeps the order right across the clock's wrap: at 0xFFFFFFF0 the due
    // time is 0x3D8, the difference is -1000, and the poll waits. A plain comparison would send at
    // once.
    if (static_cast<std::int32_t>(now - keepAliveDue_) < 0)
        return;
    const std::uint8_t message[1] = {67};
    SendGame(message, 1);
    // Counted from now and not from the old due time, so a late poll sends one message instead of
    // a burst to catch up.
    keepAliveDue_ = DueAfter(now);
}

void VNET::OpenFrameBundle() {
    if (coordinatePacking_)
        BeginFrame();
}

void VNET::SendCode64() {
    const std::uint8_t message[1] = {64};
    SendGame(message, 1);
    ArmKeepAlive();
}

// 13 bytes carry the three leading values; the two notice times need 21, and a shorter record
// leaves the earlier ones in place.
void VNET::StoreLobbyRecord(const std::uint8_t* message, int length) {
    if (length < 13)
        return;
    lobbyIndex_ = static_cast<std::int32_t>(U32(message + 1));
    lobby_.valueB = static_cast<std::int32_t>(U32(message + 5));
    lobby_.privilegeLevel = static_cast<std::int32_t>(U32(message + 9));
    lobby_.privileged = lobby_.privilegeLevel != 0;
    if (length >= 21) {
        lobby_.noticeSeconds[0] = static_cast<std::int32_t>(U32(message + 13));
        lobby_.noticeSeconds[1] = static_cast<std::int32_t>(U32(message + 17));
    }
    keepAliveDue_ = 0;
    EVENT_TAKE_PLAYER_INDEX event{message, length};
    GAME::RECEIVER<EVENT_TAKE_PLAYER_INDEX>::Send(event);
}

void VNET::ResetArenaState() {
    batches_.Clear();
    GAME::Use<WORLD_MESSAGES>().ClearArena();
    arena_.justJoined = true;
    arena_.shutDownText = 0;
    arena_.shutDownArgument.clear();
    ArmKeepAlive();
}

void VNET::SendCode200(const char* pilotName, std::int32_t gameId, int squadronId) {
    // Stays -2 until OnJoinConfirm stores a granted index; a refusal leaves it as it is.
    arenaIndex_ = -2;
    std::uint8_t message[40] = {200};
    // The AI host sends the id negated: game 12 travels as 0xFFFFFFF4.
    PutU32(message + 1, static_cast<std::uint32_t>(aiHost_ ? -gameId : gameId));
    message[6] = static_cast<std::uint8_t>(squadronId);
    message[7] = static_cast<std::uint8_t>(squadronId >> 8);
    if (pilotName != nullptr) {
        // At most 31 bytes from offset 8 reach byte 38, so byte 39 stays zero and ends the name.
        // With a null name the field is all zeros and the pilot name kept from before stays.
        std::memcpy(message + 8, pilotName, strnlen(pilotName, 31));
        arena_.pilotName.assign(pilotName, strnlen(pilotName, 31));
    }
    arena_.pilotSquadron = squadronId;
    SendGame(message, sizeof message);
    // Clears the previous arena's data but leaves the pilot's name and squadron, which
    // OnJoinConfirm needs for the player's own record.
    ResetArenaState();
    InstallModeHandlers();
}

void VNET::OnJoinConfirm(const std::uint8_t* message, int length) {
    if (length < 9)
        return;
    const auto index = static_cast<std::int32_t>(U32(message + 1));
    const auto value = static_cast<std::int32_t>(U32(message + 5));
    arena_.gag = 0;
    if (index < 0) {
        const std::uint8_t keepAlive[1] = {67};
        SendGame(keepAlive, 1);
        ArmKeepAlive();
        // The reason is the negated index (taken modulo 2^32: any index is safe).
        EVENT_CANT_JOIN_ARENA event{value, static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(index))};
        GAME::RECEIVER<EVENT_CANT_JOIN_ARENA>::Send(event);
        return;
    }
    if (index < kMaxClients && Client(index) == nullptr && (aiHost_ || value >= 0)) {
        auto* own = new GAMER_CLIENT(index);
        own->name = aiHost_ ? "AI" : arena_.pilotName;
        own->clientId = aiHost_ ? 0 : static_cast<std::uint32_t>(value);
        own->squadron = aiHost_ ? -1 : arena_.pilotSquadron;
        AddClient(own);
        // A record without a session was not taken in by AddClient, so it still belongs to this
        // function and must be deleted here.
        if (own->Session() == nullptr)
            delete own;
    }
    if (!aiHost_ && value >= 0) {
        auto player = std::make_unique<REMOTE_PLAYER>();
        player->name = arena_.pilotName;
        player->clientId = value;
        player->privilege = lobby_.privileged ? 1 : 0;
        // An entry left under the same id goes first, so that joining again does not list the
        // player twice.
        arena_.players.Remove(value);
        EVENT_DLG_PLAYER event{0, &arena_.players.Insert(std::move(player)), -1};
        GAME::RECEIVER<EVENT_DLG_PLAYER>::Send(event);
        arena_.playersChanged = true;
    }
    arenaIndex_ = index;
    // The AI host asks for the server's cost table, a player for the arena's state.
    const std::uint8_t ask[1] = {static_cast<std::uint8_t>(aiHost_ ? 96 : 65)};
    SendGame(ask, 1);
    // The lobby's keep-alive ends with a granted join; the refusal branch above arms it again
    // instead.
    keepAliveDue_ = 0;
}

}  // namespace NET
