#pragma once

// What the terrain world object asks of the sky and the weather, which come
// with their own module: the sun of the frame, the cockpit's ambient light,
// the screen tint, the sun glare and the rain. The shell installs it at
// start.

#include <cstdint>

#include "core/maths/matrix.h"

class SCENE;

struct WORLD_SKY {
    static constexpr const char* kInterfaceName = "WORLD_SKY";
    static constexpr int kInterfaceVersion = 2;
    virtual ~WORLD_SKY();

    struct SUN {
        VECTOR3 direction{0, 0, 1};  // towards the sun (the light falls along its negation)
        VECTOR3 colour{0, 0, 0};     // components 0..1
        std::uint32_t ambient = 0xFF000000u;
    };
    // The sun of this frame; false when the sky has none to give.
    virtual bool Sun(SUN& sun) = 0;
    // The ambient colour of the cockpit pass, from the world's.
    virtual std::uint32_t CockpitAmbient(std::uint32_t ambient) = 0;
    // The tint laid over the whole screen: red, green, blue and alpha, 0..1.
    virtual void Tint(float rgba[4]) = 0;
    // Draws the sun's glare as seen through the camera (its world matrix).
    virtual void DrawSunGlare(const MATRIX4& camera) = 0;
    // Draws the rain around the camera, under the clouds only.
    virtual void DrawRain(const MATRIX4& camera) = 0;
    // A terrain world was made or is going: the sky's console variables
    // live between the two.
    virtual void WorldMade() {}
    virtual void WorldGone() {}
    // The world's scene after WorldMade and before WorldGone: the weather's
    // parts that follow the camera live in it.
    virtual void SceneMade(SCENE& scene) { (void)scene; }
    virtual void SceneGone(SCENE& scene) { (void)scene; }
};
