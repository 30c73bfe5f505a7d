#pragma once

// The program's map world: what the map views ask of the loaded terrain
// world (its size and map region, scenes and airfields, ground heights),
// of the current game definition (the map rules, camp names and
// alliances), of the preferences (camp colours, units) and of the session
// (the scene requests 69 and 71, the map update) and of the pilot's record
// (the player's camp). The film's live objects
// and the in-flight small map keep the neutral answers. The shell installs
// it with MAP_WORLD::SetCurrent.

#include "hud/map_world.h"

namespace HUD {

class PROGRAM_MAP_WORLD : public MAPI::MAP_WORLD {
public:
    // Each answer reads the world as it stands: the lists are refreshed in
    // place (their entries keep their addresses while the world's counts stay).
    MAPI::WORLD_CONSTANTS Constants() const override;
    const std::vector<MAPI::MAP_SCENE>& Scenes() const override;
    const std::vector<MAPI::MAP_AIRFIELD>& Airfields() const override;
    std::uint32_t AllianceMask(int camp) const override;
    float GroundHeight(float x, float y) const override;
    bool Bounds(float out[4]) const override;

    MAPI::MAP_RULES Rules() const override;
    MAPI::MAP_PREFERENCES Preferences() const override;
    int CampColour(int camp) const override;
    std::uint32_t PaletteColour(int colour) const override;
    std::string CampName(int camp) const override;
    std::string CampTitle(int camp) const override;
    bool AreSidesHostile(int a, int b) const override;
    // The current pilot's camp (0 to 4), -1 without a pilot.
    int PlayerCamp() const override;
    bool MissionExists() const override;

    bool SessionExists() const override;
    bool StopSending() const override;
    void Send(const std::uint8_t* bytes, int length) override;
    void QueueStateRequest(int scene) override;
    void QueueProductionRequest(int scene) override;
    void FlushRequests() override;
    // The game's event log in the kind's colour (12: a coordinate error).
    void LogGameEvent(int kind, const std::string& text) override;

private:
    mutable std::vector<MAPI::MAP_SCENE> scenes_;
    mutable std::vector<MAPI::MAP_AIRFIELD> airfields_;
};

}  // namespace HUD
