#pragma once

// Effect descriptions: the emitter patterns, emitters, stream patterns and
// streams of one particle effect, read from its text file of sections
// ("[Emitter pattern]", "[Emitter]", "[Stream pattern]", "[Stream]") and
// keys. Sections and keys match by their first characters without regard
// to case; a line that matches nothing, a switch that is neither YES nor NO,
// a brace group with the wrong count, a missing or zero Number, a
// reference to a missing pattern or emitter, a name over 127 characters or
// a brace group over 255 is a fatal error naming the file and line.

#include <cstdint>
#include <string>
#include <vector>

namespace EFFECTS {

struct EMITTER_PATTERN {
    std::int32_t number = -1;
    std::int32_t type = 0;  // 0 static, 1 bomb
    std::int32_t localCoordinates = 1;
    std::int32_t affectedByWind = 0;
    float dirAngle[2] = {0, 0};
    float velocity[2] = {0, 0};
    float gravityModifier = 0;
    float viscosity = 0;
};

struct EMITTER {
    std::int32_t number = -1;
    std::int32_t pattern = 0;
};

struct STREAM {
    std::int32_t emitter = -1;
    std::int32_t pattern = 0;
};

struct STREAM_MATERIAL_DIFFUSE_STEP {
    float time = 0, red = 1, green = 1, blue = 1, alpha = 1;
};

struct STREAM_PARTICLE_SIZE_STEP {
    float time = 0, factor = 1;
};

struct STREAM_PATTERN {
    std::int32_t number = -1;
    std::int32_t streamType = 0;  // 0 particles, 1 shock wave
    std::string textureName;
    std::string alphaTextureName;
    std::int32_t additive = 0;
    std::vector<STREAM_MATERIAL_DIFFUSE_STEP> diffuseSteps;
    float beginGenerate[2] = {-1, -1};
    float generationPeriod = 0;
    float birthRate = 0;
    std::int32_t endless = 0;
    float velocity[2] = {-1, -1};
    std::int32_t velocityBySize = 0;
    float velocityFactors[2] = {1, 1};
    float displacement[2] = {0, 0};
    float rotation[2] = {0, 0};
    std::int32_t localCoordinates = 1;
    std::int32_t affectedByWind = 0;
    float gravityModifier = 0;
    std::int32_t gravityBySize = 0;
    float gravityFactors[2] = {1, 1};
    float viscosity = 0;
    std::int32_t viscosityBySize = 0;
    float viscosityFactors[2] = {1, 1};
    float particleLife[2] = {-1, -1};
    std::int32_t smoke = 0;
    float angle[2] = {0, 0};
    float sizeOriginal[2] = {-1, -1};
    std::vector<STREAM_PARTICLE_SIZE_STEP> sizeSteps;
};

struct VEX_PARTICLE_SYSTEM_PARAM {
    std::int32_t id = 0;
    std::vector<EMITTER_PATTERN> emitterPatterns;
    std::vector<EMITTER> emitters;
    std::vector<STREAM_PATTERN> streamPatterns;
    std::vector<STREAM> streams;
};

// Reads the lines (carriage returns stripped, blank lines skipped) into the
// description; the file name names faults. Fatal on a fault (does not return).
void ReadEffectLines(const std::vector<std::string>& lines, const char* fileName,
                     VEX_PARTICLE_SYSTEM_PARAM& out);
// Reads the game data's file through the text reader; a missing file gives
// an empty description.
void ReadEffectFile(const char* fileName, VEX_PARTICLE_SYSTEM_PARAM& out);

// The lines of a text (split at line feeds; CR and blank lines kept for the reader).
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace EFFECTS
