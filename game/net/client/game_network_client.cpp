/*
 * Passes each request on to the single VNET, which is looked up again through VNET::Instance() on
 * every call, so no pointer is held across a stop. With no client running, commands do nothing and
 * the yes/no questions answer false. Start brings the client up and Close takes it down; the
 * accepted value is also kept here, so that it can be set and read without a client.
 */
#include "net/client/game_network_client.h"

#include "base/events/game_clock.h"

namespace NET {

GAME_NETWORK_CLIENT::GAME_NETWORK_CLIENT(LIBRARY& library, std::function<VNET::OPTIONS()> options)
    : library_(library), options_(std::move(options)) {}

bool GAME_NETWORK_CLIENT::GameClientExists() {
    return VNET::Instance() != nullptr;
}

void GAME_NETWORK_CLIENT::Update(int wait) {
    if (VNET::Instance() != nullptr)
        library_.Update(wait);
}

void GAME_NETWORK_CLIENT::PollKeepAlive() {
    if (VNET* client = VNET::Instance())
        client->PollKeepAlive();
}

void GAME_NETWORK_CLIENT::RearmLobbyKeepAlive() {
    if (VNET* client = VNET::Instance())
        client->ArmKeepAlive();
}

void GAME_NETWORK_CLIENT::FlushStoredMessages() {
    if (VNET* client = VNET::Instance())
        client->FlushStoredMessages();
}

bool GAME_NETWORK_CLIENT::Start() {
    if (VNET::Instance() != nullptr)
        return true;
    // Calling an empty std::function would throw, so default options stand in when none was given.
    return VNET::StartClient(library_, options_ ? options_() : VNET::OPTIONS()) != nullptr;
}

bool GAME_NETWORK_CLIENT::SendingStopped() {
    VNET* client = VNET::Instance();
    return client != nullptr && client->StopSending();
}

bool GAME_NETWORK_CLIENT::SendingSuspended() {
    VNET* client = VNET::Instance();
    return client != nullptr && client->Suspended();
}

void GAME_NETWORK_CLIENT::Send(const std::uint8_t* bytes, int length) {
    if (VNET* client = VNET::Instance())
        client->SendGame(bytes, length);
}

bool GAME_NETWORK_CLIENT::TimeSynchronised() {
    VNET* client = VNET::Instance();
    return client != nullptr && client->TimeSynchronised();
}

// A running client answers with its own value, which message 214 changes without touching
// accepted_; accepted_ is the answer only while no client exists, and is -1 until set.
std::int32_t GAME_NETWORK_CLIENT::GameAccepted() {
    VNET* client = VNET::Instance();
    return client != nullptr ? client->GameAccepted() : accepted_;
}

void GAME_NETWORK_CLIENT::SetGameAccepted(std::int32_t accepted) {
    accepted_ = accepted;
    if (VNET* client = VNET::Instance())
        client->SetGameAccepted(accepted);
}

void GAME_NETWORK_CLIENT::ResetOnDisconnect() {
    if (VNET* client = VNET::Instance())
        client->Reset();
}

void GAME_NETWORK_CLIENT::SendCode64() {
    if (VNET* client = VNET::Instance())
        client->SendCode64();
}

void GAME_NETWORK_CLIENT::Close() {
    VNET::StopClient();
}

// Gives 0 without a client, even though the game clock itself could still be read.
std::uint32_t GAME_NETWORK_CLIENT::SessionGameTime() {
    return VNET::Instance() != nullptr ? GAME::GAME_TIME::Now() : 0;
}

}  // namespace NET
