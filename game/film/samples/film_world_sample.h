#pragma once

// The values a film's world header carries: the running game's definition
// (date, time and place, weather and wind, the arena's rules) and the
// clocks at the recording's start. The writer fills record 10 from them,
// the reader gives them back from it.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace FILM {

// The world header's values: the running game's definition and its clocks.
struct WORLD_VALUES {
    std::uint32_t startTime = 0;             // calendar seconds since 1900
    bool sidesRelated = false;               // the definition's side-relation value is 0
    int physics = 0;                         // 0 arcade, 1 intermediate, 2 realistic
    std::array<std::uint8_t, 16> realism{};  // the realism options, packed
    int day = 1, month = 1, year = 1940;
    int hour = 12, minute = 0;
    int timeZone = 0;  // minutes
    float timeSpeed = 1.0f, nightSpeed = 1.0f, latitude = 0.0f, longitude = 0.0f;
    std::string windName, windParam;
    int cloudsType = 0, cloudsDensity = 0, cloudsMinHeight = 0, cloudsMaxHeight = 0, rain = 0;
    int killCreditPercent = 20, aa = 0, aaQuality = 0, bomberGunnerQuality = 0;
    float tankSpeed = 1.0f, shipSpeed = 1.0f, trainSpeed = 1.0f;
    float fighterRange = 0.0f, bomberRange = 0.0f, tankRange = 0.0f, planeTagRange = 0.0f,
          otherTagRange = 0.0f;
    float radarRange = 1.0f;
    bool oxygen = false;
    float oxygenLevel1 = 0.0f, oxygenLevel2 = 0.0f;
    bool headLimited = false;
    std::array<std::uint8_t, 8> camps{0, 1, 2, 3, 4, 5, 6, 7};
    std::int32_t frameTime = 0;  // the game clock at recording start, ms
    std::int16_t localMinutes = 0;
};

// The values of a world header record (238 bytes; a shorter one gives the
// defaults). The texts end at their first zero or their field's end.
WORLD_VALUES WorldHeaderValues(std::span<const std::uint8_t> record);

}  // namespace FILM
