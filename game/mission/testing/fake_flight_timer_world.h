/*
 * Feeds the flight timers from plain fields and records what they do: status lines, clock values
 * and messages go into vectors in call order, simple acts into counters. Each kind has its own
 * record, so the order between kinds is not kept. Nothing moves on by itself; the test changes the
 * fields between steps.
 */
#pragma once

// Test support: the flight as the timers see it, with settable player,
// arena and view values, recording the status lines drawn, the views
// returned, the cargo unloaded, the messages sent and the timed routines'
// calls; texts are "T<number>" with their placeholders.

#include <cstdint>
#include <string>
#include <vector>

#include "mission/player/flight_timers.h"

namespace GAME_TESTING {

struct FAKE_FLIGHT_TIMER_WORLD : MISSION_LOOP::FLIGHT_TIMER_WORLD {
    MISSION_LOOP::TIMER_PLAYER player;
    MISSION_LOOP::TIMER_ARENA arena;
    bool online = false, suspended = false, viewRequest = false, bailOut = false, mailbox = false;
    int viewFlags = 0, viewMode = 2;
    std::int32_t mapX = 0, mapY = 0;
    float mapScale = 1000.0f;
    // The defaults describe a wind of 10 along x, well under the strength limit of 100, over level
    // ground at height 0 with its normal straight up.
    MISSION_LOOP::WIND_VECTOR wind{10.0f, 0.0f, 0.0f};
    float strengthLimit = 100.0f, groundHeight = 0.0f;
    MISSION_LOOP::WIND_VECTOR groundNormal{0.0f, 0.0f, 1.0f};

    std::vector<std::pair<std::string, int>> lines;
    int cockpitReturns = 0, cargoUnloads = 0, mailboxPolls = 0;
    std::vector<std::uint32_t> prunes, windClocks;
    std::vector<std::vector<std::uint8_t>> sent;

    // Returned by value, so a change to the field shows only from the next call on.
    MISSION_LOOP::TIMER_PLAYER Player() override { return player; }
    MISSION_LOOP::TIMER_ARENA Arena() override { return arena; }
    bool Online() override { return online; }
    bool SendingSuspended() override { return suspended; }
    int ViewStateFlags() override { return viewFlags; }
    int ViewMode() override { return viewMode; }
    bool ViewRequestPending() override { return viewRequest; }
    bool BailOutPending() override { return bailOut; }
    void ReturnToCockpitView() override { ++cockpitReturns; }
    void UnloadCargo() override { ++cargoUnloads; }
    std::string GameText(int number) override {
        // The placeholders have to match the arguments the caller formats in, by type and order:
        // 27 gives "T27 %i", while 28 takes a string before its integer. A number not listed, such
        // as 5, gives a bare "T5", so a text that gains a value needs a case here for it to show
        // in the recorded line.
        switch (number) {
            case 27:
            case 29:
            case 79:
            case 174:
            case 253:
                return "T" + std::to_string(number) + " %i";
            case 28:
                return "T28 %s %i";
            case 234:
            case 289:
                return "T" + std::to_string(number) + " %i:%i";
            case 268:
            case 269:
                return "T" + std::to_string(number) + " %s";
            default:
                return "T" + std::to_string(number);
        }
    }
    std::string ExitConfirmKeyName() override { return "Y"; }
    std::string ServiceKeyName() override { return "S"; }
    // Lines are kept whole with their colour, repeats included, so a test can count how often one
    // was drawn.
    void DrawStatusLine(const std::string& text, int colour) override { lines.emplace_back(text, colour); }
    void PruneSectorGrid(std::uint32_t now) override { prunes.push_back(now); }
    void SetWindClock(std::uint32_t now) override { windClocks.push_back(now); }
    bool MapViewCentre(std::int32_t& x, std::int32_t& y, float& scale) override {
        x = mapX;
        y = mapY;
        scale = mapScale;
        // The map view always answers; position and scale are whatever the test has set, with a
        // scale of 1000 by default.
        return true;
    }
    void SendMessage(const std::uint8_t* bytes, int length) override {
        // The bytes are copied, so the caller may reuse its buffer straight away.
        sent.emplace_back(bytes, bytes + length);
    }
    bool HasMailbox() override { return mailbox; }
    // Counts every poll whatever HasMailbox answers, so a poll made without a mailbox shows up
    // too.
    void PollMailbox() override { ++mailboxPolls; }
    MISSION_LOOP::WIND_VECTOR FreeWind() override { return wind; }
    float WindStrengthLimit() override { return strengthLimit; }
    float GroundHeightAndNormal(float, float, MISSION_LOOP::WIND_VECTOR& normal) override {
        // The position is ignored: height and normal are the same everywhere, the normal going out
        // through the reference and the height as the result.
        normal = groundNormal;
        return groundHeight;
    }
};

}  // namespace GAME_TESTING
