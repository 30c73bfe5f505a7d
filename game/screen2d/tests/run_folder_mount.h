#pragma once

// The build's run folder mounted into the file system's root, as the root
// mounts the program's folder (its current directory) at run time, so that
// the texture loader finds the game's pictures there. Unmounted at the end,
// with the texture loader's prototypes dropped while the renderer still lives.

#include <fstream>
#include <iterator>
#include <string>

#include "core/text/path.h"
#include "render/textures/texture_animation.h"
#include "vfs/file_interfaces.h"
#include "vfs/vfs.h"

namespace APP_TEST {

class RUN_FOLDER_MOUNT {
public:
    explicit RUN_FOLDER_MOUNT(const std::string& folder = OXLIN_RUN_FOLDER)
        : folder_(VFS::OpenFolder(VFS::FromWin32Path(CORE::STRING(folder.c_str())), 0)) {
        VFS::MountIntoRoot(folder_, 0);
    }
    ~RUN_FOLDER_MOUNT() { Unmount(); }
    RUN_FOLDER_MOUNT(const RUN_FOLDER_MOUNT&) = delete;
    RUN_FOLDER_MOUNT& operator=(const RUN_FOLDER_MOUNT&) = delete;

    void Unmount() {
        if (!folder_)
            return;
        TEXTURE_ANIMATION::ClearPrototypes();
        VFS::GetRoot()->Unmount(folder_);
        folder_.Release();
        VFS::FlushFolderCaches();
    }

private:
    GCPTR<VFS::ENUMERATOR> folder_;
};

// The bytes of a file of the run folder ('/' separates), empty when missing.
inline std::string RunFolderFile(const std::string& path) {
    std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace APP_TEST
