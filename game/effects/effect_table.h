#pragma once

// The effect table: the 72 effect ids (4 to 75) with their description
// files in "objects\effects\particle\", read when the terrain world loads
// and dropped when it goes, with the shared shock-wave ring
// ("ShockWave.txt": a line whose second word is the triangle count, then
// per vertex a line x y z and a line u v).

#include <string>
#include <vector>

#include "effects/effect_description.h"
#include "effects/particle_streams.h"

namespace EFFECTS {

struct EFFECT_ROW {
    int id;
    const char* name;  // file base name
};
const std::vector<EFFECT_ROW>& EffectTable();
// "objects\effects\particle\<name>.txt"
std::string EffectFileName(const char* name);
constexpr int kFirstEffectId = 4;
constexpr int kLastEffectId = 75;
// The shock-wave ring holds at most this many triangles.
constexpr int kShockWaveTriangleLimit = 4096;

// Reads every description of the table and the shock-wave ring.
void LoadParticleEffects();
// Drops the descriptions, the ring and the cached textures.
void FreeParticleEffects();
bool ParticleEffectsLoaded();
// The loaded description of the id; null when none.
const VEX_PARTICLE_SYSTEM_PARAM* FindParticleDescription(int id);
// Puts a description in place of the id's (tests and tools).
void SetParticleDescription(int id, VEX_PARTICLE_SYSTEM_PARAM description);

// The ring from the mesh file's lines; empty (with a log line) when the
// count is missing, over the limit or more than the lines hold.
std::vector<SHOCKWAVE_VERTEX> ReadShockWaveLines(const std::vector<std::string>& lines);

}  // namespace EFFECTS
