#pragma once

// The world's side of the server's world messages: the arena tables, the
// game definition and cost table, the mission scripts, the crater batches
// into the mission's crater registry, the AI host's dynamic missions that
// follow one of its computer planes or ground units; airfields closed or
// removed, with the planes that were to start from them moved elsewhere;
// the ships' places with their floating airfields and radars, the scenes'
// server states, the dynamic missions' confirmations and the server's
// legion orders; on the AI host a player's dropped cargo (105) goes to the
// producing scenes in reach and the rest is offered to the nearest one.
// What has no owner yet (the scenes' production summary, the plane's scene
// question) answers neutrally.

#include "net/hooks/world_messages.h"
#include "sortie/world/program_server_ships.h"

namespace SORTIE {

class ARENA_WORLD_MESSAGES : public WORLD_MESSAGES {
public:
    // ships: what the ship places reach (null: the program's).
    explicit ARENA_WORLD_MESSAGES(SERVER_SHIP_WORLD* ships = nullptr) : ships_(ships) {}
    bool ScenesLoaded() override;
    bool WorldLoaded() override;
    int SceneCount() override;
    bool MissionExitRequested() override;
    bool LastIsWinner() override;
    std::string CampTitle(int camp) override;
    std::string SceneLabel(int scene) override;
    void ClearArena() override;
    void SetGameDefinition(const std::uint8_t* bytes, int length) override;
    void SetCampWords(int camp, int first, const std::int32_t* words, int count) override;
    void SetMissionGroups(const MISSION_GROUP* groups, int count) override;
    void SetMapMarker(int kind, const float position[3]) override;
    void SceneScriptEvent(int event, int camp, int scene, const std::string& text) override;
    void SceneCaptured(int scene, int camp) override;
    void SetSceneServerState(int scene, int value) override;
    void SetSceneStates(const std::uint8_t* blob, int length) override;
    void ReplaceCraters(int sector, std::uint32_t time, const std::uint32_t* words, int count) override;
    void DeleteFloatAirfield(int airfield) override;
    void SetFriendlyObjects(const MAP_ENTRY* entries, int count) override;
    void SetObjectPlaces(const MAP_ENTRY* entries, int count) override;
    void PlaceShips(const SHIP_PLACE* ships, int count) override;
    void ApplyObjectStates(const std::uint8_t* records, int count) override;
    void SetPlaneTypes(const std::uint16_t* entries, int count) override;
    bool SetAirfieldState(int airfield, int object, int state) override;
    void StartScript(const std::string& name) override;
    void ResumeScript(int key, std::int32_t value) override;
    void SetFlightStart(std::uint32_t time) override;
    void ReadCostTable(const std::uint8_t* bytes, int length) override;
    void ConfirmDynamicMission(std::uint32_t id) override;
    int SceneStorageState(int scene) override;
    void StartUnitMission(int object, bool kindOne, int value, const std::uint8_t* data, int length) override;
    void SendLegionToPoints(int legion, int value16, std::int32_t value32, const float* points,
                            int count) override;
    bool TakeSceneAnswer(bool refused) override;
    int RepairTime() override;
    bool SceneProductionSummary(int scene, float values[9], int percents[3]) override;
    bool DeliverCargo(const float position[3], int amounts[3]) override;
    int NearestProductionScene(const float* positions, int count) override;
    void DeliveryPercentages(int percents[3]) override;
    void RememberDelivery(const CARGO_DELIVERY& delivery) override;
    void RequestShutDown(int textNumber, const std::string& argument, int exitFlag, int showFlag) override;

private:
    SERVER_SHIP_WORLD* ships_;
    PROGRAM_SERVER_SHIPS programShips_;
};

}  // namespace SORTIE
