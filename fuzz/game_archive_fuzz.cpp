// The game's "PRF" archives: mounted by the read file system, every file of
// every folder opened and read to its end; then the same bytes opened as a
// folder of the file system by the archive recogniser, its tree listed and
// every entry read.

#include "files/read_file_system.h"
#include "fuzz_engine.h"
#include "vfs/recognisers.h"

namespace {

void ReadFolder(const GAME::RFILE_SYSTEM::DIR_ENTRY* folder, int depth) {
    if (folder == nullptr || depth > 8)
        return;
    GAME::RFILE_FIND find;
    for (const auto* file = find.Begin(folder->path.c_str(), "*"); file != nullptr; file = find.Next()) {
        GAME::RFILE in(file->path.c_str());
        char block[256];
        while (in.Read(block, sizeof block) > 0) {
        }
    }
    for (const auto* sub = folder->firstFolder; sub != nullptr; sub = sub->nextInParent)
        ReadFolder(sub, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    const GCPTR<VFS::OFILE> file = FUZZ::PutFile("fuzz.all", data, size);
    if (GAME::RFILE_SYSTEM::Mount("fuzz.all") != 0)
        ReadFolder(GAME::RFILE_SYSTEM::FindFolder(""), 0);
    GAME::RFILE_SYSTEM::UnmountAll();
    try {
        if (const GCPTR<VFS::ENUMERATOR> folder = VFS::OpenFileAsFolder(file))
            FUZZ::ReadTree(*folder);
    } catch (const CORE::Exception&) {
        // a broken archive is refused with its reason
    }
    return 0;
}
