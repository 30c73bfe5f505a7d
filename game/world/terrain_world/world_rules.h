#pragma once

// What the terrain world takes from the game definition and the video
// settings. The loader's full load fills the definition's part from the
// game definitions (FillWorldRules); the defaults stand for "no game
// definition", and the video settings' part keeps its defaults until the
// views and the video settings set it.

#include <cstdint>

#include "defs/game_definitions.h"

namespace TERRAIN_WORLD {

struct WORLD_RULES {
    bool hasGameDefinition = false;
    // Set when fewer than two camp groups are given: sides are not hostile.
    int allianceFlag = 0;
    // The cloud type is its third choice (overcast): fixed fog end and
    // densities, no stencil-shadow height.
    bool overcast = false;
    bool rain = false;
    // Camp of each camp code (bits 0-3 of a scene record's camp code).
    int campTranslation[16] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
    // Camp colour codes of camps 0 to 4 (the territory grid's bytes).
    int campColours[5] = {1, 2, 3, 4, 5};
    int buildingsScore = 100;
    // The game definition's AA switch (sites made as anti-aircraft sites)
    // and the gunners' skill levels (AAquality, FlakQuality).
    bool antiAircraft = false;
    int aaSkill = 6;
    int flakSkill = 6;
    float radarRangeMultiplier = 1.0f;
    GAME_DEFINITIONS::PRODUCTION_RULES production;
    // Set while a game server keeps the world's production (a client of a
    // server); offline and on the AI host the world produces itself.
    bool serverKeepsProduction = false;
    // Terrain details of the video settings (value of maximum).
    int terrainDetails = 10;
    int terrainDetailsMaximum = 10;
    bool shadersSupported = false;
    // The view's screen mode (2: the full-screen map), kept by the views.
    int screenMode = 0;
};

WORLD_RULES& WorldRules();

// The mission's camp translation: the scenes of camps a and b trade owners
// (codes 0 to 7, which name the definition's camps).
void SwapTranslatedCamps(WORLD_RULES& rules, int a, int b);

// What a played film's world header says of the ground: a film plays
// without the game definition it was recorded under, so its world takes
// these over the game's while the film plays (null: none). Its sites are
// aimed by the film, so no computer crews man them.
struct FILM_WORLD_RULES {
    bool antiAircraft = false;
    int aaSkill = 1;
};
const FILM_WORLD_RULES* FilmWorldRules();
void SetFilmWorldRules(const FILM_WORLD_RULES* rules);

}  // namespace TERRAIN_WORLD
