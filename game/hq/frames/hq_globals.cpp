/*
 * Holds one record for the whole process and hands out references into it, so a write through an
 * accessor is what the next reader sees, with no notice to anyone. The record is built on the
 * first call, and ResetHqGlobals writes the start values over it in place. ArenaEnabled stands
 * apart: it keeps nothing here and asks the game client at each call.
 */
#include "hq/frames/hq_globals.h"

#include "net/client/game_client.h"

namespace UI {
namespace {

struct HQ_GLOBALS {
    int selectedAirfieldId = -1;
    CORE::ARRAY<PLANE_ID_LIMIT> availablePlanes;
    int preferredPlaneType = -1;
    int planeLimitScale = 1;
    std::array<std::uint32_t, 5> campLockTimes{};
    int chatFilterFlags = 1;
    float chatRange = 50000.0f;
    int mapObjectStateRequest = 1;
};

HQ_GLOBALS& Globals() {
    static HQ_GLOBALS globals;
    return globals;
}

}  // namespace

int& SelectedAirfieldId() {
    return Globals().selectedAirfieldId;
}

void SetSelectedAirfield(int id) {
    Globals().selectedAirfieldId = id;
}

CORE::ARRAY<PLANE_ID_LIMIT>& AvailablePlanes() {
    return Globals().availablePlanes;
}

int& PreferredPlaneType() {
    return Globals().preferredPlaneType;
}

int& PlaneLimitScale() {
    return Globals().planeLimitScale;
}

std::array<std::uint32_t, 5>& CampLockTimes() {
    return Globals().campLockTimes;
}

int& ChatFilterFlags() {
    return Globals().chatFilterFlags;
}

float& ChatRange() {
    return Globals().chatRange;
}

int& MapObjectStateRequest() {
    return Globals().mapObjectStateRequest;
}

int ArenaEnabled() {
    NET::VNET* client = NET::VNET::Instance();
    return client == nullptr ? 1 : client->Arena().arenaUsable;
}

// References taken earlier stay valid, since the members are assigned in place; the values must
// match the initialisers of HQ_GLOBALS.
void ResetHqGlobals() {
    HQ_GLOBALS& globals = Globals();
    globals.selectedAirfieldId = -1;
    globals.availablePlanes.Clear();
    globals.preferredPlaneType = -1;
    globals.planeLimitScale = 1;
    globals.campLockTimes = {};
    globals.chatFilterFlags = 1;
    globals.chatRange = 50000.0f;
    globals.mapObjectStateRequest = 1;
}

}  // namespace UI
