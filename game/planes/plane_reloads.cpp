// The mission's reloads of a plane's ordnance (unlimited rockets, bombs,
// torpedoes and paratroopers) and the loss of what one rack carried.

#include "flight/bay_or_rack.h"
#include "planes/plane.h"
#include "world/defs/game_def.h"

namespace PLANES {

namespace {

constexpr std::uint32_t kRocketBits = 0x07FFF000u;   // bits 12-26 of the rack word
constexpr std::uint32_t kBayBombBits = 0x0FFFFFFFu;  // bits 0-27 of the bay word
constexpr std::uint32_t kBayTorpedoBits = 0x60000000u;

// Roles 0 and 1 reload as fighters.
bool Allowed(int role, int fighters, int bombers) {
    return (role <= 1 ? fighters : bombers) != 0;
}

}  // namespace

// Rebuilds the racks with the masked bits taken from the chosen load and all other bits from the
// carried load. ApplyLoadout clears every rack and reads chosenLoad, so the mix is put there for
// the call and the real choice restored afterwards; without that the next sortie would start from
// the mix. With mask 0x07FFF000, chosen 0x00005003 and carried 0x00000001 give 0x00005001.
void PLANE::Reload(std::uint32_t rackFromRequest, std::uint32_t bayFromRequest) {
    std::uint32_t requested[3][2];
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) requested[g][w] = chosenLoad[g][w];
    for (int g = 0; g < 3; ++g) {
        chosenLoad[g][0] = (requested[g][0] & rackFromRequest) | (carriedLoad[g][0] & ~rackFromRequest);
        chosenLoad[g][1] = (requested[g][1] & bayFromRequest) | (carriedLoad[g][1] & ~bayFromRequest);
    }
    ApplyLoadout();
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) chosenLoad[g][w] = requested[g][w];
}

// Without a game definition the reload is allowed; a refusal leaves the racks untouched.
bool PLANE::ReloadRockets() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition != nullptr &&
        !Allowed(planeClass, definition->rocketsFighters, definition->rocketsBombers))
        return false;
    Reload(kRocketBits, 0);
    return true;
}

bool PLANE::ReloadBombs() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition != nullptr && !Allowed(planeClass, definition->bombsFighters, definition->bombsBombers))
        return false;
    Reload(0, kBayBombBits);
    return true;
}

void PLANE::ReloadTorpedoes() {
    Reload(0, kBayTorpedoBits);
}

void PLANE::ReloadCargo() {
    UnloadCargo();
    LoadCargo();
}

bool PLANE::LoseRackStores(int group, PLOAD::KIND kind) {
    if (group == -1) {
        bool any = false;
        // The call stands before "|| any" so that a success in one group does not skip the groups
        // after it.
        for (int g = 0; g < 3; ++g) any = LoseRackStores(g, kind) || any;
        return any;
    }
    if (group < 0 || group > 2 || racks[group] == nullptr)
        return false;
    PLN_BAY_OR_RACK& rack = *racks[group];
    bool dropped = false;
    switch (kind) {
        case PLOAD::kRocket:
            dropped = rack.JettisonRockets();
            break;
        case PLOAD::kBomb:
            dropped = rack.JettisonBombs();
            break;
        case PLOAD::kTorpedo:
            dropped = rack.JettisonTorpedo();
            break;
        default:
            dropped = rack.JettisonDropTank();
            break;
    }
    // The payload list is changed only when the rack really dropped something, which keeps the two
    // in step.
    if (!dropped)
        return false;
    // Each call takes one entry of the kind; the loop ends when none is left.
    while (payload.groups[group].TakeLast(kind) != PLOAD::kEmpty) {
    }
    return true;
}

}  // namespace PLANES
