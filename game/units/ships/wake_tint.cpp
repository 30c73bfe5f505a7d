/*
 * Reads the sky light afresh at each call, keeping no copy.
 */
#include "units/ships/wake_tint.h"

#include "sky/sky_colours.h"

namespace AI {

std::uint32_t SkyWakeTint() {
    return SKY::SkyLight().PackedLowerCloudColor;
}

}  // namespace AI
