#include "flight/model/atmosphere.h"

#include <cmath>

namespace FLIGHT {

float AirDensityAt(float h) {
    if (h < -1000.0f)
        return 1.265f;
    if (h <= 10000.0f)
        return 1.225f * (16700.0f - h) / (16700.0f + h);
    if (h <= 15000.0f)
        return 0.6762f - 0.0000368805f * h;
    return 0.1f;
}

float TemperatureAt(float h) {
    if (h < -1000.0f)
        return 298.15f;
    if (h > 11000.0f)
        return 216.65f;
    return 288.15f - 0.0065f * h;
}

float SpeedOfSoundAt(float h) {
    return std::sqrt(402.0f * TemperatureAt(h));
}

float GuardedAirDensity(float density) {
    // The rule's range: 0.1 above 15000 m to its value at -1000 m (the value
    // below, 1.265, lies inside).
    const float highest = 1.225f * 17700.0f / 15700.0f;
    return density >= 0.1f && density <= highest ? density : 1.0f;
}

}  // namespace FLIGHT
