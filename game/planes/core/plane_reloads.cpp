// The mission's reloads of a plane's ordnance (unlimited rockets, bombs,
// torpedoes and paratroopers) and the loss of what one rack carried.

#include "defs/game_def.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/core/plane.h"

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

// Bits under the two masks come from the request, all others from carriedLoad, so reloading one
// kind doesn't bring back another. With a request of 0x3003, 0x1001 carried and the mask
// kRocketBits, the rack word becomes 0x3001.
void PLANE::Reload(std::uint32_t rackFromRequest, std::uint32_t bayFromRequest) {
    std::uint32_t requested[3][2];
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) requested[g][w] = chosenLoad[g][w];
    for (int g = 0; g < 3; ++g) {
        chosenLoad[g][0] = (requested[g][0] & rackFromRequest) | (carriedLoad[g][0] & ~rackFromRequest);
        chosenLoad[g][1] = (requested[g][1] & bayFromRequest) | (carriedLoad[g][1] & ~bayFromRequest);
    }
    ApplyLoadout();
    // The full request goes back, or the next reload would find only this mixture to ask for.
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) chosenLoad[g][w] = requested[g][w];
}

// True means the reload was permitted and tried, not that a rocket was mounted; ReloadExhausted
// checks rocketTotal for that.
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

namespace {

// Some group asks for the bits of the rack (word 0) or bay (word 1) word.
bool Requested(const std::uint32_t load[3][2], int word, std::uint32_t bits) {
    for (int g = 0; g < 3; ++g)
        if ((load[g][word] & bits) != 0)
            return true;
    return false;
}

}  // namespace

void PLANE::ReloadExhausted(const GAME_DEF& definition) {
    if (noAutoReload != 0)
        return;
    // A kind whose reload mounted nothing is not tried again this sortie.
    const auto bar = [this](int kind, int total) {
        // Kinds 0, 1 and 2 set the bits 1, 2 and 4 tested below.
        if (total == 0)
            reloadsBarred |= 1 << kind;
        return total != 0;
    };
    // A value of 1 forbids reloads and one of 2 or more allows one fewer than itself, so 3 gives
    // two; 0 sets no count.
    const int rockets = definition.limitedRockets;
    // ReloadRockets acts on the plane, so it stands after the plain tests, and bar must follow it
    // to see the new total.
    if (rockets != 1 && (reloadsBarred & 1) == 0 && rocketTotal == 0 &&
        Requested(chosenLoad, 0, kRocketBits) && (rockets < 2 || rocketReloads < rockets - 1) &&
        ReloadRockets() && bar(0, rocketTotal)) {
        rocketReloads += rockets >= 2 ? 1 : 0;
        if (rocketRequest != 0)
            FireRockets();
    }
    // A refusal by role ends the chain before bar, so the kind isn't barred by it.
    if (definition.limitedBombs == 0 && (reloadsBarred & 2) == 0 && bombTotal == 0 &&
        Requested(chosenLoad, 1, kBayBombBits) && ReloadBombs() && bar(1, bombTotal) && bombRequest != 0)
        DropBombs(0);
    if (definition.limitedTorpedoes == 0 && (reloadsBarred & 4) == 0 && torpedoTotal == 0 &&
        Requested(chosenLoad, 1, kBayTorpedoBits)) {
        ReloadTorpedoes();
        bar(2, torpedoTotal);
    }
}

bool PLANE::LoseRackStores(int group, PLOAD::KIND kind) {
    if (group == -1) {
        bool any = false;
        // The call stands before "any", or the short circuit would skip the remaining racks after
        // the first loss.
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
    if (!dropped)
        return false;
    // The group's payload list is emptied of this kind only once the rack has really dropped
    // something, which keeps the two in step.
    while (payload.groups[group].TakeLast(kind) != PLOAD::kEmpty) {
    }
    return true;
}

}  // namespace PLANES
