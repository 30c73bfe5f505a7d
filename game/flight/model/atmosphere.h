#pragma once

// The standard atmosphere of the flight model by altitude (metres).

namespace FLIGHT {

// 1.265 below -1000 m; 1.225 (16700 - h) / (16700 + h) up to 10000 m; a line
// to 15000 m; 0.1 above.
float AirDensityAt(float altitude);
// 298.15 K below -1000 m, 216.65 K above 11000 m, a lapse of 0.0065 K/m between.
float TemperatureAt(float altitude);
// The square root of 402 T (m/s).
float SpeedOfSoundAt(float altitude);
// A density the atmosphere can give stays; any other (an unset or spoilt
// value) becomes 1.0.
float GuardedAirDensity(float density);

}  // namespace FLIGHT
