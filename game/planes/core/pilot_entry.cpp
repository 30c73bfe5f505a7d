/*
 * Carries a pilot's stored choices into a plane through two separate calls. One fills the load
 * words, mounts them, then sets cargo, fuel and convergence; the other sets release values. Both
 * write bombFuseDelay, so the later call decides it.
 */
#include "planes/core/pilot_entry.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "defs/game_def.h"
#include "flight/stores/bay_or_rack.h"
#include "mission/records/pilot_file.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_type_loadout.h"

namespace PLANES {

void ApplyPilotEntry(PLANE& plane, const PILOT_FILE_ENTRY& entry, const GAME_DEF* definition) {
    const PLANE_TYPE_LOADOUT type = ReadPlaneTypeLoadout(plane.TypeInfo());
    plane.ClearLoadout();
    for (int mount = 0; mount < 3; ++mount) {
        // Mount 2 takes entries 4 and 5; plain assignment also replaces the top bits ClearLoadout
        // kept.
        plane.chosenLoad[mount][0] = entry.loadout[static_cast<std::size_t>(2 * mount)];
        plane.chosenLoad[mount][1] = entry.loadout[static_cast<std::size_t>(2 * mount + 1)];
        if (entry.bombSetting > 0.0f)
            plane.chosenLoad[mount][1] |= RACK_LOAD::kDelayFuse;
    }
    // Racks are built from chosenLoad, so all six words and their fuse bits must be set first.
    plane.ApplyLoadout();
    plane.bombFuseDelay = entry.bombSetting;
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

namespace PLANES {

void ApplyPilotReleaseSettings(PLANE& plane, const PILOT_FILE& pilot) {
    constexpr float kStepsPerSecond = 50.0f;
    plane.bombSalvo = static_cast<std::uint8_t>(pilot.setupWords[1] & 0xff);
    // Halves round away from zero: 0.25 s gives 12.5, stored as 13 steps.
    plane.bombInterval = static_cast<std::uint16_t>(std::lround(pilot.setupValue * kStepsPerSecond));
    // Reinterprets the stored bits as a float; a numeric conversion would give another delay.
    plane.bombFuseDelay = std::bit_cast<float>(pilot.setupFlag);
}

}  // namespace PLANES
