#pragma once

// The weather and the sky as the rest of the program asks for them: the
// world clock the mission keeps (WORLD_CLOCK), which also places sun, moon
// and stars and blends the light colours on each sky record; the sun and
// ambient light of the world's frame (WORLD_SKY); the current wind made
// from the game definition (WORLD_WEATHER). The shell installs all three.

#include <cstdint>
#include <memory>

#include "core/text/strings.h"
#include "mission/core/mission_world_time.h"
#include "sky/proto_sky.h"
#include "sky/wind.h"
#include "sky/world_time.h"
#include "world/world_sky.h"
#include "world/world_weather.h"

namespace SKY {

class GAME_WORLD_CLOCK : public WORLD_CLOCK {
public:
    void Init(const WORLD_CLOCK_START& start) override;
    WORLD_CLOCK_NOW Update(std::uint32_t calendarSecond) override;
    // Computes the sky for the place and time (the definition's time zone)
    // and the light colours from the sun's direction.
    void SetSky(double latitude, double longitude, const WORLD_CLOCK_NOW& now) override;

    const WORLD_TIME& Time() const { return time_; }
    // Null until the first sky record.
    const ASTROLOGY::PROTO_SKY* Sky() const { return sky_.get(); }

private:
    WORLD_TIME time_;
    std::unique_ptr<ASTROLOGY::PROTO_SKY> sky_;
};

class GAME_WORLD_SKY : public WORLD_SKY {
public:
    // The colour variables refuse changes while a network session runs.
    GAME_WORLD_SKY();
    ~GAME_WORLD_SKY() override;
    bool Sun(SUN& sun) override;
    std::uint32_t CockpitAmbient(std::uint32_t ambient) override;
    void Tint(float rgba[4]) override;
    void DrawSunGlare(const MATRIX4&) override {}
    void DrawRain(const MATRIX4&) override {}
    void WorldMade() override;
    void WorldGone() override;
};

class GAME_WORLD_WEATHER : public WORLD_WEATHER {
public:
    void FreeWind(float& x, float& north) override;
    float WindStrengthLimit() override;
    VECTOR3 WindAt(const VECTOR3& point) override;
    void SetWindClock(std::uint32_t clockMs) override;

    // The wind of the current definition (a calm one without).
    const WIND& Current();

private:
    std::unique_ptr<WIND> wind_;
    CORE::STRING name_, parameters_;
    std::uint32_t clock_ = 0;
};

}  // namespace SKY
