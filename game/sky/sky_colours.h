#pragma once

// The colours of the sky and of the light by the sun's height: one value per
// phase of the day (morning, day, eclipse, evening, night) for the sky, the
// haze, the moon, the ambient and sun light, the sun disc and the clouds,
// the first 34 as console colour variables while a world exists. Each sun
// refresh blends them into the current colours of SKY_LIGHT_STATE, as
// floats and as packed 0x00RRGGBB words.

#include <cstdint>

#include "core/maths/frgb.h"
#include "core/maths/vector.h"

namespace SKY {

enum DAY_PHASE { DAY_PHASE_NIGHT = 0, DAY_PHASE_MORNING = 1, DAY_PHASE_DAY = 2, DAY_PHASE_EVENING = 3 };

struct SKY_LIGHT_STATE {
    VECTOR3 SunDirection{0.0f, 0.0f, 1.0f};  // towards the sun, z up
    int DayPhase = DAY_PHASE_DAY;
    float EclipseAmount = 0.0f;
    float SunMoonCosine = 0.0f;
    int RainHaze = 0;
    FRGB SkyColor{0, 0, 0}, HazeColor{0, 0, 0}, MoonColor{0, 0, 0}, AmbientColor{0, 0, 0};
    FRGB SpecularColor{1.0f, 0.9f, 0.5f}, SunColor{1.0f, 0.9f, 0.5f};
    FRGB LowerCloudColor{1, 1, 1}, UpperCloudColor{1, 1, 1};
    std::uint32_t PackedSkyColor = 0x808090u, PackedHazeColor = 0x9090A0u, PackedMoonColor = 0x808080u;
    std::uint32_t PackedAmbientColor = 0x808080u, PackedSpecularColor = 0xFFF080u, PackedSunColor = 0xFFF080u;
    std::uint32_t PackedLowerCloudColor = 0xFFFFFFFFu, PackedUpperCloudColor = 0xFFFFFFFFu;
};

// The program's one state, with its initial values at start.
SKY_LIGHT_STATE& SkyLight();
// The factor of the sun's specular reflection, 1 at start: the render
// front-end's, which the renderer multiplies the water's reflection by.
float& SunSpecularFactor();

// The phases of the tables.
enum COLOUR_PHASE { kMorning = 0, kDay, kEclipse, kEvening, kNight, kPhases };
// The rows of the phase table: the six console rows and the two cloud tables.
enum COLOUR_ROW {
    kSkyRow = 0,
    kHazeRow,
    kHazeRainRow,
    kMoonRow,
    kAmbientRow,
    kSpecularRow,
    kSunRow,
    kLowerCloudRow,
    kUpperCloudRow,
    kRows
};
// The table entry of a row in a phase (the sun row has no eclipse entry:
// its day entry stands there).
FRGB& PhaseColour(COLOUR_ROW row, COLOUR_PHASE phase);
// Every entry back to its value at program start (tests).
void ResetPhaseColours();

// Registers the 34 colour variables ("vex_SkyColorMorning" ...) and resets
// the eclipse and day phase; the rain haze follows the definition's rain
// with layered clouds. Names already registered keep their binding.
void CreateSkyColorVariables(bool rainWithLayeredClouds);
void DestroySkyColorVariables();
// While it answers true the variables refuse changes (a network session
// sets what every player sees); null: never.
using SKY_COLOURS_LOCK = bool (*)();
void SetSkyColoursLock(SKY_COLOURS_LOCK lock);
// Whether the lock says a session sets what every player sees of the sky
// (the colours, the clouds' variables).
bool SkySettingsLocked();

// Blends the current colours for a direction towards the sun at the world
// clock's hour (twilight before 14:00 is morning).
void UpdateSkyColors(const VECTOR3& toSun, int hour);
void SetEclipseState(float sunMoonCosine, float eclipseAmount);
bool IsSunMoonAligned();
// A packed colour dimmed towards the night ambient as the sun sinks.
std::uint32_t DimColorBySunHeight(std::uint32_t packed);
// Channels x 255 rounded to nearest (ties to even), clamped to 0..255.
std::uint32_t ToPackedRGB(const FRGB& colour);

}  // namespace SKY
