/*
 * Builds a soldier from boxes and writes it with a walking motion as a single object file. Figure
 * gives the tree of parts and Walk the keys for its limbs, matched by part name; WriteMovingPart
 * takes both, returns the node tree and fills the intention entries that are then stored beside
 * it. Part origins are the hinges the limbs swing about, given in model axes for nested parts too.
 */
#include "soldier_models.h"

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

constexpr COLOR kUniform{86, 92, 60};
constexpr COLOR kBoots{40, 32, 24};
constexpr COLOR kFace{210, 170, 140};
constexpr COLOR kHelmet{70, 76, 52};
constexpr COLOR kWood{110, 70, 36};
constexpr COLOR kFlash{255, 200, 60};

// A leg hinged at the hip (its origin), hanging 0.9 down.
PART Leg(const char* name, float x) {
    // The boot hangs under the leg and so follows its swing. Its box rises to 0.12 while the leg
    // starts at 0.1, an overlap that hides the joint.
    PART boot{std::string(name) + "Boot",
              -1,
              {x, 0, 0.1f},
              {Box({x - 0.08f, -0.06f, 0.0f}, {x + 0.08f, 0.16f, 0.12f})},
              kBoots,
              {}};
    return {name,         -1,
            {x, 0, 0.9f}, {Box({x - 0.08f, -0.08f, 0.1f}, {x + 0.08f, 0.08f, 0.9f})},
            kUniform,     {std::move(boot)}};
}

// An arm hinged at the shoulder, reaching forward to the rifle.
PART Arm(const char* name, float x) {
    return {name,     -1, {x, 0, 1.42f}, {Box({x - 0.06f, -0.05f, 1.05f}, {x + 0.06f, 0.12f, 1.45f})},
            kUniform, {}};
}

// The origin lies where stock and barrel meet, and the flash starts at y = 1.1, exactly the
// barrel's end.
PART Rifle() {
    PART muzzle{
        "Muzzle", -1, {0.25f, 1.1f, 1.2f}, {Taper({0.2f, 1.1f, 1.15f}, {0.3f, 1.35f, 1.25f}, 0.1f, 1.0f)},
        kFlash,   {}};
    return {"Rifle",
            -1,
            {0.25f, 0.3f, 1.2f},
            {Box({0.22f, -0.1f, 1.16f}, {0.28f, 0.3f, 1.24f}),      // stock
             Box({0.235f, 0.3f, 1.185f}, {0.265f, 1.1f, 1.215f})},  // barrel
            kWood,
            {std::move(muzzle)}};
}

PART Figure() {
    PART head{
        "Head",
        -1,
        {0, 0, 1.6f},
        {Box({-0.1f, -0.1f, 1.48f}, {0.1f, 0.1f, 1.7f})},
        kFace,
        {{"Helmet", -1, {0, 0, 1.7f}, {Box({-0.14f, -0.14f, 1.66f}, {0.14f, 0.14f, 1.78f})}, kHelmet, {}}}};
    PART body{"Body",   -1, {0, 0, 1.2f}, {Taper({-0.22f, -0.12f, 0.9f}, {0.22f, 0.12f, 1.48f}, 1.0f, 1.0f)},
              kUniform, {}};
    // The rifle belongs to the body, not to an arm, so the swing of the arms leaves it still. The
    // legs are the body's siblings under "Soldier".
    body.children = {std::move(head), Arm("ArmL", -0.28f), Arm("ArmR", 0.28f), Rifle()};
    return {"Soldier", -1,       {0, 0, 0},
            {},        kUniform, {std::move(body), Leg("LegL", -0.11f), Leg("LegR", 0.11f)}};
}

// The walk: legs and arms swing about x, opposite to each other; 1.3
// stands, 1.5 is the first step forward.
PART_MOTIONS Walk() {
    const auto swing = [](float a) { return Turn(0, a); };
    const VECTOR3 none{0, 0, 0}, one{1, 1, 1};
    // The sign scales the swing as well as turning it round. The cycle from 0 to 1 begins and ends
    // at rest, so it can repeat without a jump.
    const auto keys = [&](float sign) {
        return std::vector<PART_KEY>{
            {0.0f, none, swing(0.0f), one},       {0.25f, none, swing(sign * 0.45f), one},
            {0.5f, none, swing(0.0f), one},       {0.75f, none, swing(-sign * 0.45f), one},
            {1.0f, none, swing(0.0f), one},       {1.3f, none, swing(0.0f), one},
            {1.5f, none, swing(sign * 0.2f), one}};
    };
    // Names must match those in Figure. Arms get half the legs' swing, against the leg of their
    // side: at 0.25 LegL is at 0.45 and ArmL at -0.225.
    return {{"LegL", keys(1.0f)}, {"LegR", keys(-1.0f)}, {"ArmL", keys(-0.5f)}, {"ArmR", keys(0.5f)}};
}

}  // namespace

bool WriteSoldierModels(const std::string& folder, std::string* message) {
    try {
        const std::filesystem::path path = std::filesystem::path(folder) / kSoldierModel;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path.parent_path());
        SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
        std::vector<SCENE_WRITER::INTENTION_ENTRY> intentions;
        const PART figure = Figure();
        // Must run before the chain below, since this call fills the intentions stored there.
        std::vector<SCENE_WRITER::CORPUS_NODE> parts{
            WriteMovingPart(file, figure, {0, 0, 0}, Walk(), intentions)};
        file.Dummy("Scene Root")
            .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str())
            .Intention(intentions, OBJECT::RootIntentionName().c_str());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the soldier's model: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
