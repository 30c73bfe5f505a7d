#include "planes/core/pilot_entry.h"

#include "defs/game_def.h"
#include "mission/records/pilot_file.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_type_loadout.h"

namespace PLANES {

void ApplyPilotEntry(PLANE& plane, const PILOT_FILE_ENTRY& entry, const GAME_DEF* definition) {
    const PLANE_TYPE_LOADOUT type = ReadPlaneTypeLoadout(plane.TypeInfo());
    plane.ClearLoadout();
    for (int mount = 0; mount < 3; ++mount) {
        plane.chosenLoad[mount][0] = entry.loadout[static_cast<std::size_t>(2 * mount)];
        plane.chosenLoad[mount][1] = entry.loadout[static_cast<std::size_t>(2 * mount + 1)];
    }
    plane.ApplyLoadout();
    plane.cargoKind = entry.setting;
    if (entry.setting != 0)
        plane.LoadCargo();
    // Without limited fuel the plane keeps the fuel the game gives it.
    if (entry.fuel > 0.0f && (definition == nullptr || definition->limitedFuel != 0)) {
        plane.fuelLoad = LimitedFuelLoad(entry.fuel, type.maxFuel);
        plane.SetFuel(plane.fuelLoad);
    }
    plane.group1Convergence = ConvergenceFor(entry.convergence[0], type.defaultConvergence[0] != 0);
    plane.group2Convergence = ConvergenceFor(entry.convergence[1], type.defaultConvergence[1] != 0);
}

}  // namespace PLANES
