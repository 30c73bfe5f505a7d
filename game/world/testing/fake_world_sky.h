#pragma once

// Test support: the sky as cells a test fills, recording what the world asks
// it to draw; an empty cell answers as a sky without sun would (no sun, the
// world's ambient in the cockpit, no tint).

#include <functional>
#include <string>
#include <vector>

#include "world/atmosphere/world_sky.h"

namespace GAME_TESTING {

struct FAKE_WORLD_SKY : WORLD_SKY {
    std::function<bool(SUN& sun)> sun;
    std::function<std::uint32_t(std::uint32_t ambient)> cockpitAmbient;
    float tint[4] = {0, 0, 0, 0};
    // "glare" and "rain", one line per draw, with the camera's position.
    std::vector<std::string> draws;

    void Clear() { *this = FAKE_WORLD_SKY(); }

    bool Sun(SUN& out) override { return sun && sun(out); }
    std::uint32_t CockpitAmbient(std::uint32_t ambient) override {
        return cockpitAmbient ? cockpitAmbient(ambient) : ambient;
    }
    void Tint(float rgba[4]) override {
        for (int i = 0; i < 4; ++i) rgba[i] = tint[i];
    }
    void DrawSunGlare(const MATRIX4& camera) override { draws.push_back(Draw("glare", camera)); }
    void DrawRain(const MATRIX4& camera) override { draws.push_back(Draw("rain", camera)); }

private:
    static std::string Draw(const char* what, const MATRIX4& camera) {
        return std::string(what) + " " + std::to_string(static_cast<int>(camera.m[3][0])) + " " +
               std::to_string(static_cast<int>(camera.m[3][1])) + " " +
               std::to_string(static_cast<int>(camera.m[3][2]));
    }
};

}  // namespace GAME_TESTING
