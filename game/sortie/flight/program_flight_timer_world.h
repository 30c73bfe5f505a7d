#pragma once

#include <cstdint>
#include <string>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "flight/flight_views.h"
#include "hud/hosts/centred_lines.h"
#include "hud/hosts/program_map_centre.h"
#include "mission/core/mission_timers.h"
#include "mission/player/flight_timers.h"
#include "net/network_client.h"
#include "world/atmosphere/world_weather.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace SORTIE {

// The flight's timers over the program: the player's plane or parachutist,
// the game definition's type and tournament (its start as the planes'
// world knows it) and the view's mode; the view report of
// the in-flight map's centre goes out
// through the network client; the running mission's status block is
// published; the status line is drawn into the frame; it and the timed
// routines are noted in the debug log.
class PROGRAM_FLIGHT_TIMER_WORLD : public MISSION_LOOP::FLIGHT_TIMER_WORLD {
public:
    explicit PROGRAM_FLIGHT_TIMER_WORLD(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    // The plane's flight state, state flags (flag 4 damaged) and ground
    // speed, or the parachutist's damage. The plane keeps no start notice
    // counter (-1), no flight-model state word nor role word (0): no start
    // notice and no service hint is shown.
    MISSION_LOOP::TIMER_PLAYER Player() override;
    // The game definition's type and tournament. Its "OnlyCockpitView" is
    // left off: the view return waits for view-state flags the views do not
    // keep, so it would count down for ever in the cockpit (the view keys
    // hold the player in the cockpit by that rule already).
    MISSION_LOOP::TIMER_ARENA Arena() override;
    bool Online() override { return GAME::Use<NETWORK_CLIENT>().GameClientExists(); }
    bool SendingSuspended() override { return GAME::Use<NETWORK_CLIENT>().SendingSuspended(); }
    // The views keep no view-state flags, and nothing in the program asks
    // the server for a view and waits for it: none set, none pending.
    int ViewStateFlags() override { return 0; }
    int ViewMode() override;
    bool ViewRequestPending() override { return false; }
    bool BailOutPending() override;
    void ReturnToCockpitView() override { GAME::Use<FLIGHT_VIEWS>().HandleViewKey(2, 0); }
    void UnloadCargo() override {}
    std::string GameText(int number) override { return GAME::GameText(number); }
    // The keys bound in the attached flight layout to the exit-request
    // command (which confirms an exit while the exit notice runs) and to the
    // airfield-service command; empty while no layout is attached.
    std::string ExitConfirmKeyName() override;
    std::string ServiceKeyName() override;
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
    float GroundHeightAndNormal(float x, float y, MISSION_LOOP::WIND_VECTOR& normal) override {
        return MISSION_LOOP::WorldGroundProbe(x, y, normal);
    }

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    std::string lastLine_;
    int statusPublished_ = 0;
};

}  // namespace SORTIE
