// A plane's loadout: the bays and racks its flight model builds from the
// chosen load words for each sortie, and the loadout chosen for a task.

#include "defs/game_def.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/weapons/loadout_windows.h"

namespace PLANES {

bool PLANE::ApplyLoadout() {
    ClearRacks();
    payload.Clear();
    FilterByRole();
    FilterByOrdnanceWindows();
    const bool racks = BuildRacks();
    FillPayloadSlots();
    // The stores on the model follow at once, near or far.
    if (PLANE_DRAW_CNTRL* draw = DrawController())
        draw->RefreshAll();
    return racks;
}

void PLANE::ClearLoadout() {
    ClearRacks();
    payload.Clear();
    for (auto& words : chosenLoad) {
        words[0] &= RACK_LOAD::kExternal;
        words[1] &= RACK_LOAD::kTorpedoOutside;
    }
    if (PLANE_DRAW_CNTRL* draw = DrawController())
        draw->RefreshAll();
}

// The game definition's ordnance switches of the plane's role: a plane of
// role 0 follows the fighters' ones, any other the bombers'; torpedoes
// follow their own switch whatever the role.
void PLANE::FilterByRole() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return;
    const bool fighter = planeClass < 1;
    const bool rockets = (fighter ? definition->rocketsFighters : definition->rocketsBombers) != 0;
    const bool bombs = (fighter ? definition->bombsFighters : definition->bombsBombers) != 0;
    for (auto& words : chosenLoad) {
        if (!rockets)
            words[0] &= ~RACK_LOAD::kRockets;
        if (!bombs)
            words[1] &= ~RACK_LOAD::kBombs;
        if (definition->torpedoes == 0)
            words[1] &= ~(RACK_LOAD::kTorpedo1 | RACK_LOAD::kTorpedo2);
    }
}

// The classes the game definition's rolling windows hold back now, for
// the type's countries of each kind.
void PLANE::FilterByOrdnanceWindows() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return;
    const int countries[4] = {StoreCountry(0), StoreCountry(1), StoreCountry(2), StoreCountry(3)};
    ClearClosedOrdnance(*definition, GetCalendarTime(), countries, chosenLoad);
}

bool PLANE::ArmForTask(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse) {
    ClearRacks();
    UnloadCargo();
    if (!ChooseLoadout(kind, fullFuel, externalFirst, withDelayFuse))
        return false;
    const bool racks = ApplyLoadout();
    return racks || LoadCargo();
}

bool PLANE::ApplyLoadoutPreset(int kind) {
    ClearLoadout();
    if (!ChooseLoadout(kind, false, false, false)) {
        ClearLoadout();
        return false;
    }
    return ApplyLoadout();
}

}  // namespace PLANES
