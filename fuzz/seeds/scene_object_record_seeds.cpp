// Seeds of the scene's render-object records (particle systems, force
// fields, sounds) and of the "C_STD_PHYSICS" keyword files, encoded here
// field by field (little-endian) as object files store them. Name indices
// point into the targets' own pool (fuzz/scene_object_records_fuzz.h):
// 0 a spot picture, 1 a particle name pattern, 2 a sound.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "seeds.h"

namespace SEEDS {

namespace {

void PutI(std::string& r, int at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        r[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

void PutF(std::string& r, int at, float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    PutI(r, at, bits);
}

// The head every version shares: emitter, window 0..2 s, 10 slots, rate 10, life 1.
std::string ParticleHead(int size, char emitter) {
    std::string r(size, '\0');
    r[0] = emitter;
    PutF(r, 1, 1), PutF(r, 5, 1), PutF(r, 9, 1), PutF(r, 13, 0.5f), PutF(r, 17, 1);
    r[24] = 1;
    PutF(r, 29, 2);
    PutI(r, 33, 10);
    PutF(r, 37, 10), PutF(r, 41, 0.2f);
    PutF(r, 45, 1), PutF(r, 49, 0.1f);
    PutF(r, 61, 2), PutF(r, 65, 0.5f);
    return r;
}

// The material block: texture names, frame type letter and rate, light term, blend.
void ParticleMaterial(std::string& r, int at, int first, int second) {
    PutI(r, at, first);
    r[at + 12] = 'L';
    PutF(r, at + 13, 10);
    PutI(r, at + 17, second);
    r[at + 68] = r[at + 69] = r[at + 70] = static_cast<char>(200);
    r[at + 91] = 1;
}

std::string Particle6(char emitter, int texture) {
    std::string r = ParticleHead(236, emitter);
    PutF(r, 93, 1), PutF(r, 97, 1);
    PutF(r, 105, 1), PutF(r, 109, 0);
    for (int i = 113; i < 122; ++i) r[i] = static_cast<char>(i * 7);
    PutF(r, 122, 0.5f);
    PutF(r, 126, 0.1f);
    ParticleMaterial(r, 139, texture, -1);
    return r;
}

// Versions 7 and 8: three keys in the size, alpha and colour tracks.
std::string Particle7(int size, char emitter, int texture) {
    std::string r = ParticleHead(size, emitter);
    for (int block : {93, 157}) {
        PutI(r, block, 3);
        PutF(r, block + 4, 1), PutF(r, block + 8, 2), PutF(r, block + 12, 3);
        PutF(r, block + 32, 0.5f);
    }
    PutI(r, 221, 3);
    for (int i = 225; i < 234; ++i) r[i] = static_cast<char>(i * 5);
    PutF(r, 246, 0.5f);
    PutF(r, 278, 0.1f);
    ParticleMaterial(r, 291, texture, -1);
    return r;
}

std::string FieldRecord(float x, float value, const std::vector<int>& names) {
    std::string r(19, '\0');
    PutF(r, 0, x), PutF(r, 4, 0), PutF(r, 8, -9.8f), PutF(r, 12, value);
    r[17] = static_cast<char>(names.size());
    for (int index : names) {
        r.resize(r.size() + 4);
        PutI(r, static_cast<int>(r.size()) - 4, index);
    }
    return r;
}

std::string SoundRecord(float minimum, float maximum, int name, signed char mode) {
    std::string r(25, '\0');
    PutF(r, 0, 90), PutF(r, 4, 180), PutF(r, 8, minimum), PutF(r, 12, maximum), PutF(r, 16, 0.5f);
    r[20] = static_cast<char>(mode);
    PutI(r, 21, name);
    return r;
}

}  // namespace

void WriteSceneObjectRecordSeeds() {
    Save("scene_particle_records", "v6_spheric", '\0' + Particle6('S', -1));
    Save("scene_particle_records", "v6_planar_spot", '\0' + Particle6('P', 0));
    Save("scene_particle_records", "v7_circle", '\1' + Particle7(388, 'C', -1));
    Save("scene_particle_records", "v8_spheric", '\2' + Particle7(393, 'S', -1));
    const char* const fields[] = {"planar_gravity", "spheric_gravity", "wind", "windage", "lift"};
    for (int i = 0; i < 5; ++i)
        Save("scene_force_field_records", fields[i], static_cast<char>(i) + FieldRecord(1, 0.5f, {1, 0}));
    Save("scene_sound_records", "looped", SoundRecord(1, 50, 2, 1));
    Save("scene_sound_records", "once_no_name", SoundRecord(100, 50, -1, 0));
    Save("scene_physics_file", "physics.txt",
         "CoefAirFriction = (0.1, 0.1, 0.2)\r\nCoefRotationAirFriction (1, 1, 1)\r\n"
         "MaxVelocity = (100, 100, 50)\r\nMaxRVelocity = (90, 90, 0)\r\nBounce 0.4\r\n"
         "MaxAcceleration = (10, 10, 20)\r\nMaxRAcceleration = (30, 30, 30)\r\n"
         "EarthGravity\r\nAirfriction ; comment\r\nCollision\r\n"
         "Lift LiftCoef 0.5 MaxHeight 1000 Attack 0.1\r\n");
    Save("scene_physics_file", "short.txt", "Bounce = 1\nEarthGravity\n");
}

}  // namespace SEEDS
