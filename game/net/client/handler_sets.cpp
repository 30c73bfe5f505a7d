// The two handler sets of the game client's table: codes handled in both
// modes, and those set by mode (the other mode gets an empty entry).
// Handlers of codes whose payloads have no reader yet accept the message
// and do nothing with it; the families' readers replace them.

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"
#include "net/client/version_answer.h"

namespace NET {

namespace {

void Accepted(VNET&, const std::uint8_t*, int) {}

// 222: the server's version record, copied whole for the start-up check.
void OnVersionAnswer(VNET&, const std::uint8_t* message, int length) {
    if (length < kVersionAnswerLength)
        return;
    std::memcpy(VersionAnswerBuffer().data(), message, kVersionAnswerLength);
}

// 67: the server's keep-alive probe, echoed unchanged.
void OnKeepAlive(VNET& client, const std::uint8_t* message, int length) {
    client.SendGame(message, length);
}

// 89: a time probe, answered with its value and the library's local clock.
void OnTimeProbe(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    std::uint8_t answer[9] = {89};
    std::memcpy(answer + 1, message + 1, 4);
    PutU32(answer + 5, client.Library().GetTime());
    client.SendGame(answer, sizeof answer);
}

void OnJoinAnswer(VNET& client, const std::uint8_t* message, int length) {
    client.OnJoinConfirm(message, length);
}

// 214: the player id slot, which is also the server's answer to the AI
// host's game definition (0 refused, positive accepted) that its start-up
// step waits for.
void OnPlayerIdSlot(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    const auto value = static_cast<std::int32_t>(U32(message + 1));
    client.SetPlayerIdSlot(value);
    client.SetGameAccepted(value);
}

void OnLobbyRecord(VNET& client, const std::uint8_t* message, int length) {
    client.StoreLobbyRecord(message, length);
}

// The families' handlers, where the mode's set handles their codes.
void InstallFamilyHandlers(VNET& client) {
    static const HANDLER_LIST handlers = [] {
        HANDLER_LIST list;
        AddLobbyHandlers(list);
        AddPlayerHandlers(list);
        AddWorldHandlers(list);
        AddCombatHandlers(list);
        AddAirfieldHandlers(list);
        return list;
    }();
    for (const auto& [code, handler] : handlers)
        if (client.Handler(code) != nullptr)
            client.SetHandler(code, handler);
}

void Set(VNET& client, std::initializer_list<int> codes, VNET::HANDLER handler) {
    for (int code : codes) client.SetHandler(code, handler);
}

void SetRange(VNET& client, int first, int last, VNET::HANDLER handler) {
    for (int code = first; code <= last; ++code) client.SetHandler(code, handler);
}

}  // namespace

VERSION_ANSWER& VersionAnswerBuffer() {
    static VERSION_ANSWER answer{};
    return answer;
}

void VNET::InstallHandlers() {
    Set(*this,
        {20, 21, 25, 35, 39, 41, 42, 43, 45, 47, 48, 49, 50, 56, 57, 58, 61, 62, 63,  65,  66,  67,  69,
         70, 71, 74, 77, 78, 79, 80, 85, 86, 87, 88, 89, 90, 91, 92, 96, 97, 99, 103, 121, 123, 228, 229},
        &Accepted);
    SetRange(*this, 201, 220, &Accepted);
    SetRange(*this, 222, 226, &Accepted);
    SetRange(*this, 231, 234, &Accepted);
    SetHandler(222, &OnVersionAnswer);
    SetHandler(67, &OnKeepAlive);
    SetHandler(89, &OnTimeProbe);
    SetHandler(201, &OnJoinAnswer);
    SetHandler(214, &OnPlayerIdSlot);
    SetHandler(218, &OnLobbyRecord);
    SetHandler(40, aiHost_ ? nullptr : &Accepted);
    Set(*this, {46, 98, 100, 101, 117, 200}, nullptr);
    InstallFamilyHandlers(*this);
}

void VNET::InstallModeHandlers() {
    Set(*this,
        {22, 23, 26, 27, 28, 29, 30, 33, 34, 36, 38, 51, 52, 54, 55, 72, 73, 75, 76, 82, 93, 94, 116, 122},
        &Accepted);
    const HANDLER normal = aiHost_ ? nullptr : &Accepted;
    const HANDLER aiHost = aiHost_ ? &Accepted : nullptr;
    Set(*this, {60, 107, 108, 114, 120}, normal);
    Set(*this, {59, 105, 106, 111, 112, 113, 115, 118, 119}, aiHost);
    Set(*this, {24, 31, 32, 37, 44, 53, 109, 110}, nullptr);
    InstallFamilyHandlers(*this);
}

}  // namespace NET
