#pragma once

#include <cstdint>
#include <string>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "flight/flight_views.h"
#include "hud/hosts/centred_lines.h"
#include "hud/hosts/program_map_centre.h"
#include "mission/player/flight_timers.h"
#include "net/network_client.h"
#include "world/atmosphere/world_weather.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace SORTIE {

// The flight's timers over the program: no player's object, no view or
// wind yet; the view report of the in-flight map's centre goes out
// through the network client; the running mission's status block is
// published; the status line is drawn into the frame; it and the timed
// routines are noted in the debug log.
class PROGRAM_FLIGHT_TIMER_WORLD : public MISSION_LOOP::FLIGHT_TIMER_WORLD {
public:
    explicit PROGRAM_FLIGHT_TIMER_WORLD(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    MISSION_LOOP::TIMER_PLAYER Player() override { return {}; }
    MISSION_LOOP::TIMER_ARENA Arena() override { return {}; }
    bool Online() override { return GAME::Use<NETWORK_CLIENT>().GameClientExists(); }
    bool SendingSuspended() override { return GAME::Use<NETWORK_CLIENT>().SendingSuspended(); }
    // The views keep no view-state flags, and nothing in the program asks
    // the server for a view and waits for it: none set, none pending.
    int ViewStateFlags() override { return 0; }
    int ViewMode() override { return 1; }
    bool ViewRequestPending() override { return false; }
    bool BailOutPending() override;
    void ReturnToCockpitView() override { GAME::Use<FLIGHT_VIEWS>().HandleViewKey(2, 0); }
    void UnloadCargo() override {}
    std::string GameText(int number) override { return GAME::GameText(number); }
    std::string ExitConfirmKeyName() override { return std::string(); }
    std::string ServiceKeyName() override { return std::string(); }
    // Drawn into every frame; noted in the debug log when it changes.
    void DrawStatusLine(const std::string& text, int colour) override {
        HUD::DrawStatusLine(text, colour);
        if (text == lastLine_)
            return;
        lastLine_ = text;
        DebugLogPrintf(nullptr, "Status line (colour %i): %s\n", colour, text.c_str());
    }
    void PruneSectorGrid(std::uint32_t now) override {
        DebugLogPrintf(nullptr, "Sector grid pruned at %u\n", now);
    }
    void SetWindClock(std::uint32_t now) override { GAME::Use<WORLD_WEATHER>().SetWindClock(now); }
    bool MapViewCentre(std::int32_t& x, std::int32_t& y, float& scale) override {
        return HUD::InFlightMapCentre(x, y, scale);
    }
    void SendMessage(const std::uint8_t* bytes, int length) override {
        NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
        if (!network.SendingStopped())
            network.Send(bytes, length);
    }
    // The running mission's status block: published on its timer.
    bool HasMailbox() override;
    void PollMailbox() override;
    MISSION_LOOP::WIND_VECTOR FreeWind() override {
        MISSION_LOOP::WIND_VECTOR wind;
        GAME::Use<WORLD_WEATHER>().FreeWind(wind.x, wind.y);
        return wind;
    }
    float WindStrengthLimit() override { return GAME::Use<WORLD_WEATHER>().WindStrengthLimit(); }
    float GroundHeightAndNormal(float, float, MISSION_LOOP::WIND_VECTOR& normal) override {
        normal = {0.0f, 0.0f, 1.0f};
        return 0.0f;
    }

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    std::string lastLine_;
    int statusPublished_ = 0;
};

}  // namespace SORTIE
