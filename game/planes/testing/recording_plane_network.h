#pragma once

// Test support: a plane network that records the registrations, state
// records and game messages the planes give it; the number a test sets is
// given to a registered plane at once, as the server would confirm it.

#include <cstdint>
#include <vector>

#include "planes/core/plane.h"
#include "planes/replication/plane_network.h"

namespace GAME_TESTING {

struct RECORDING_PLANE_NETWORK : PLANES::PLANE_NETWORK {
    using BYTES = std::vector<std::uint8_t>;
    struct STATE {
        BYTES record;
        bool urgent;
        int kind;
    };
    bool stopped = false;
    int confirmNumber = -1;  // -1: registrations stay unconfirmed
    std::vector<BYTES> registrations;
    std::vector<STATE> states;
    std::vector<BYTES> messages;

    bool SendingStopped() override { return stopped; }
    bool RegisterPlane(PLANES::PLANE& plane, const std::uint8_t* record, int length) override {
        registrations.emplace_back(record, record + length);
        if (confirmNumber >= 0)
            plane.SetNumber(confirmNumber);
        return true;
    }
    void SendPlaneState(PLANES::PLANE&, const std::uint8_t* record, int length, bool urgent,
                        int kind) override {
        states.push_back(STATE{BYTES(record, record + length), urgent, kind});
    }
    void SendMessage(const std::uint8_t* message, int length) override {
        messages.emplace_back(message, message + length);
    }
};

}  // namespace GAME_TESTING
