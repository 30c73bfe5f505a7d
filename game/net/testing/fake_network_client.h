/*
 * Lets a test stand in for the network client by filling only the function cells it needs. Each
 * virtual method forwards to its cell, and with an empty cell it does nothing or returns a fixed
 * answer. Cells without arguments or result go through Call; the others check their own cell
 * first.
 */
#pragma once

// Test support: the network client as cells a test fills; an empty cell
// answers as no client would (none there, nothing done).

#include <cstdint>
#include <functional>

#include "net/network_client.h"

namespace GAME_TESTING {

struct FAKE_NETWORK_CLIENT : NETWORK_CLIENT {
    std::function<bool()> gameClientExists;
    std::function<void(int)> qlnkUpdate;
    std::function<void()> pollKeepAlive;
    std::function<void()> flushStoredMessages;
    std::function<bool()> startNetwork;
    std::function<bool()> stopSending;
    std::function<bool()> sendingSuspended;
    std::function<void(const std::uint8_t* bytes, int length)> send;
    std::function<bool()> timeSynchronised;
    std::function<std::int32_t()> gameAccepted;
    std::function<void(std::int32_t)> setGameAccepted;
    std::function<void()> rearmLobbyKeepAlive;
    std::function<void()> resetOnDisconnect;
    std::function<void()> sendCode64;
    std::function<void()> closeNetwork;
    std::function<std::uint32_t()> sessionGameTime;

    // Assigning a fresh object empties every cell at once, so functions that captured a finished
    // test's locals can't be called later.
    void Clear() { *this = FAKE_NETWORK_CLIENT(); }

    // The cell is tested before it is called; an empty one gives false.
    bool GameClientExists() override { return gameClientExists && gameClientExists(); }
    void Update(int wait) override {
        if (qlnkUpdate)
            qlnkUpdate(wait);
    }
    void PollKeepAlive() override { Call(pollKeepAlive); }
    void FlushStoredMessages() override { Call(flushStoredMessages); }
    bool Start() override { return startNetwork && startNetwork(); }
    bool SendingStopped() override { return stopSending && stopSending(); }
    bool SendingSuspended() override { return sendingSuspended && sendingSuspended(); }
    void Send(const std::uint8_t* bytes, int length) override {
        if (send)
            send(bytes, length);
    }
    bool TimeSynchronised() override { return timeSynchronised && timeSynchronised(); }
    // The empty answer is -1 here, not 0, so a test can tell it from an accepted value of 0.
    std::int32_t GameAccepted() override { return gameAccepted ? gameAccepted() : -1; }
    void SetGameAccepted(std::int32_t accepted) override {
        if (setGameAccepted)
            setGameAccepted(accepted);
    }
    void RearmLobbyKeepAlive() override { Call(rearmLobbyKeepAlive); }
    void ResetOnDisconnect() override { Call(resetOnDisconnect); }
    void SendCode64() override { Call(sendCode64); }
    void Close() override { Call(closeNetwork); }
    std::uint32_t SessionGameTime() override { return sessionGameTime ? sessionGameTime() : 0; }

private:
    // Calling an empty std::function throws std::bad_function_call, so the check is what lets a
    // test leave cells unfilled.
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
