/*
 * Holds the sky's colours for each phase of the day and blends them by the sun's height into the
 * shared SkyLight() state. The console variables edit the phase table directly, and
 * UpdateSkyColors reads it on each call, so an edit shows at the next update. SetEclipseState
 * should come before UpdateSkyColors, which uses the stored eclipse amount; DimColorBySunHeight in
 * turn depends on the sun direction that UpdateSkyColors stores.
 */
#include "sky/sky_colours.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"

namespace SKY {

namespace {

struct RGB8 {
    int r, g, b;
};

// Morning, day, eclipse, evening, night in 0..255.
constexpr RGB8 kInitial[kRows][kPhases] = {
    {{160, 140, 110}, {145, 190, 255}, {94, 115, 140}, {190, 130, 70}, {43, 56, 70}},
    {{255, 180, 100}, {220, 240, 255}, {88, 96, 104}, {255, 130, 50}, {90, 100, 110}},
    {{204, 144, 80}, {180, 190, 210}, {88, 96, 104}, {204, 104, 40}, {90, 100, 110}},
    {{160, 140, 110}, {145, 190, 255}, {43, 56, 70}, {190, 130, 70}, {43, 56, 70}},
    {{70, 80, 90}, {70, 80, 90}, {70, 80, 90}, {70, 80, 90}, {70, 80, 90}},
    {{255, 190, 100}, {255, 255, 200}, {100, 100, 100}, {255, 150, 70}, {0, 0, 0}},
    {{255, 255, 128}, {255, 255, 230}, {255, 255, 230}, {255, 255, 128}, {255, 255, 128}},
    {{255, 180, 100}, {255, 255, 255}, {100, 110, 120}, {255, 100, 50}, {90, 100, 110}},
    {{255, 200, 120}, {255, 255, 255}, {130, 140, 150}, {255, 130, 80}, {120, 130, 140}},
};

// Indexed by row, so the order must follow the colour rows. The two cloud rows come last and have
// no name here.
constexpr const char* kPrefixes[] = {"vex_SkyColor",  "vex_HazeColor", "vex_HazeColorRain",
                                     "vex_MoonColor", "vex_Ambient",   "vex_SpecularColor",
                                     "vex_SunColor"};
constexpr int kConsoleRows = 7;
constexpr const char* kPhaseNames[kPhases] = {"Morning", "Day", "Eclipse", "Evening", "Night"};

struct TABLE {
    FRGB colour[kRows][kPhases];
    TABLE() { Reset(); }
    // Writes in place, so console variables bound to these floats stay valid and show the reset
    // values.
    void Reset() {
        for (int r = 0; r < kRows; ++r)
            for (int p = 0; p < kPhases; ++p)
                colour[r][p] = {kInitial[r][p].r / 255.0f, kInitial[r][p].g / 255.0f,
                                kInitial[r][p].b / 255.0f};
    }
};

TABLE& Table() {
    static TABLE table;
    return table;
}

SKY_COLOURS_LOCK& Lock() {
    static SKY_COLOURS_LOCK lock = nullptr;
    return lock;
}

// The console's colour binding, refusing changes while locked.
class SKY_COLOUR_WRAPPER : public CONSOLE::CLONEABLE<SKY_COLOUR_WRAPPER, CONSOLE::VARIABLE_WRAPPER> {
public:
    SKY_COLOUR_WRAPPER(float* rgb, const CORE::STRING& name) : inner_(rgb), name_(name) {}
    void Invoke(const CORE::STRING& text) override {
        // Asked on each change, so a lock installed after registration still takes effect. Reading
        // a value is not blocked.
        if (Lock() != nullptr && Lock()()) {
            CONSOLE::Printf("%s: the sky's colours are set by the session\n", name_.c_str());
            return;
        }
        inner_.Invoke(text);
    }
    void GetValue(CORE::STRING& out) const override { inner_.GetValue(out); }

private:
    CONSOLE::FRGB_WRAPPER inner_;
    CORE::STRING name_;
};

CORE::STRING VariableName(int row, int phase) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%s", kPrefixes[row], kPhaseNames[phase]);
    return name;
}

bool HasConsoleEntry(int row, int phase) {
    // The sun row's eclipse colour gets no variable because UpdateSkyColors does not read it.
    // Creating and destroying both go through this test, so they cover the same names.
    return row < kConsoleRows && !(row == kSunRow && phase == kEclipse);
}

FRGB Mix(const FRGB& a, float wa, const FRGB& b, float wb) {
    return {a.r * wa + b.r * wb, a.g * wa + b.g * wb, a.b * wa + b.b * wb};
}

// The eight current colours, in row order (the rain haze row feeds the haze).
FRGB* Current(SKY_LIGHT_STATE& s, int slot) {
    // The order must match rows in SlotRow, and kSunSlot must remain the index of SunColor.
    FRGB* slots[] = {&s.SkyColor,      &s.HazeColor, &s.MoonColor,       &s.AmbientColor,
                     &s.SpecularColor, &s.SunColor,  &s.LowerCloudColor, &s.UpperCloudColor};
    return slots[slot];
}
COLOUR_ROW SlotRow(const SKY_LIGHT_STATE& s, int slot) {
    constexpr COLOUR_ROW rows[] = {kSkyRow,      kHazeRow, kMoonRow,       kAmbientRow,
                                   kSpecularRow, kSunRow,  kLowerCloudRow, kUpperCloudRow};
    // Slot 1 is the haze; with RainHaze set it reads the rain row but still writes HazeColor.
    return slot == 1 && s.RainHaze != 0 ? kHazeRainRow : rows[slot];
}
constexpr int kSlots = 8;
constexpr int kSunSlot = 5;

std::uint32_t Channel(float v) {
    const float scaled = v * 255.0f;
    // 127.5 becomes 128 and 126.5 becomes 126.
    const float rounded = std::nearbyint(scaled);  // the default mode: ties to even
    // Written as a negated test so that NaN gives 0 as well as negative values, and never reaches
    // the integer conversion.
    if (!(rounded > 0.0f))
        return 0;
    return rounded >= 255.0f ? 255u : static_cast<std::uint32_t>(rounded);
}

}  // namespace

