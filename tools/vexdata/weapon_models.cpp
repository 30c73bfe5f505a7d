/*
 * Builds the muzzle flames and cartridge cases, each from a single tapered or box part, and writes
 * each as its own object folder. WriteWeaponModels pairs a path with a shape for each index and
 * hands both to WriteModel. The tool calls it while its engine session is alive. An exception
 * stops the run, leaving the models already written in place.
 */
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

void WriteModel(const std::string& folder, const std::string& name, const PART& part) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    // A model is a folder of entries: what an earlier run left goes first.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    // Unlike the removal above, this throws on failure, which WriteWeaponModels turns into its
    // message.
    std::filesystem::create_directories(path.parent_path());
    SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    std::vector<SCENE_WRITER::CORPUS_NODE> parts{WritePart(file, part, {0, 0, 0})};
    file.Dummy("Scene Root")
        .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str());
}

// A flame narrowing forwards from the muzzle.
PART Flame(int index) {
    // Half the width, and a third of the length: index 0 gives 0.1 and 0.3 long, index 3 gives 0.4
    // and 1.2.
    const float size = 0.1f * static_cast<float>(index + 1);
    return {"Fire", -1, {0, 0, 0}, {Taper({-size, 0.0f, -size}, {size, 3.0f * size, size}, 0.1f, 1.0f)}, kFlame, {}};
}

// A case as a thin box, longer with its calibre.
PART Case(int index) {
    // Half the width, from 0.004 at index 0 to 0.012 at index 4.
    const float radius = 0.004f + 0.002f * static_cast<float>(index);
    const float length = 0.03f + 0.015f * static_cast<float>(index);
    return {"Case", -1, {0, 0, 0}, {Box({-radius, 0.0f, -radius}, {radius, length, radius})}, kBrass, {}};
}

}  // namespace

// Indices start at 0 but file names at 1, so index 0 gives FIRE1.O6.
std::string FireModelPath(int index) {
    return "PLANES/WPN/FIRE/FIRE" + std::to_string(index + 1) + ".O6";
}

std::string CartridgeModelPath(int index) {
    return "PLANES/WPN/CART/g" + std::to_string(index + 1) + ".O6";
}

bool WriteWeaponModels(const std::string& folder, std::string* message) {
    try {
        for (int i = 0; i < 4; ++i) WriteModel(folder, FireModelPath(i), Flame(i));
        for (int i = 0; i < 5; ++i) WriteModel(folder, CartridgeModelPath(i), Case(i));
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the weapon models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
