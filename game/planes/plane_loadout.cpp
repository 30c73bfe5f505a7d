// A plane's loadout: the bays and racks its flight model builds from the
// chosen load words for each sortie.

#include "planes/plane.h"

namespace PLANES {

bool PLANE::ApplyLoadout() {
    ClearRacks();
    return BuildRacks();
}

}  // namespace PLANES
