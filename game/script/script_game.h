#pragma once

// What the scripts' host functions ask of the game: the computer units and
// scenes (by their 32-bit handles, 0 for none; a stale handle finds
// nothing), the map grid, the session's sends, the player's plane, the key
// commands' counters, the mission's condition table, the on-screen messages,
// the script sound and the unit settings. The mission installs it; until then
// the program installs a stand-in without a world. Every operation answers
// as if there were nothing (no unit, no session, no player) unless the game
// side overrides it.

#include <cstdint>
#include <string>
#include <vector>

struct SCRIPT_UNIT_PLACE {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 1.0f, 0.0f};
};

// The settings scripts may change.
enum class SCRIPT_SETTING {
    kTankUseRes,
    kShipUseRes,
    kProductionRate,  // percent, 0 to 1000
    kGroupArrivalShare,
    kGroupCountEmpty,  // 0 or 1
    kGroupWaitSeconds,
    kGroupDistance,
    kCargoWeight1,
    kCargoWeight2,
    kCargoWeight3,
    kMessageColour,
    kMessageLayout,
};

struct SCRIPT_GAME {
    static constexpr const char* kInterfaceName = "SCRIPT_GAME";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SCRIPT_GAME();

    // ---- units ----
    virtual bool UnitExists(std::uint32_t) { return false; }
    // A unit or group of the type near the target (count 0: one unit).
    virtual std::uint32_t CreateUnits(const std::string&, std::uint32_t, std::int32_t) { return 0; }
    // The units' tasks are SCRIPT_TASKS' (script_tasks.h).
    virtual void AskInfo(std::uint32_t) {}
    virtual void Activate(std::uint32_t) {}
    virtual bool UnitPlace(std::uint32_t, SCRIPT_UNIT_PLACE&) { return false; }
    virtual std::string UnitName(std::uint32_t) { return std::string(); }
    virtual std::string UnitClassName(std::uint32_t) { return std::string(); }
    virtual int UnitSide(std::uint32_t) { return 0; }
    // The scene's kind for a scene handle, else -1.
    virtual int SceneKind(std::uint32_t) { return -1; }

    // ---- scenes and sides ----
    virtual std::uint32_t NearestHostileScene(std::uint32_t) { return 0; }
    virtual int SceneCount() { return 0; }
    virtual std::uint32_t SceneByIndex(int) { return 0; }
    virtual int CountScenes(std::uint32_t, std::uint32_t) { return 0; }
    virtual bool SidesEnemies(int, int) { return false; }

    // ---- the map ----
    virtual std::string MapText(float, float) { return " Unknown Coordinates"; }
    // False when the text is no map-grid place.
    virtual bool MapPlace(const std::string&, float&, float&, float&) { return false; }
    virtual float GroundHeight(float, float) { return 0.0f; }

    // ---- the session ----
    virtual bool InSession() { return false; }
    // A text to one side (0 to 8) or to every side (-1).
    virtual void SendText(int, const std::string&) {}
    virtual void SendValueText(int, int, const std::string&) {}
    // A whole game message.
    virtual void SendMessage(const std::vector<std::uint8_t>&) {}
    virtual void CreateDynamicMission(bool, std::int32_t, std::int32_t, const std::string&, std::uint32_t) {}

    // ---- the player's plane ----
    virtual std::uint32_t PlayerUnit() { return 0; }
    virtual int PlayerAltitude() { return -1; }
    virtual int PlayerSpeed() { return -1; }
    virtual bool OnCarrierAxis() { return false; }
    virtual void PlacePlayerPlane(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

    // ---- key commands (ids 0 to 1023) ----
    virtual std::string CommandKeysText(int) { return std::string(); }
    virtual void ClearCommandCount(int) {}
    virtual int CommandCount(int) { return 0; }

    // ---- the condition table (ids 0 to 255) ----
    virtual void StartChecker(int, std::int32_t) {}
    virtual void StopChecker(int) {}
    virtual int CheckerState(int) { return 0; }
    virtual void SetMissionValue(const std::string&, std::int32_t) {}

    // ---- screen messages and sound ----
    virtual void SetMessageTiming(std::int32_t, std::int32_t, std::int32_t) {}
    virtual void ClearMessages() {}
    virtual void ShowMessage(const std::string&) {}
    virtual void PlaySound(int) {}

    // ---- settings ----
    virtual void SetSetting(SCRIPT_SETTING, std::int32_t) {}
    // Answers the limit before; a value of 0 or more becomes the new one.
    virtual std::int32_t SoldierLimit(std::int32_t) { return 50; }
};
