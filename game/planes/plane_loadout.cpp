// A plane's loadout: the bays and racks its flight model builds from the
// chosen load words for each sortie, and the loadout chosen for a task.

#include "planes/plane.h"

namespace PLANES {

bool PLANE::ApplyLoadout() {
    ClearRacks();
    return BuildRacks();
}

bool PLANE::ArmForTask(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse) {
    ClearRacks();
    UnloadCargo();
    if (!ChooseLoadout(kind, fullFuel, externalFirst, withDelayFuse))
        return false;
    const bool racks = ApplyLoadout();
    return racks || LoadCargo();
}

}  // namespace PLANES
