#include "parachute_models.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"
#include "world/collision/collision_file_writer.h"

namespace VEXDATA {

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::OBJECT_FILE;

constexpr COLOR kCanopy{kCanopyColor[0], kCanopyColor[1], kCanopyColor[2]};
constexpr COLOR kLines{200, 200, 190};
constexpr COLOR kUniform{70, 80, 50};
constexpr COLOR kFace{210, 170, 140};
constexpr COLOR kCrate{110, 84, 50};
constexpr COLOR kShadow{0, 0, 0, 120};

// A standing person, 1.8 tall about the origin.
std::vector<SHAPE> Person() {
    return {Box({-0.18f, -0.12f, -0.9f}, {-0.03f, 0.12f, 0.0f}),  // legs
            Box({0.03f, -0.12f, -0.9f}, {0.18f, 0.12f, 0.0f}),
            Taper({-0.24f, -0.15f, 0.0f}, {0.24f, 0.15f, 0.65f}, 1.0f, 1.0f),  // body
            Box({-0.11f, -0.11f, 0.65f}, {0.11f, 0.11f, 0.9f})};               // head
}

std::vector<SHAPE> Crate() {
    return {Box({-0.4f, -0.4f, -0.44f}, {0.4f, 0.4f, 0.44f})};
}

// The open canopy: a dome of three rings over the figure, and four lines
// from its rim to the shoulders.
std::vector<SHAPE> OpenCanopy() {
    const float z = kCanopyLow;
    return {Wedge({-3.2f, -3.2f, z}, {3.2f, 3.2f, z + 0.5f}, -2.4f, 2.4f, 0.75f),
            Box({-2.2f, -2.2f, z + 0.5f}, {2.2f, 2.2f, z + 0.9f}),
            Box({-1.1f, -1.1f, z + 0.9f}, {1.1f, 1.1f, z + 1.1f})};
}

std::vector<SHAPE> Lines() {
    std::vector<SHAPE> lines;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            lines.push_back(Taper({x * 2.9f - 0.02f, y * 2.9f - 0.02f, 0.6f},
                                  {x * 2.9f + 0.02f, y * 2.9f + 0.02f, kCanopyLow}, 1.0f, 1.0f));
    return lines;
}

// The canopy lying on the ground behind the figure.
std::vector<SHAPE> CollapsedCanopy(float ground) {
    return {Box({-1.6f, -4.6f, ground}, {1.6f, -1.0f, ground + 0.12f}),
            Box({-0.9f, -4.2f, ground + 0.12f}, {0.9f, -1.6f, ground + 0.35f})};
}

PART Model(std::vector<SHAPE> figure, const COLOR& figureColor, float ground, bool head) {
    std::vector<PART> parts;
    PART body{"Figure", -1, {0, 0, 0}, std::move(figure), figureColor, {}};
    if (head) {
        // The face in its own colour, on the last (head) box.
        SHAPE face = body.shapes.back();
        body.shapes.pop_back();
        body.children.push_back({"Face", -1, {0, 0, 0}, {face}, kFace, {}});
    }
    parts.push_back(std::move(body));
    PART lines{"Lines", -1, {0, 0, 0}, Lines(), kLines, {}};
    parts.push_back({"Up", -1, {0, 0, 0}, OpenCanopy(), kCanopy, {std::move(lines)}});
    parts.push_back({"Down", -1, {0, 0, 0}, CollapsedCanopy(ground), kCanopy, {}});
    return {"Para", -1, {0, 0, 0}, {}, kLines, std::move(parts)};
}

// The open canopy's unfolding, which its draw controller plays after the
// opening: from a narrow bundle above the shoulders to its full spread.
PART_MOTIONS Unfolding() {
    const std::array<float, 4> still = Turn(0, 0.0f);
    return {{"Up", {{0.0f, {0, 0, 0}, still, {0.15f, 0.15f, 0.6f}}, {3.0f, {0, 0, 0}, still, {1, 1, 1}}}}};
}

void WriteModel(const std::string& folder, const char* name, const PART& model) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path.parent_path());
    OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    std::vector<CORPUS_NODE> parts;
    std::vector<SCENE_WRITER::INTENTION_ENTRY> intentions;
    for (const PART& part : model.children)
        parts.push_back(WriteMovingPart(file, part, {0, 0, 0}, Unfolding(), intentions));
    file.Dummy(model.name)
        .Corpus(10, SCENE_WRITER::Node(model.name, std::move(parts)), OBJECT::RootName().c_str())
        .Intention(intentions, OBJECT::RootIntentionName().c_str());
}

// The shadow: the same outlines in one dark colour.
PART Shadow() {
    PART shadow = Model(Person(), kShadow, -0.9f, false);
    for (PART& part : shadow.children) {
        part.color = kShadow;
        for (PART& child : part.children) child.color = kShadow;
    }
    return shadow;
}

}  // namespace

bool WriteParachuteModels(const std::string& folder, std::string* message) {
    try {
        WriteModel(folder, kParatrooperModel, Model(Person(), kUniform, -0.9f, true));
        WriteModel(folder, kParaCargoModel, Model(Crate(), kCrate, -0.44f, false));
        WriteModel(folder, kParaShadowModel, Shadow());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the parachutists' models: ") + error.what();
        return false;
    }
    return true;
}

std::string ParachuteCollisionFile() {
    using COLLISION_FILE::BOX;
    const std::vector<BOX> boxes = {{0, {-0.4f, 0.4f, -0.4f, 0.4f, -0.9f, 0.9f}}};
    // Down the figure's middle, head to feet: the points another object's
    // boxes meet when it runs into the figure (a plane's wing or fuselage).
    const std::vector<COLLISION_FILE::POINT> points = {{{0.0f, 0.0f, 0.85f}, 0},
                                                       {{0.0f, 0.0f, 0.4f}, 1},
                                                       {{0.0f, 0.0f, 0.0f}, 2},
                                                       {{0.0f, 0.0f, -0.45f}, 3},
                                                       {{0.0f, 0.0f, -0.85f}, 4}};
    return COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, points);
}

}  // namespace VEXDATA
