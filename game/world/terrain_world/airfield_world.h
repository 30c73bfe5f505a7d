#pragma once

// The airfield services over the loaded terrain world: the scenes and
// their production, the camps of the game definition and the mission's
// numbers (AIRFIELD_MISSION). Where the world produces itself, the camp
// status runs 15000 ms after the full load and every minute after.

#include "world/airfield/airfield_host.h"
#include "world/airfield/camp_status.h"

namespace TERRAIN_WORLD {

class TERRAIN_AIRFIELD_WORLD : public AIRFIELD_SERVICES::HOST_WORLD, public AIRFIELD_SERVICES::CAMP_WORLD {
public:
    int SceneCount() override;
    PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) override;
    int ParatrooperLimit(int camp) override;
    int ParatroopersInField(int camp) override;
    std::uint32_t Now() override;

    bool HasGameDefinition() override;
    bool CampInGame(int camp) override;
    void CountCampUnits(int camp, std::int32_t values[3]) override;
    void CampScenesAndScore(int camp, std::int32_t& scenes, std::int32_t& score) override;
    bool ServerConnected() override;
};

TERRAIN_AIRFIELD_WORLD& AirfieldWorld();

// The camp status job's timer (started with the world's production).
void StartCampStatus(unsigned now);
void StopCampStatus();

}  // namespace TERRAIN_WORLD