SKY_LIGHT_STATE& SkyLight() {
    static SKY_LIGHT_STATE state;
    return state;
}

float& SunSpecularFactor() {
    return RENDER::SunSpecularFactor();
}

FRGB& PhaseColour(COLOUR_ROW row, COLOUR_PHASE phase) {
    return Table().colour[row][phase];
}

void ResetPhaseColours() {
    Table().Reset();
}

bool SkySettingsLocked() {
    return Lock() != nullptr && Lock()();
}

void SetSkyColoursLock(SKY_COLOURS_LOCK lock) {
    Lock() = lock;
}

void CreateSkyColorVariables(bool rainWithLayeredClouds) {
    for (int row = 0; row < kConsoleRows; ++row)
        for (int phase = 0; phase < kPhases; ++phase) {
            if (!HasConsoleEntry(row, phase))
                continue;
            const CORE::STRING name = VariableName(row, phase);
            // A name that is already taken keeps its present binding; the remaining variables are
            // still registered.
            if (CONSOLE::FindVariable(name) != nullptr) {
                DebugLogPrintf(nullptr, "%s: variable is already registered\n", name.c_str());
                continue;
            }
            // The wrapper gets the address of r inside the static table, which outlives the
            // registration.
            CONSOLE::RegisterVariable(name, "", SKY_COLOUR_WRAPPER(&Table().colour[row][phase].r, name));
        }
    SKY_LIGHT_STATE& s = SkyLight();
    s.EclipseAmount = 0.0f;
    s.SunMoonCosine = 0.0f;
    s.DayPhase = DAY_PHASE_DAY;
    s.RainHaze = rainWithLayeredClouds ? 1 : 0;
}

void DestroySkyColorVariables() {
    SkyLight().DayPhase = DAY_PHASE_DAY;
    for (int row = 0; row < kConsoleRows; ++row)
        for (int phase = 0; phase < kPhases; ++phase)
            if (HasConsoleEntry(row, phase))
                CONSOLE::UnregisterVariables(VariableName(row, phase));
}

