#pragma once

// The particle effects' data drawn in code: the shock-wave ring
// "OBJECTS\effects\particle\ShockWave.txt" (a flat ring of 16 segments, two
// triangles each, outer radius 1, as prepared lines for the archive) and the
// effects' textures with their alpha pictures (soft spot, puff, flame,
// spark, spray, ring) as loose files of the program's folder.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

constexpr int kShockWaveSegments = 16;

// The ring's text lines: "ShockWave <triangles>", then per vertex "x y z" and "u v".
std::vector<std::string> ShockWaveLines();
// (archive name, stored bytes) of the ring.
std::pair<std::string, std::string> ShockWaveFile();
// (path with '\' separators, BMP bytes) of every effect picture.
std::vector<std::pair<std::string, std::string>> MakeEffectPictures();

// The sprites' picture lists "OBJECTS\effects\sprite\<name>.ifl" with their
// alpha lists "<name>_a.ifl" and frames "<name>[_a]_NN.bmp" (kind 1
// "sprite", 2 "sprite2", 3 "sprite3"): each frame one flat colour stepping
// from frame to frame, the flame's round shape in its alpha. With them the
// ground light's glow "OBJECTS\effects\ground_light\gl.bmp" and the rain's
// picture "OBJECTS\effects\ground1.bmp".
struct SPRITE_KIND {
    const char* name;
    int frames;
};
std::vector<SPRITE_KIND> SpriteKinds();
// The colour (r, g, b) of a kind's frame.
std::array<int, 3> SpriteFrameColour(int kind, int frame);
std::vector<std::pair<std::string, std::string>> MakeSpritePictures();
// The ships' wake pictures "OBJECTS\effects\ship_trails\wave.bmp" and its
// alpha "a_wave.bmp": white foam in streaks along the wake (v), densest
// down its middle (u = 0.5) and fading to its edges.
std::vector<std::pair<std::string, std::string>> MakeWakePictures();
// The shared reflection picture "OBJECTS\effects\refl\refl.ifl": twelve
// gradients (frames 0-3 clear sky, 4-7 under a grey deck, 8-11 over white
// cloud tops, each night, morning, day and evening), from the colour
// overhead (row 0 of the answer) to the one at the horizon.
std::array<std::array<int, 3>, 2> ReflectionFrameColours(int frame);
std::vector<std::pair<std::string, std::string>> MakeReflectionPictures();

}  // namespace VEXDATA
