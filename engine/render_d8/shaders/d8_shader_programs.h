#pragma once

// The vertex and pixel programs of the standard shader's programmable
// passes: their texts (built once, kept as they stand) and the program
// sets. A set is made on the device the first time a draw needs it (each
// text read by the device layer's assembler, then created; a text that is
// refused or a program the device declines keeps handle 0, which binds no
// program) and released with the device or at the start of a reset.

#include <cstdint>

#include "core/text/strings.h"

namespace RENDER {

class D8_INTERFACE;

enum D8_PROGRAM_SET_ID : int {
    D8_SET_TERRAIN,
    D8_SET_TERRAIN_SECOND_MAP,
    D8_SET_WATER,
    D8_SET_GLOSS_PHONG,
    D8_SET_NO_MAP,
    D8_SET_REFLECTION,
    D8_SET_REFLECTION_PHONG,
    D8_SET_REFLECTION_GLOSS,
    D8_SET_REFLECTION_GLOSS_PHONG,
    D8_SET_COUNT,
};

// Pixel program slots of each set, in creation order.
enum : int {
    // terrain
    PS_TERRAIN = 0,
    PS_TERRAIN_BLEND = 1,
    PS_TERRAIN_BLEND_MASK = 2,
    // terrain, second map
    PS_OVERLAY = 0,
    PS_FILTER_COLOR = 1,
    PS_OVERLAY_BLEND = 2,
    PS_FILTER_COLOR_BLEND = 3,
    // water
    PS_WATER_REFLECTION = 0,
    PS_WATER_REFLECTION_COLORS = 1,
    PS_WATER_LIGHTING_COLORS = 2,
    PS_WATER_LIGHTING = 3,
    PS_WATER_LIGHTING_FOG_COLORS = 4,
    PS_WATER_LIGHTING_FOG = 5,
    PS_WATER_REFLECTION_COLORS_COPY = 6,  // ps.1.1 form only
    // gloss-phong
    PS_GLOSS_PHONG = 0,
    // no map
    PS_NO_MAP = 0,
    PS_NO_MAP_PHONG = 1,
    // the reflection sets: with and without map 1
    PS_REFLECTION = 0,
    PS_REFLECTION_NO_MAP = 1,
};

// Vertex program slots.
enum : int {
    VS_TERRAIN = 0,
    VS_TERRAIN_BLEND = 1,
    VS_TERRAIN_BLEND_MASK = 2,
    VS_TERRAIN_SECOND_MAP = 0,
    VS_TERRAIN_SECOND_MAP_BLEND = 1,
    VS_WATER_LIGHTING_COLORS = 0,
    VS_WATER_REFLECTION_COLORS = 1,
    VS_WATER_REFLECTION = 2,
    VS_WATER_LIGHTING = 3,
};

struct D8_PROGRAM_SET {
    static constexpr int kPixel = 7;
    static constexpr int kVertex = 4;
    int created = 0;
    std::uint32_t pixel[kPixel] = {};
    std::uint32_t vertex[kVertex] = {};
};

// The process-wide sets.
D8_PROGRAM_SET& GetProgramSet(D8_PROGRAM_SET_ID id);
// Makes the set on the interface's device when its flag is 0. The water set
// takes the ps.1.4 texts when the renormalisation flag is set; the terrain
// vertex texts get the fog line when it is clear.
D8_PROGRAM_SET& CreateProgramSet(D8_INTERFACE& d8, D8_PROGRAM_SET_ID id);
// Without a device nothing happens; otherwise SetPixelShader(0) and every
// created set deleted, its flag and handles cleared.
void ReleaseProgramSets(D8_INTERFACE& d8);

// The program texts, for tests and the benchmark: every text of a set in
// creation order (pixel programs first), as assembled.
struct D8_PROGRAM_TEXT {
    CORE::STRING text;
    bool pixel;
    int slot;
};
int GetProgramTexts(D8_PROGRAM_SET_ID id, bool ps14, bool fogLine, D8_PROGRAM_TEXT* out, int capacity);
// The fog line appended to the terrain vertex texts.
const char* ProgramFogLine();

}  // namespace RENDER
