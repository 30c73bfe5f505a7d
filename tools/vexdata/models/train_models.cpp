/*
 * Builds six railway models from boxes and tapers and writes each to its own object file. The
 * builders return a root part whose children hold the geometry, and WriteStill turns those
 * children into nodes under one corpus. Locomotive and wagons share Chassis, while Wreck takes the
 * same end positions as the intact car it replaces. WriteTrainModels drives the sequence, flushes
 * the VFS folder caches once after the last file and turns an exception into a message.
 */
#include "train_models.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

constexpr COLOR kIron{38, 40, 42};
constexpr COLOR kEngine{40, 62, 44};
constexpr COLOR kWood{122, 92, 60};
constexpr COLOR kGrey{92, 96, 90};
constexpr COLOR kBurnt{28, 24, 22};

// Four pairs of wheels under a frame from y0 to y1, 0.3 above the rails.
std::vector<SHAPE> Chassis(float y0, float y1) {
    std::vector<SHAPE> shapes{Box({-1.3f, y0, 0.8f}, {1.3f, y1, 1.1f})};
    // The outer wheel pairs stand 1.0 in from the ends and the other two divide the distance
    // between them: for -5 to 6 the step is (11 - 2) / 3 = 3, so the pairs sit at -4, -1, 2 and 5.
    const float step = (y1 - y0 - 2.0f) / 3.0f;
    for (int i = 0; i < 4; ++i) {
        const float y = y0 + 1.0f + step * static_cast<float>(i);
        shapes.push_back(Box({-0.85f, y - 0.45f, 0.0f}, {-0.7f, y + 0.45f, 0.9f}));
        shapes.push_back(Box({0.7f, y - 0.45f, 0.0f}, {0.85f, y + 0.45f, 0.9f}));
    }
    return shapes;
}

PART Locomotive() {
    std::vector<PART> parts;
    parts.push_back({"Chassis", -1, {0, 0, 0}, Chassis(-5.0f, 6.0f), kIron, {}});
    parts.push_back({"Boiler",
                     -1,
                     {0, 0, 0},
                     {Taper({-0.9f, -1.0f, 1.1f}, {0.9f, 5.8f, 2.9f}, 0.9f, 1.0f),
                      Box({-0.25f, 4.6f, 2.9f}, {0.25f, 5.2f, 4.0f})},  // chimney
                     kEngine,
                     {}});
    parts.push_back({"Cab", -1, {0, 0, 0}, {Box({-1.3f, -4.8f, 1.1f}, {1.3f, -1.0f, 3.8f})}, kEngine, {}});
    return {"Locomotive", -1, {0, 0, 0}, {}, kIron, std::move(parts)};
}

PART Wagon(const char* name, bool covered, bool gun) {
    std::vector<PART> parts;
    parts.push_back({"Chassis", -1, {0, 0, 0}, Chassis(-6.0f, 6.0f), kIron, {}});
    std::vector<SHAPE> body;
    if (covered) {
        body.push_back(Box({-1.4f, -5.8f, 1.1f}, {1.4f, 5.8f, 3.6f}));
    } else {
        body.push_back(Box({-1.4f, -5.8f, 1.1f}, {1.4f, 5.8f, 1.4f}));
        body.push_back(Box({-1.3f, -3.0f, 1.4f}, {1.3f, 2.0f, 2.2f}));  // stores under a sheet
    }
    parts.push_back({"Body", -1, {0, 0, 0}, std::move(body), covered ? kWood : kGrey, {}});
    // The mounting starts at 2.2, the top of the stores on the open body; inside the covered body,
    // which reaches 3.6, the gun would be hidden.
    if (gun)
        parts.push_back(
            {"Gun",
             -1,
             {0, 0, 0},
             {Box({-0.6f, -0.6f, 2.2f}, {0.6f, 0.6f, 2.6f}), Box({-0.25f, 0.0f, 2.5f}, {0.25f, 2.0f, 2.7f})},
             kIron,
             {}});
    return {name, -1, {0, 0, 0}, {}, kIron, std::move(parts)};
}

PART Wreck(const char* name, float y0, float y1) {
    std::vector<PART> parts;
    parts.push_back({"Frame", -1, {0, 0, 0}, {Box({-1.3f, y0, 0.2f}, {1.3f, y1, 0.9f})}, kBurnt, {}});
    // The ends are inset by 1.0 and 2.0, so -5 to 6 gives -4 to 4; the car must be longer than 3.0
    // for the box to keep any length.
    parts.push_back(
        {"Debris", -1, {0, 0, 0}, {Box({-1.0f, y0 + 1.0f, 0.9f}, {0.8f, y1 - 2.0f, 1.6f})}, kBurnt, {}});
    return {name, -1, {0, 0, 0}, {}, kBurnt, std::move(parts)};
}

// Only the root's children are written, so shapes put on the root itself would be lost; the
// builders leave that list empty.
void WriteStill(const std::string& folder, const char* name, const PART& model) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path.parent_path());
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing, whereas create_directories
    // above throws and ends the run.
    std::filesystem::remove_all(path, ignored);
    SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    std::vector<SCENE_WRITER::CORPUS_NODE> parts;
    for (const PART& part : model.children) parts.push_back(WritePart(file, part, {0, 0, 0}));
    file.Dummy(model.name)
        .Corpus(10, SCENE_WRITER::Node(model.name, std::move(parts)), OBJECT::RootName().c_str());
}

}  // namespace

bool WriteTrainModels(const std::string& folder, std::string* message) {
    // Files written before an exception stay on disk. The handler writes through message, so it
    // must not be null.
    try {
        WriteStill(folder, "AIUNITS/LOC.O6", Locomotive());
        WriteStill(folder, "AIUNITS/LOCWRECK.O6", Wreck("LocomotiveWreck", -5.0f, 6.0f));
        WriteStill(folder, "AIUNITS/PLATFORM.O6", Wagon("Platform", false, false));
        WriteStill(folder, "AIUNITS/BOXCAR.O6", Wagon("Boxcar", true, false));
        WriteStill(folder, "AIUNITS/FLAKWAGON.O6", Wagon("FlakWagon", false, true));
        WriteStill(folder, "AIUNITS/WAGONWRECK.O6", Wreck("WagonWreck", -6.0f, 6.0f));
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the trains' models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
