#pragma once

// The scripts' hosts over the program's world: the mission's answers
// (conditions, messages, the player's altitude and speed), the computer
// units by their handles in the AI unit tree, the player's plane as a unit,
// and the session's sends through the game client (NET::VNET): texts as
// messages 66 and 121, whole messages (the server requests, 122) as they
// stand. Without a connected client nothing is sent. The loaded world
// answers the ground height, the map's world the map-grid texts, the planes' world the
// sides' hostility; the script's sound is one camera sound at a time.
// Units are made through the unit types' registry, near a unit or a target
// point (which stands in as a placeholder unit); dynamic missions follow a
// unit. The key commands' counters and key texts are the keyboard's; the
// message list hosts act on the mission's on-screen messages. The loaded
// world's scenes are units by their handles (AI::SCENE_UNIT); the carrier
// axis is the centre line of the nearest usable deck of the player's side.

#include "mission/core/mission_script_game.h"

namespace SORTIE {

class PROGRAM_SCRIPT_GAME : public MISSION_LOOP::MISSION_SCRIPT_GAME {
public:
    using MISSION_SCRIPT_GAME::MISSION_SCRIPT_GAME;

    bool UnitExists(std::uint32_t unit) override;
    void Activate(std::uint32_t unit) override;
    bool UnitPlace(std::uint32_t unit, SCRIPT_UNIT_PLACE& place) override;
    std::string UnitName(std::uint32_t unit) override;
    std::string UnitClassName(std::uint32_t unit) override;
    int UnitSide(std::uint32_t unit) override;
    // Units of the type near the unit or point (count 0: one unit, more a
    // group); 0 when none is made.
    std::uint32_t CreateUnits(const std::string& type, std::uint32_t beside, std::int32_t count) override;
    // The active task's kind; a unit tells no other task yet (0).
    // A dynamic mission following the unit.
    void CreateDynamicMission(bool flag, std::int32_t b, std::int32_t a, const std::string& text,
                              std::uint32_t unit) override;

    // Every key chord bound to the command: the first plainly, each further
    // one joined through game text 273; empty when none.
    std::string CommandKeysText(int command) override;
    void ClearCommandCount(int command) override;
    int CommandCount(int command) override;

    void SetMessageTiming(std::int32_t fadeIn, std::int32_t fadeOut, std::int32_t lifetime) override;
    void ClearMessages() override;
    // The message colour and layout go to the on-screen list, the units'
    // settings to the computer units; the rest as the mission sets them.
    void SetSetting(SCRIPT_SETTING which, std::int32_t value) override;
    std::int32_t SoldierLimit(std::int32_t limit) override;

    bool InSession() override;
    void SendText(int side, const std::string& text) override;
    void SendValueText(int side, int value, const std::string& text) override;
    void SendMessage(const std::vector<std::uint8_t>& message) override;

    // The player's plane while it is in the world, else 0.
    std::uint32_t PlayerUnit() override;
    // The player's plane leaves the world and starts again in the air at
    // the place, heading in degrees clockwise from north, in the view mode
    // it was seen in. Without a player's plane nothing happens yet.
    void PlacePlayerPlane(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t heading) override;

    bool SidesEnemies(int a, int b) override;
    // The scene nearest the unit among those hostile to its side; 0 for none.
    std::uint32_t NearestHostileScene(std::uint32_t unit) override;
    int SceneCount() override;
    std::uint32_t SceneByIndex(int index) override;
    int CountScenes(std::uint32_t sideMask, std::uint32_t kindMask) override;
    int SceneKind(std::uint32_t unit) override;
    // The player's plane in the world within 10 units of its side's
    // nearest usable deck's centre line.
    bool OnCarrierAxis() override;
    std::string MapText(float x, float y) override;
    bool MapPlace(const std::string& text, float& x, float& y, float& z) override;
    float GroundHeight(float x, float y) override;
    // Ends the script's sound playing (if any) and starts the number's.
    void PlaySound(int number) override;
};

}  // namespace SORTIE
