// The game definition's options for a plane's flight model, taken once when
// the plane is built: the realism level's options, the fuel and ammunition
// limits, the fuel use and the trimmers.

#include <algorithm>

#include "planes/plane.h"
#include "planes/plane_type_list.h"
#include "world/defs/game_def.h"

namespace PLANES {

namespace {
constexpr int kFuelUseFactor = 124;  // the data's fuel use
}  // namespace

void PLANE::SetupFromGameDefinition(const GAME_DEF* definition) {
    if (definition == nullptr)
        return;
    PLN_PHYS_OPTIONS options;
    const int level = std::clamp(definition->physicsLevel, 0, 2);
    options.Unpack(definition->physics[level]);
    // Realistic when the options say so; simulated here unless a copy.
    const int mode = (options.level == 2 ? 1 : 0) | (IsRemote() ? 0 : 2);
    const int limitedFuel = definition->limitedFuel != 0 ? 1 : 0;
    const int ammunition = definition->limitedAmmo != 0 ? options.ammoMultiplier : 0;
    ConfigureOptions(mode, &options, limitedFuel, ammunition);
    fuelUseFactor = typeInfo_->physData.Float(kFuelUseFactor) * 100.0f /
                    static_cast<float>(std::max(definition->fuelDurationPercent, 1));
    if (trimmers != 0) {
        hasElevatorTrimmer = hasRudderTrimmer = hasAileronTrimmer = 1;
        autoTrim = trimmers != 1 && trimmers != 2 ? 1 : 0;
    }
}

}  // namespace PLANES
