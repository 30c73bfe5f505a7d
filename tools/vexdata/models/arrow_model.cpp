/*
 * Builds the arrow from two shapes in one part and writes it as an object file, reporting standard
 * exceptions as a message. The shaft runs from y -1 to 0.3; the head goes on to y 1, where Taper's
 * 0.05 shrinks its half width from 0.4 to 0.02.
 */
#include "arrow_model.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

bool WriteArrowModel(const std::string& folder, std::string* message) {
    try {
        const std::filesystem::path path = std::filesystem::path(folder) / kArrowModel;
        // This overload throws on failure, so a folder that cannot be made also ends in the catch
        // below.
        std::filesystem::create_directories(path.parent_path());
        SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
        const COLOR color{kArrowColor[0], kArrowColor[1], kArrowColor[2]};
        // The shaft behind the origin, the head narrowing to its tip.
        const PART arrow{"Arrow",
                         -1,
                         {0, 0, 0},
                         {Box({-0.12f, -1.0f, -0.05f}, {0.12f, 0.3f, 0.05f}),
                          Taper({-0.4f, 0.3f, -0.05f}, {0.4f, 1.0f, 0.05f}, 0.05f, 1.0f)},
                         color,
                         {}};
        // WritePart stores the mesh and returns the node, which the root node then takes as its
        // child.
        std::vector<SCENE_WRITER::CORPUS_NODE> parts{WritePart(file, arrow, {0, 0, 0})};
        file.Dummy("Scene Root")
            .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the take-off arrow: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
