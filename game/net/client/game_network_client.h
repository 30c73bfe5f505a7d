#pragma once

// The network client the program installs: the game client over the
// network library, as the start-up steps, the transitions and the
// shut-down ask for it (NETWORK_CLIENT).

#include <functional>
#include <memory>

#include "net/client/game_client.h"
#include "net/network_client.h"

namespace NET {

class GAME_NETWORK_CLIENT : public NETWORK_CLIENT {
public:
    // options: read when the client starts (the command line is parsed by then).
    GAME_NETWORK_CLIENT(LIBRARY& library, std::function<VNET::OPTIONS()> options);

    bool GameClientExists() override;
    void Update(int wait) override;
    void PollKeepAlive() override;
    void FlushStoredMessages() override;
    bool Start() override;
    bool SendingStopped() override;
    bool SendingSuspended() override;
    void Send(const std::uint8_t* bytes, int length) override;
    bool TimeSynchronised() override;
    std::int32_t GameAccepted() override;
    void SetGameAccepted(std::int32_t accepted) override;
    void RearmLobbyKeepAlive() override;
    void ResetOnDisconnect() override;
    void SendCode64() override;
    void Close() override;
    std::uint32_t SessionGameTime() override;

private:
    LIBRARY& library_;
    std::function<VNET::OPTIONS()> options_;
    std::int32_t accepted_ = -1;
};

}  // namespace NET
