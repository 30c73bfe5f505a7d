/*
 * Splits the packed sky colour into its red, green and blue bytes for the lens flare's shared
 * settings: 0x00FF8040 gives 255, 128 and 64.
 */
#include "sky/sun_moon/lens_flare_sky.h"

#include <cstdint>

#include "sky/sun_moon/sun_blend_overlay.h"
#include "worldfx/lens_flare.h"

namespace SKY {

void TuneLensFlareToSky() {
    const std::uint32_t sky = SkyColourRoundSun();
    LENS_FLARE_SETTINGS& settings = LensFlareSettings();
    settings.skyRed = static_cast<int>(sky >> 16 & 0xFFu);
    settings.skyGreen = static_cast<int>(sky >> 8 & 0xFFu);
    settings.skyBlue = static_cast<int>(sky & 0xFFu);
}

}  // namespace SKY
