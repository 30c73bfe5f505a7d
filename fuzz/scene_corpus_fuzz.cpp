// Object files read by LoadCorpus: the O6 file, its CORPUS6..CORPUS11 tree
// (inline meshes too), the render-object entries it names (RDUMMY6, meshes,
// cameras, lights) and the INTENTION6 entry with its controllers.

#include "fuzz_engine.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene_fuzz.h"
#include "vfs/open_flags.h"
#include "vfs/vfs.h"
#include "vfs_o6/enumerator6.h"

namespace {

constexpr const char kPath[] = "!MEM\\input.o6";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::UseMeshTestRenderer();
    FUZZ::FreshMemoryFolder();
    GCPTR<VFS::OFILE> file = FUZZ::PutFile(kPath, data, size);
    // The memory file system opens no folder files by itself: the file's
    // folder is mounted over its own name, as a disk's would be opened.
    GCPTR<VFS::ENUMERATOR> point = VFS::OpenFolder(kPath, VFS::CREATE | VFS::MOUNT_POINT_ONLY);
    const FUZZ::FATAL_ERRORS_RAISE fatalErrorsRaise;
    try {
        point->Mount(new VFS::ENUMERATOR6(file, 0, 0), 0);
        OBJECT_HOLDER copy(LoadCorpus(kPath, OBJECT::RootName(), OBJECT::RootIntentionName()));
    } catch (const CORE::Exception& error) {
        FUZZ::Refused(error);  // the reader's own error
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
        // the engine's fatal error of malformed data (an intention's, say)
    }
    FUZZ::ForgetRecords();
    for (const GCPTR<VFS::ENUMERATOR>& mounted : point->GetMounts()) point->Unmount(mounted);
    return 0;
}
