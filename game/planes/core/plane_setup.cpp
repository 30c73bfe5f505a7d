// The game definition's options for a plane's flight model, taken once when
// the plane is built: the realism level's options, the fuel and ammunition
// limits, the fuel use and the sortie's fuel, and the trimmers.

#include <algorithm>

#include "defs/game_def.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"

namespace PLANES {

namespace {
constexpr int kFuelUseFactor = 124;  // the data's fuel use
constexpr int kFuelCapacity = 532;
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
    // A sortie takes off with the fuel for the definition's default flight
    // time; the full tanks when that comes to nothing or more than they hold.
    const float capacity = typeInfo_->physData.Float(kFuelCapacity);
    float sortieFuel = GetFuelForMinutes(static_cast<float>(definition->defaultFuelDuration));
    if (!(sortieFuel > 0.0f) || sortieFuel > capacity)
        sortieFuel = capacity;
    fuelLoad = fuel = totalFuel = sortieFuel;
    UpdateMassAndFuel();
    if (trimmers != 0) {
        hasElevatorTrimmer = hasRudderTrimmer = hasAileronTrimmer = 1;
        autoTrim = trimmers != 1 && trimmers != 2 ? 1 : 0;
    }
}

}  // namespace PLANES
