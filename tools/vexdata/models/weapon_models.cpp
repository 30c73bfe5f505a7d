#include "weapon_models.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

constexpr COLOR kFlame{255, 200, 60};
constexpr COLOR kBrass{200, 160, 60};

void PutFloatAt(std::string& record, std::size_t at, float value) {
    std::string bytes;
    SCENE_WRITER::PutFloat(bytes, value);
    record.replace(at, 4, bytes);
}

void PutIntAt(std::string& record, std::size_t at, int value) {
    std::string bytes;
    SCENE_WRITER::PutInt32(bytes, value);
    record.replace(at, 4, bytes);
}

// The muzzle fire: a particle system in the gun's own space, so that the
// flame stays on a moving muzzle, spitting short-lived spots forwards
// along +y in a narrow cone, yellow-white at the muzzle and red at their
// end. It emits while it runs: the guns' fire parts stop
// it between shots. Its particles' size and speed grow with the number.
std::string FlameRecord(int index) {
    const float scale = static_cast<float>(index + 1);
    std::string r(236, '\0');
    r[0] = 'S';                 // a spherical emitter of no radius: every spot leaves the muzzle
    r[21] = 1;                  // in the model's space
    r[24] = 1;                  // emitting
    PutFloatAt(r, 25, 0.0f);    // the emission from its start ...
    PutFloatAt(r, 29, 1.0e6f);  // ... on while it runs
    PutIntAt(r, 33, 32);        // capacity
    PutFloatAt(r, 37, 250.0f);  // spots a second
    PutFloatAt(r, 41, 0.2f);
    PutFloatAt(r, 45, 0.06f);  // life (s)
    PutFloatAt(r, 49, 0.3f);
    PutFloatAt(r, 53, 0.0f);  // the cone about +y (radians)
    PutFloatAt(r, 57, 0.18f);
    PutFloatAt(r, 61, 12.0f * scale);  // speed
    PutFloatAt(r, 65, 0.4f);
    PutFloatAt(r, 81, 1.0f);           // any starting turn
    PutFloatAt(r, 93, 0.14f * scale);  // size from the muzzle to the spot's end
    PutFloatAt(r, 97, 0.05f * scale);
    PutFloatAt(r, 101, 0.2f);
    PutFloatAt(r, 105, 1.0f);  // opacity
    PutFloatAt(r, 109, 0.0f);
    const unsigned char colours[9] = {255, 210, 90, 255, 140, 30, 200, 60, 10};
    std::memcpy(&r[113], colours, sizeof colours);
    PutFloatAt(r, 122, 0.4f);  // the middle colour's time
    const std::size_t material = 139;
    PutIntAt(r, material, -1);  // the default spot
    PutIntAt(r, material + 17, -1);
    // Light added to the ambient's: the flame glows in the shade too.
    r[material + 68] = r[material + 69] = r[material + 70] = static_cast<char>(130);
    return r;
}

void WriteFlame(const std::string& folder, int index) {
    const std::filesystem::path path = std::filesystem::path(folder) / FireModelPath(index);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path.parent_path());
    SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    file.Raw("Fire", "ROBJECT", "RPARTICLE_SYSTEM6", FlameRecord(index));
    file.Dummy("Scene Root")
        .Corpus(10, SCENE_WRITER::Node("Scene Root", {SCENE_WRITER::Node("Fire")}),
                OBJECT::RootName().c_str());
}

// The tracer: a thin glowing streak along the flight direction (+y),
// ending where the shot is.
PART Tracer() {
    return {"Tracer", -1, {0, 0, 0}, {Box({-0.015f, -1.0f, -0.015f}, {0.015f, 0.0f, 0.015f})}, kFlame, {}};
}

// A case as a thin box, longer with its calibre.
PART Case(int index) {
    const float radius = 0.004f + 0.002f * static_cast<float>(index);
    const float length = 0.03f + 0.015f * static_cast<float>(index);
    return {"Case", -1, {0, 0, 0}, {Box({-radius, 0.0f, -radius}, {radius, length, radius})}, kBrass, {}};
}

// The store tables' models: a body along +y, of its length and half width.
struct STORE_MODEL {
    const char* name;
    float length;
    float halfWidth;
};
constexpr COLOR kStore{90, 96, 84};
constexpr STORE_MODEL kStoreModels[] = {
    {"BOMB50_0.O3D", 1.1f, 0.1f},   {"BOMB50_1.O3D", 1.1f, 0.1f},   {"BOMB250_0.O3D", 1.6f, 0.18f},
    {"BOMB250_1.O3D", 1.6f, 0.18f}, {"BOMB500_0.O3D", 2.0f, 0.23f}, {"BOMB500_1.O3D", 2.0f, 0.23f},
    {"ROCKET_C0.O3D", 1.4f, 0.06f}, {"ROCKET_C1.O3D", 1.4f, 0.06f}, {"ROCKET_F0.O3D", 1.4f, 0.06f},
    {"ROCKET_F1.O3D", 1.4f, 0.06f}, {"TORP_0.O3D", 5.0f, 0.27f},    {"TORP_1.O3D", 5.0f, 0.27f},
    {"TORPRUN.O3D", 5.0f, 0.27f},   {"TANK_S0.O3D", 2.0f, 0.2f},    {"TANK_S1.O3D", 2.0f, 0.2f},
    {"TANK_L0.O3D", 2.6f, 0.3f},    {"TANK_L1.O3D", 2.6f, 0.3f}};

// A body narrowing to its nose.
PART Store(const STORE_MODEL& model) {
    const float w = model.halfWidth, half = 0.5f * model.length;
    return {"Store", -1, {0, 0, 0}, {Taper({-w, -half, -w}, {w, half, w}, 0.4f, 0.8f)}, kStore, {}};
}

}  // namespace

std::string FireModelPath(int index) {
    return "PLANES/WPN/FIRE/FIRE" + std::to_string(index + 1) + ".O6";
}

std::string CartridgeModelPath(int index) {
    return "PLANES/WPN/CART/g" + std::to_string(index + 1) + ".O6";
}

std::string TracerModelPath() {
    return "PLANES/WPN/PROJ/Trasser.O6";
}

bool WriteWeaponModels(const std::string& folder, std::string* message) {
    try {
        for (int i = 0; i < 4; ++i) WriteFlame(folder, i);
        for (int i = 0; i < 5; ++i) WriteModel(folder, CartridgeModelPath(i), Case(i));
        WriteModel(folder, TracerModelPath(), Tracer());
        for (const STORE_MODEL& model : kStoreModels) WriteModel(folder, model.name, Store(model));
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the weapon models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
