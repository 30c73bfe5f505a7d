/*
 * Passes each call of the loadout rules straight to one plane held by reference, so the plane must
 * outlive the view and nothing is cached here. Callers read the chosen words, change them, write
 * them back and then apply the loadout.
 */
#include "hq/arming/plane_loadout_view.h"

#include "planes/core/plane.h"

namespace HQ {

int PLANE_LOADOUT_VIEW::PlaneClass() const {
    return plane_.planeClass;
}

// Index 0 of each mount's pair is the rack word and index 1 the bomb word; SetChosen must keep the
// same order.
LOADOUT_CHOICE PLANE_LOADOUT_VIEW::Chosen() const {
    LOADOUT_CHOICE words;
    for (int mount = 0; mount < 3; ++mount) {
        words.Rack(mount) = plane_.chosenLoad[mount][0];
        words.Bombs(mount) = plane_.chosenLoad[mount][1];
    }
    return words;
}

// Stores the words only; the plane's own step runs when ApplyLoadout is called afterwards.
void PLANE_LOADOUT_VIEW::SetChosen(const LOADOUT_CHOICE& words) {
    for (int mount = 0; mount < 3; ++mount) {
        plane_.chosenLoad[mount][0] = words.Rack(mount);
        plane_.chosenLoad[mount][1] = words.Bombs(mount);
    }
}

LOADOUT_MASSES PLANE_LOADOUT_VIEW::Masses() const {
    LOADOUT_MASSES m;
    for (int mount = 0; mount < 3; ++mount) {
        m.stores[mount] = plane_.rackLoadMass[mount];
        m.tankFuel[mount] = plane_.dropTankFuel[mount];
    }
    m.fuel = plane_.fuel;
    return m;
}

void PLANE_LOADOUT_VIEW::ClearLoadout() {
    plane_.ClearLoadout();
}

void PLANE_LOADOUT_VIEW::ApplyLoadout() {
    plane_.ApplyLoadout();
}

void PLANE_LOADOUT_VIEW::SetCargoKind(int kind) {
    plane_.cargoKind = kind;
}

void PLANE_LOADOUT_VIEW::UnloadCargo() {
    plane_.UnloadCargo();
}

void PLANE_LOADOUT_VIEW::LoadCargo() {
    plane_.LoadCargo();
}

}  // namespace HQ
