#pragma once

// What the start-up steps, the transitions and the shut-down ask of the
// network client library and the game client: the shell installs their
// interface at start (net/client/game_network_client.h).

#include <cstdint>

struct NETWORK_CLIENT {
    static constexpr const char* kInterfaceName = "NETWORK_CLIENT";
    static constexpr int kInterfaceVersion = 3;
    virtual ~NETWORK_CLIENT();

    // True while the game client exists (a session is open or opening).
    virtual bool GameClientExists() = 0;
    // Runs the client library's update (its argument: how long it may wait).
    virtual void Update(int wait) = 0;
    virtual void PollKeepAlive() = 0;
    virtual void FlushStoredMessages() = 0;

    // Starts the client library and the game client (false: no connection).
    virtual bool Start() = 0;
    // True while sending is stopped (the connection is going down).
    virtual bool SendingStopped() = 0;
    // True while the service has suspended the channel (messages are stored).
    virtual bool SendingSuspended() = 0;
    virtual void Send(const std::uint8_t* bytes, int length) = 0;
    // True once the session's clock is synchronised with the server's.
    virtual bool TimeSynchronised() = 0;
    // The server's answer to the offered game: -1 none yet, 0 refused, 1 accepted.
    virtual std::int32_t GameAccepted() = 0;
    virtual void SetGameAccepted(std::int32_t accepted) = 0;
    virtual void RearmLobbyKeepAlive() = 0;
    // The game client's state after leaving an arena's session.
    virtual void ResetOnDisconnect() = 0;
    // Tells the lobby the arena was left.
    virtual void SendCode64() = 0;
    virtual void Close() = 0;
    // The session's game time in milliseconds (0 without a session).
    virtual std::uint32_t SessionGameTime() = 0;
};
