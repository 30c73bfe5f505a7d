#pragma once

// The values behind the scene's console items (registered while a SCENE
// exists) and the logo names.

#include "core/text/strings.h"

struct SCENE_VARIABLES {
    float robjectCompareEpsilon = 0.0001f;  // scene_robjectcompare_epsilon
    float objClipRadius = 50.0f;            // scene_objclipradius
    float magicClipRadiusCoef = 1.3333f;    // scene_magicclipradiuscoef
    int dontProcessOpacity = 0;             // scene_dontprocessopacity
    int sortRobjects = 0;                   // scene_sort_robjects
    float logoAlpha = 1.0f;                 // logo_alpha
    float logoRgb[3] = {1.0f, 1.0f, 1.0f};  // logo_rgb
    float logoX = 0.75f;                    // logo_x
    float logoY = 0.7f;                     // logo_y
    CORE::STRING logoTexture;               // set by logo_texture
    CORE::STRING logoOpacity;               // set by logo_opacity
};

SCENE_VARIABLES& GetSceneVariables();

// The console items of the scene and the logo.
void RegisterSceneVariables();
void UnregisterSceneVariables();
// Reloads the logo animation from the two logo names (both empty, or no
// renderer: none). Loading errors are printed to the console and leave no
// logo.
void ReloadLogo();
