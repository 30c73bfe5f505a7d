#pragma once

// Test support: the network library as a recording fake. Every send is
// recorded with its priority; results of sends and calls are scripted, and
// the time state and clocks are set by hand.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "net/session/library.h"

namespace NET_TESTING {

struct SENT {
    int priority;
    std::uint16_t command;
    std::vector<std::uint8_t> bytes;
};

class FAKE_LIBRARY : public NET::LIBRARY {
public:
    int Open(const std::string& folder) override;
    int Close() override;
    int System(int, void*, int) override { return 0; }
    int EnableNotification(bool) override { return 0; }
    int Connect(int appType, NET::LIBRARY_CALLBACK callback) override;
    int Disconnect() override;
    int EnterAppSpace(std::uint16_t space, const void* value8, const char* userName) override;
    int ExitAppSpace(int reason) override;
    int GetUserName(char* buffer, int size) override;
    int SendMessage(int priority, std::uint16_t command, const void* bytes, int length) override;
    int Update(int) override { return 0; }
    std::uint32_t GetTime() override { return time; }
    int GetNetworkTime(std::uint64_t* value) override {
        *value = networkTime;
        return networkTimeResult;
    }
    int GetTimeState() override { return timeState; }
    int GetConnectionStatus(NET::CONNECTION_STATUS* status) override {
        ++statusReads;
        if (connectionStatusResult == 0 && status != nullptr)
            *status = connectionStatus;
        return connectionStatusResult;
    }

    // Calls the callback the session connected with.
    int Notify(int command, const std::vector<std::uint8_t>& data);

    // The sent messages' bytes, first first; those that begin with the code;
    // their first bytes as "code code ".
    std::vector<std::vector<std::uint8_t>> Messages() const;
    std::vector<std::vector<std::uint8_t>> MessagesWith(std::uint8_t code) const;
    std::string Codes() const;

    // The script.
    int openResult = 0;
    int connectResult = 0;
    int enterResult = 0;
    std::string userName = "pilot";
    // Results of the coming sends, first first; 0 once used up.
    std::deque<int> sendResults;
    int timeState = 0;
    std::uint32_t time = 0;
    std::uint64_t networkTime = 0;
    int networkTimeResult = 0;
    NET::CONNECTION_STATUS connectionStatus;
    int connectionStatusResult = 0;
    int statusReads = 0;

    // What happened.
    std::vector<SENT> sent;
    std::vector<std::string> calls;
    std::string folder;
    NET::LIBRARY_CALLBACK callback = nullptr;
};

}  // namespace NET_TESTING
