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
    // A ring for every radar of the radar grid: ground objects' and ships'.
    const std::vector<MAPI::MAP_RANGE>& Ranges() const override;
    // The radars filed under a square of the radar grid (row x 32 + column).
    const std::vector<MAPI::MAP_RADAR>& RadarsInCell(int cell) const override;
    // One byte per 2048-unit cell, row 0 the north: the camp colour of the
    // nearest scene's camp, 0 for water or no camp; null while sides are not
    // hostile (or without a world). Rebuilt when a camp or colour changes.
    const std::vector<std::uint8_t>* GridOwnerTable() override;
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
    // Where the player's object (plane or parachutist) stands; false without one.
    bool PlayerPosition(VECTOR3& out) const override;
    bool MissionExists() const override;
    // The kind of the program's object-type table (filled from every loaded
    // type at start): planes 0 or 1, drawn as crosses.
    bool ObjectKind(int number, int& kind) const override;

    bool SessionExists() const override;
    bool StopSending() const override;
    void Send(const std::uint8_t* bytes, int length) override;
    void QueueStateRequest(int scene) override;
    void QueueProductionRequest(int scene) override;
    void FlushRequests() override;
    // The scene's production where the game keeps the world (offline, AI
    // host): weights the stored amounts of its camp within supply reach,
    // amounts its own stock, produced/capacity how full its storages are,
    // levels the production percent (100 the normal rate) for each resource a working
    // producer of its camp makes. False without production.
    bool FillProductionSummary(int scene, MAPI::PRODUCTION_SUMMARY& out) override;
    // The game's event log in the kind's colour (12: a coordinate error).
    void LogGameEvent(int kind, const std::string& text) override;

private:
    mutable std::vector<MAPI::MAP_SCENE> scenes_;
    mutable std::vector<MAPI::MAP_AIRFIELD> airfields_;
    mutable std::vector<MAPI::MAP_RANGE> ranges_;
    mutable std::vector<MAPI::MAP_RADAR> cellRadars_;
    std::vector<std::uint8_t> owners_;
    std::vector<int> ownersKey_;  // grid size, scene camps and colours it was built for
};

}  // namespace HUD
