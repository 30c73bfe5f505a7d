#include "weapon_models.h"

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

// A flame narrowing forwards from the muzzle.
PART Flame(int index) {
    const float size = 0.1f * static_cast<float>(index + 1);
    return {"Fire", -1, {0, 0, 0}, {Taper({-size, 0.0f, -size}, {size, 3.0f * size, size}, 0.1f, 1.0f)},
            kFlame, {}};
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
        for (int i = 0; i < 4; ++i) WriteModel(folder, FireModelPath(i), Flame(i));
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