void UpdateSkyColors(const VECTOR3& toSun, int hour) {
    SKY_LIGHT_STATE& s = SkyLight();
    s.SunDirection = toSun;
    const float length = std::sqrt(toSun.x * toSun.x + toSun.y * toSun.y + toSun.z * toSun.z);
    // A vector too short to normalise is kept as given; its z is then about 0, which selects the
    // horizon colours.
    if (!(length < 0.00001f)) {
        s.SunDirection.x /= length;
        s.SunDirection.y /= length;
        s.SunDirection.z /= length;
    }
    const float z = s.SunDirection.z;
    const float e = s.EclipseAmount;
    const float eBar = 1.0f - e;
    const TABLE& t = Table();
    for (int slot = 0; slot < kSlots; ++slot) {
        const FRGB* row = t.colour[SlotRow(s, slot)];
        FRGB& out = *Current(s, slot);
        if (z < -0.2f) {
            out = row[kNight];
        } else if (z > 0.2f) {
            // The sun's own colour ignores the eclipse. For the other slots, e = 0.25 mixes a
            // quarter of the eclipse colour with three quarters of day.
            out = slot == kSunSlot ? row[kDay] : Mix(row[kEclipse], e, row[kDay], eBar);
        } else {
            const FRGB& twilight = row[hour < 14 ? kMorning : kEvening];
            if (z > 0.0f) {
                // Runs from 0 at the horizon to 1 at z = 0.2, where it meets the plain day colour;
                // z = 0.1 is half twilight, half day.
                const float w = 5.0f * z;
                out = Mix(twilight, 1.0f - w, row[kDay], w);
                if (slot != kSunSlot)
                    out = Mix(row[kEclipse], e, out, eBar);
            } else {
                // The two weights add up to 1: z = -0.1 gives half night and half twilight, and z
                // = -0.2 gives night alone, so the colour does not jump at that edge.
                out = Mix(row[kNight], -5.0f * z, twilight, 5.0f * (z + 0.2f));
            }
        }
    }
    s.DayPhase = z < -0.2f   ? DAY_PHASE_NIGHT
                 : z > 0.2f  ? DAY_PHASE_DAY
                 : hour < 14 ? DAY_PHASE_MORNING
                             : DAY_PHASE_EVENING;
    // Packed last, from the finished colours, so both forms agree for readers such as the haze
    // texture.
    s.PackedSkyColor = ToPackedRGB(s.SkyColor);
    s.PackedHazeColor = ToPackedRGB(s.HazeColor);
    s.PackedMoonColor = ToPackedRGB(s.MoonColor);
    s.PackedAmbientColor = ToPackedRGB(s.AmbientColor);
    s.PackedSpecularColor = ToPackedRGB(s.SpecularColor);
    s.PackedSunColor = ToPackedRGB(s.SunColor);
    s.PackedLowerCloudColor = ToPackedRGB(s.LowerCloudColor);
    s.PackedUpperCloudColor = ToPackedRGB(s.UpperCloudColor);
}

void SetEclipseState(float sunMoonCosine, float eclipseAmount) {
    SKY_LIGHT_STATE& s = SkyLight();
    s.SunMoonCosine = sunMoonCosine;
    s.EclipseAmount = eclipseAmount;
    // A negative amount is stored but leaves the specular factor alone.
    if (eclipseAmount < 0.0f)
        return;
    if (eclipseAmount > 0.9f)
        SunSpecularFactor() = 0.0f;
    else if (eclipseAmount > 0.3f)
        SunSpecularFactor() =
            SunSpecularFactor() * (0.9f - eclipseAmount) * std::bit_cast<float>(0x3FD55556u);
}

bool IsSunMoonAligned() {
    // The threshold is about 0.99903, an angle of roughly 2.5 degrees between Sun and Moon.
    return SkyLight().SunMoonCosine > std::bit_cast<float>(0x3F7FC06Eu);
}

std::uint32_t DimColorBySunHeight(std::uint32_t packed) {
    const float z = SkyLight().SunDirection.z;
    if (z > 0.2f)
        return packed;
    // The night share is 0 at z = 0.2, 0.33 at the horizon and 0.66 from z = -0.2 down, so some of
    // the given colour always remains.
    const float t = (std::max(z, -0.2f) - 0.2f) * -2.5f * 0.66f;
    const FRGB& night = Table().colour[kAmbientRow][kNight];
    const float channels[3] = {static_cast<float>((packed >> 16) & 0xFFu) / 255.0f,
                               static_cast<float>((packed >> 8) & 0xFFu) / 255.0f,
                               static_cast<float>(packed & 0xFFu) / 255.0f};
    const float nights[3] = {night.r, night.g, night.b};
    std::uint32_t out = 0;
    // Red goes in first and is shifted up by the next two. The top byte of the input is dropped
    // here, whereas the early return above keeps it.
    for (int k = 0; k < 3; ++k) out = out << 8 | Channel(channels[k] * (1.0f - t) + nights[k] * t);
    return out;
}

std::uint32_t ToPackedRGB(const FRGB& c) {
    return Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

}  // namespace SKY
