/*
 * Builds seven gauge models in code and writes each as an object file. For each index, the private
 * WriteModel pairs a path from kInstrumentModels with one shared dial and the needles chosen by
 * Needles, then hands the tree to WritePart and hangs the result under the scene root.
 * WriteInstrumentModels runs the seven in turn, then flushes the folder caches, and turns an
 * exception into a message and false.
 */
#include "instrument_models.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

// The index ties a path to its needles: the order must match the cases of Needles, where 1 and 2
// share one set, 3 and 4 another.
const char* const kInstrumentModels[7] = {
    "OBJECTS/ON_SCREEN/ALTIMETR/Altimetr.o6", "OBJECTS/ON_SCREEN/VARIOM/VarMeter.o6",
    "OBJECTS/ON_SCREEN/VARIOM/VarBrit.o6",    "OBJECTS/ON_SCREEN/SPEED/SpeedMeter.o6",
    "OBJECTS/ON_SCREEN/SPEED/SpeedBrit.o6",   "OBJECTS/ON_SCREEN/COMPASS/Compass.o6",
    "OBJECTS/ON_SCREEN/HORIZONT/Horizont.o6"};

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::OBJECT_FILE;

constexpr COLOR kDial{kInstrumentDialColor[0], kInstrumentDialColor[1], kInstrumentDialColor[2]};
constexpr COLOR kNeedle{240, 240, 240};
constexpr float kRadius = 0.18f;

// A round dial of 16 segments about the origin, from y 0 to 0.01.
std::vector<SHAPE> Dial() {
    // The small hub radius keeps every segment an eight-cornered block; at zero the inner faces
    // would collapse to lines.
    return RoundFace(0.0f, 0.0f, kRadius, 0.005f, 0.0f, 0.01f, 16);
}

// A needle pointing up from the dial's centre, the further in front the
// deeper it stands.
PART Needle(const char* name, int id, float length, float width, int depth) {
    // Depth 1 spans y -0.004 to -0.007 and depth 2 -0.008 to -0.011, so stacked needles keep a gap
    // of 0.001 and never share a plane.
    const float y1 = -0.004f * static_cast<float>(depth), y0 = y1 - 0.003f;
    return {name, id, {0, 0, 0}, {Box({-width, y0, -0.02f}, {width, y1, length})}, kNeedle, {}};
}

// A bar across the dial (the horizon's disc and drum).
PART Bar(const char* name, int id, float half, int depth) {
    const float y1 = -0.004f * static_cast<float>(depth), y0 = y1 - 0.003f;
    return {name, id, {0, 0, 0}, {Box({-half, y0, -0.006f}, {half, y1, 0.006f})}, kNeedle, {}};
}

std::vector<PART> Needles(int model) {
    switch (model) {
        case 0:
            return {Needle("Thousands", 203, 0.15f, 0.006f, 1), Needle("TenThousands", 204, 0.1f, 0.01f, 2),
                    Needle("HundredThousands", 205, 0.06f, 0.014f, 3)};
        case 1:
        case 2:
            return {Needle("Climb", 206, 0.15f, 0.006f, 1)};
        case 3:
        case 4:
            return {Needle("Speed", 200, 0.15f, 0.006f, 1)};
        case 5:
            return {Needle("Card", 207, 0.16f, 0.01f, 1)};
        default:
            return {Bar("Bank", 209, 0.16f, 1), Bar("Pitch", 210, 0.08f, 2),
                    Needle("Slip", 211, 0.04f, 0.01f, 3)};
    }
}

void WriteModel(const std::string& folder, int model) {
    const std::filesystem::path path = std::filesystem::path(folder) / kInstrumentModels[model];
    // The gauge's own subfolder must exist before the object file is opened in it.
    std::filesystem::create_directories(path.parent_path());
    OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    const PART dial{"Dial", -1, {0, 0, 0}, Dial(), kDial, Needles(model)};
    std::vector<CORPUS_NODE> parts{WritePart(file, dial, {0, 0, 0})};
    file.Dummy("Scene Root")
        .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str());
}

}  // namespace

bool WriteInstrumentModels(const std::string& folder, std::string* message) {
    try {
        for (int model = 0; model < 7; ++model) WriteModel(folder, model);
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the instrument models: ") + error.what();
        // Models written before the failure stay in the folder.
        return false;
    }
    return true;
}

}  // namespace VEXDATA
