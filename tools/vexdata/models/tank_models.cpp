#include "tank_models.h"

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

constexpr COLOR kOlive{84, 92, 56};
constexpr COLOR kDark{62, 68, 44};
constexpr COLOR kTrack{34, 32, 30};
constexpr COLOR kSteel{66, 68, 70};
constexpr COLOR kBurnt{42, 36, 32};

// The turret's node: the turret guns' position in the type files.
constexpr VECTOR3 kTurretAt{0.0f, 0.0f, 1.8f};

// The hull of half-width w from rear to front: the tracks either side, the
// body between them and the sloped glacis.
std::vector<PART> Hull(float w, float rear, float front, const COLOR& color) {
    PART tracks{
        "Tracks",
        -1,
        {0, 0, 0},
        {Box({-w, rear, 0.0f}, {-w + 0.6f, front, 1.0f}), Box({w - 0.6f, rear, 0.0f}, {w, front, 1.0f})},
        kTrack,
        {}};
    PART body{"Hull",
              -1,
              {0, 0, 0},
              {Box({-w + 0.5f, rear + 0.1f, 0.4f}, {w - 0.5f, front - 0.6f, 1.6f}),
               Box({-w - 0.05f, rear, 1.0f}, {w + 0.05f, front - 0.2f, 1.15f}),  // track guards
               Taper({-w + 0.5f, front - 0.6f, 0.4f}, {w - 0.5f, front, 1.6f}, 0.2f, 1.0f)},
              color,
              {}};
    return {tracks, body};
}

// A barrel along +y from the gun's trunnions at at, length long, with its
// muzzle point at the end.
PART Barrel(const char* name, const VECTOR3& at, float length, float half, const char* muzzle) {
    PART tip{
        muzzle,
        -1,
        {at.x, at.y + length, at.z},
        {Box({at.x - half, at.y + length - 0.05f, at.z - half}, {at.x + half, at.y + length, at.z + half})},
        kSteel,
        {}};
    return {name,   -1,
            at,     {Box({at.x - half, at.y - 0.3f, at.z - half}, {at.x + half, at.y + length, at.z + half})},
            kSteel, {tip}};
}

PART MediumTank() {
    std::vector<PART> parts = Hull(1.5f, -3.2f, 3.2f, kOlive);
    PART gun = Barrel("Gun", {0.0f, 1.1f, 2.15f}, 3.6f, 0.09f, "Muzzle");
    PART turret{
        "Turret",
        -1,
        kTurretAt,
        {Box({-1.0f, -1.4f, 1.6f}, {1.0f, 1.1f, 2.5f}), Box({-0.35f, 0.9f, 1.9f}, {0.35f, 1.3f, 2.4f}),
         Box({-0.35f, -0.5f, 2.5f}, {0.35f, 0.1f, 2.75f})},  // mantlet and cupola
        kDark,
        {gun}};
    parts.push_back(turret);
    parts.push_back(Barrel("HullGun", {0.6f, 2.6f, 1.0f}, 0.6f, 0.05f, "HullMuzzle"));
    return {"MediumTank", -1, {0, 0, 0}, {}, kOlive, parts};
}

// The anti-aircraft tank: a light hull, an open turret and twin cannon.
PART AaTank() {
    std::vector<PART> parts = Hull(1.3f, -2.7f, 2.7f, kOlive);
    PART gun = Barrel("Gun", {0.0f, 0.0f, 2.2f}, 2.6f, 0.06f, "Muzzle");
    gun.shapes.push_back(Box({-0.35f, -0.3f, 2.14f}, {-0.23f, 2.4f, 2.26f}));
    gun.shapes.push_back(Box({0.23f, -0.3f, 2.14f}, {0.35f, 2.4f, 2.26f}));
    PART turret{
        "Turret",
        -1,
        kTurretAt,
        {Box({-0.95f, -1.0f, 1.6f}, {0.95f, 1.0f, 1.85f}), Box({-0.95f, -1.0f, 1.85f}, {-0.85f, 1.0f, 2.3f}),
         Box({0.85f, -1.0f, 1.85f}, {0.95f, 1.0f, 2.3f}), Box({-0.85f, 0.9f, 1.85f}, {0.85f, 1.0f, 2.1f})},
        kDark,
        {gun}};
    parts.push_back(turret);
    return {"AaTank", -1, {0, 0, 0}, {}, kOlive, parts};
}

// What a burnt-out tank leaves: the hull low on its tracks, the turret
// knocked askew, the gun gone.
PART Wreck() {
    return {"Wreck",
            -1,
            {0, 0, 0},
            {Box({-1.5f, -3.2f, 0.0f}, {1.5f, 3.2f, 1.3f}), Box({-0.6f, -1.6f, 1.3f}, {1.3f, 0.6f, 2.0f})},
            kBurnt,
            {}};
}

}  // namespace

bool WriteTankModels(const std::string& folder, std::string* message) {
    try {
        WriteModel(folder, kTankModels[0], MediumTank());
        WriteModel(folder, kTankModels[1], AaTank());
        WriteModel(folder, kTankModels[2], Wreck());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the tanks' models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
