#pragma once

// The record of the end of the player's flight, shared by the mission's
// steps: the flight-end code (result 1..9 in the low 4 bits, kLeaveMission
// to leave), the countdowns, the result text and view, the result display.

#include <cstddef>
#include <cstdint>
#include <string>

namespace MISSION_LOOP {

struct FLIGHT_END_STATE {
    static constexpr int kLeaveMission = 0x10;
    static constexpr int kRelocate = 9;

    int code = 0;
    int resultSettled = 0;
    int noFurtherFlight = 0;
    // Milliseconds; running while above 0.
    std::int32_t exitCountdown = 0;
    std::int32_t exitMessageCountdown = 0;
    std::int32_t leaveCountdown = 0;
    int exitFlagA = 0;
    int exitFlagB = 0;
    // The exit countdown's label: the first text an exit request gave.
    std::string exitText;
    int noHomeAirfield = 0;
    int restartFlag = 0;
    int ghost = 0;
    int lag = 0;
    int crashReason = 0;
    // Beside the crash reason: a parachutist came down on an airfield of a
    // side hostile to the player's (with the side check on).
    int crashSidesHostile = 0;
    // Key capture: the first key pressed while capture is on (0: none).
    int capturing = 0;
    int capturedKey = 0;
    std::string resultText;
    // What the score sheet reports of the last flights, each "side, owner
    // field, name" of an object: the last the player hit or destroyed, the
    // last attacker who hit the player, the player's killer and the last
    // attacker who hit a part of the player's plane. Kept across flights.
    static constexpr std::size_t kReportLimit = 255;
    std::string killLine, hitLine, deathLine, partHitLine;
    void SetReport(std::string& line, const std::string& text) {
        if (!text.empty())
            line = text.substr(0, kReportLimit);
    }
    // Result view chosen by the flight's end.
    int outsideView = 0;
    int secondView = 0;
    int waterLanding = 0;
    // Result display, in tick time (deadline 0: none).
    std::int32_t deadline = 0;
    std::int32_t totalDisplay = 0;
    std::int32_t waitStart = 0;
    int resultFirstFrame = 1;
    int shortened = 0;
    // The end camera: the world matrix of the player's object at the end
    // (rows right, forward, up, position) and 4 x its radius, for the
    // outside view after the flight (distance 0: none kept).
    float endCamera[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    float endCameraDistance = 0.0f;

    int Result() const { return code & 0x0F; }
    bool AnyLeaveReason() const {
        return noFurtherFlight != 0 || exitCountdown > 0 || leaveCountdown > 0 || exitFlagA != 0 ||
               noHomeAirfield != 0;
    }
};

}  // namespace MISSION_LOOP
