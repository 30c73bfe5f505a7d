/*
 * Stands in for the object services in tests: messages passed to Send pile up in a public vector
 * in call order, and apart from a flag and a comparison of side numbers the other calls return
 * fixed values or do nothing.
 */
#pragma once

// Game-object services that record the messages sent and answer neutrally
// otherwise; sending can be suspended.

#include <cstdint>
#include <vector>

#include "world/objects/game_object.h"

class RECORDING_OBJECT_SERVICES : public GAME_OBJECT_SERVICES {
public:
    using BYTES = std::vector<std::uint8_t>;
    // Only reported by SendingSuspended; Send does not look at it and records regardless.
    bool suspended = false;
    std::vector<BYTES> sent;

    bool SessionExists() override { return true; }
    bool SendingSuspended() override { return suspended; }
    void SendObjectData(GAME_OBJECT&, int, const BYTES&) override {}
    void Send(const BYTES& message) override { sent.push_back(message); }
    GAME_OBJECT* PlayerObject() override { return nullptr; }
    int PlayerClient() override { return 0; }
    void RequestMissionExit(int, bool) override {}
    bool RestorePlayerPlane() override { return false; }
    void EndFlight(int) override {}
    bool AreSidesHostile(int a, int b) override { return a != b; }
    void StartSmoke(GAME_OBJECT&, int, int, const VECTOR3&) override {}
    void RemoveSmoke(GAME_OBJECT&, int) override {}
};
