#pragma once

// What the game client hands the world of the server's picture of the
// arena: camp states, mission groups, map tables, ships and their radars,
// craters, scenes, airfields, the plane type table, mission scripts, the
// cost table and the mission's end. Records arrive decoded and checked
// against the message's length; the world checks its own indices. The
// shell installs it.

#include <cstdint>
#include <string>

struct WORLD_MESSAGES {
    static constexpr const char* kInterfaceName = "WORLD_MESSAGES";
    static constexpr int kInterfaceVersion = 2;
    virtual ~WORLD_MESSAGES();

    static constexpr int kCamps = 5;
    static constexpr int kCampWords = 40;
    static constexpr int kCraterSectors = 4096;
    static constexpr int kPlaneTypes = 128;

    struct MISSION_GROUP {
        std::int32_t sizeClass = -1;  // twice the packed value, -1 for 15
        std::int32_t kind = 0;
        std::int32_t subKind = 0;
        std::int32_t values[2] = {};
        std::int32_t type = 0;
        std::int32_t second = 0;
        float points[2][2] = {};  // two map points, x and y
        std::int32_t group = -1;
    };
    struct MAP_ENTRY {
        std::int32_t camp = 0;
        std::int32_t flag = 0;
        float position[3] = {};
        std::int32_t key = -1;  // the object key (message 70), -1 none
    };
    struct SHIP_PLACE {
        std::int32_t shipType = 0;
        std::int32_t airfield = 0;
        std::int32_t camp = 0;
        std::int32_t state = 0;
        std::int32_t heading = 0;
        std::int32_t object = 0;
        float x = 0;
        float y = 0;
    };

    virtual bool ScenesLoaded() = 0;
    virtual bool WorldLoaded() = 0;
    virtual int SceneCount() = 0;
    virtual bool MissionExitRequested() = 0;
    virtual bool LastIsWinner() = 0;
    // A camp's title in the lines of the log (the camp's own name).
    virtual std::string CampTitle(int camp) = 0;
    // A scene's name and its place on the map's grid, "" without the scene.
    virtual std::string SceneLabel(int scene) = 0;

    // A new arena: the camp marks, mission groups and scene states go.
    virtual void ClearArena() = 0;
    virtual void SetGameDefinition(const std::uint8_t* bytes, int length) = 0;
    virtual void SetCampWords(int camp, int first, const std::int32_t* words, int count) = 0;
    virtual void SetMissionGroups(const MISSION_GROUP* groups, int count) = 0;
    virtual void SetMapMarker(int kind, const float position[3]) = 0;
    // event 1 "defense_scene", 2 "attack_scene" for the scene's scripts.
    virtual void SceneScriptEvent(int event, int camp, int scene, const std::string& text) = 0;
    virtual void SceneCaptured(int scene, int camp) = 0;
    virtual void SetSceneServerState(int scene, int value) = 0;
    virtual void SetSceneStates(const std::uint8_t* blob, int length) = 0;
    virtual void ReplaceCraters(int sector, std::uint32_t time, const std::uint32_t* words, int count) = 0;
    virtual void DeleteFloatAirfield(int airfield) = 0;
    virtual void SetFriendlyObjects(const MAP_ENTRY* entries, int count) = 0;
    virtual void SetObjectPlaces(const MAP_ENTRY* entries, int count) = 0;
    virtual void PlaceShips(const SHIP_PLACE* ships, int count) = 0;
    virtual void ApplyObjectStates(const std::uint8_t* records, int count) = 0;
    virtual void SetPlaneTypes(const std::uint16_t* entries, int count) = 0;
    // Answers whether the airfield exists.
    virtual bool SetAirfieldState(int airfield, int object, int state) = 0;
    // name: a plain base name in the mission-script folder.
    virtual void StartScript(const std::string& name) = 0;
    virtual void ResumeScript(int key, std::int32_t value) = 0;
    virtual void SetFlightStart(std::uint32_t time) = 0;
    virtual void ReadCostTable(const std::uint8_t* bytes, int length) = 0;
    virtual void ConfirmDynamicMission(std::uint32_t id) = 0;
    // The scene's storage state, -1 when it has no resource storage.
    virtual int SceneStorageState(int scene) = 0;
    // The AI host's delegated orders: a dynamic mission for a live object's
    // unit, and a legion sent to map points (x, y, z each).
    virtual void StartUnitMission(int object, bool kindOne, int value, const std::uint8_t* data,
                                  int length) = 0;
    virtual void SendLegionToPoints(int legion, int value16, std::int32_t value32, const float* points,
                                    int count) = 0;
    // The AI host's delegated checks. A scene's production summary over the
    // next 1000, 1000 and 1000 units (three float triples) and its three
    // percentages produced of capacity; false when it has no production.
    virtual bool SceneProductionSummary(int scene, float values[9], int percents[3]) = 0;
    // Cargo dropped at a position: the amounts by resource kind (0-2) are
    // handed, with camp 0, to the scenes in range, the leftovers written
    // back; answers whether something was handed.
    virtual bool DeliverCargo(const float position[3], int amounts[3]) = 0;
    // Of the scenes with production, the one nearest to any of the
    // positions (x, y, z each) within its type's radius plus the game
    // definition's parachute resource radius; -1 none.
    virtual int NearestProductionScene(const float* positions, int count) = 0;
    // The value percentages of the resource kinds 0-2 of a delivery.
    virtual void DeliveryPercentages(int percents[3]) = 0;
    // A delivery sent to the server, kept for its answer.
    struct CARGO_DELIVERY {
        int sequence = 0;
        int arenaIndex = 0;
        int scene = -1;
        int value = 0;
        int amounts[3] = {};  // by resource kind
    };
    virtual void RememberDelivery(const CARGO_DELIVERY& delivery) = 0;
    // The server's answer to the player's plane's scene question: clears the
    // pending question (refused also makes the plane wait); answers whether
    // one was pending.
    virtual bool TakeSceneAnswer(bool refused) = 0;
    // The current game definition's repair time.
    virtual int RepairTime() = 0;
    // The mission ends with a string-table text (formatted with the argument).
    virtual void RequestShutDown(int textNumber, const std::string& argument, int exitFlag, int showFlag) = 0;
};
