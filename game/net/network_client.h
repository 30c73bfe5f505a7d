#pragma once

// What the start-up steps, the transitions and the shut-down ask of the
// network client library and the game client (still to come): the shell
// installs their interface at start.

struct NETWORK_CLIENT {
    static constexpr const char* kInterfaceName = "NETWORK_CLIENT";
    static constexpr int kInterfaceVersion = 1;
    virtual ~NETWORK_CLIENT();

    // True while the game client exists (a session is open or opening).
    virtual bool GameClientExists() = 0;
    // Runs the client library's update (its argument: how long it may wait).
    virtual void Update(int wait) = 0;
    virtual void PollKeepAlive() = 0;
    virtual void FlushStoredMessages() = 0;
};
