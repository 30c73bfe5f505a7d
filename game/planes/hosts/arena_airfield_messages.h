#pragma once

// The airfield services in the program: the AI host's requests go to the
// host services over the loaded terrain world, a player's answers to the
// player's side, which refills the program's player's plane through its
// PLANE_SERVICE and answers its status record. The mission's
// paratrooper counts and unit values stand still (STANDING_AIRFIELD_MISSION).

#include <memory>

#include "net/hooks/airfield_messages.h"
#include "planes/core/plane_service.h"
#include "world/airfield/airfield_mission.h"
#include "world/airfield/airfield_player.h"

namespace PLANES {
class PLANE;
class PLAYER_PLANE;
}  // namespace PLANES

namespace PLANES {

class ARENA_AIRFIELD_MESSAGES : public AIRFIELD_MESSAGES, public AIRFIELD_SERVICES::PLAYER_WORLD {
public:
    void OnMessage(const std::uint8_t* message, int length, int sequence, MESSAGES& out) override;
    bool PlaneStatus(std::uint8_t record[kStatusRecordSize]) override;

    AIRFIELD_SERVICES::SERVICE_PLANE* Plane() override;
    bool ServerConnected() override;
    bool CampaignGame() override;
    int ClientNumber() override;
    std::uint32_t Now() override;
    void Log(int kind, int text, const std::string& argument) override;
    int NearestScene(const VECTOR3& position, int camp, float& distance) override;
    PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) override;

    ARENA_AIRFIELD_MESSAGES();
    ~ARENA_AIRFIELD_MESSAGES() override;

private:
    // The service over the current player's plane, made anew when it changes.
    std::unique_ptr<PLANES::PLANE_SERVICE> service_;
};

// The player's plane asks the AI host for its service: standing at an
// airfield (a refill of what it lacks) or at the end of its flight (its
// cargo unloaded and the flight settled); the request goes to the game
// server. True when one was sent; false for any other plane.
bool RequestPlayersService(const PLANES::PLANE& plane, bool atAirfield);
// The cargo key: the player's transport loads or unloads at the nearest
// scene of its camp, through the AI host in a network game.
void RunCargoCommand();

// No paratrooper limit below a message's count, none in the field, no
// planes or tanks counted.
class STANDING_AIRFIELD_MISSION : public AIRFIELD_MISSION {
public:
    int ParatrooperLimit(int) override { return 127; }
    // The mission keeps no count of each camp's landed paratroopers (they
    // join the camp's legions as soldiers): none are in the field.
    int ParatroopersInField(int) override { return 0; }
    void CountCampUnits(int, std::int32_t values[3]) override { values[0] = values[1] = values[2] = 0; }
};

}  // namespace PLANES
