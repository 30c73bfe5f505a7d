// The game's "PRF" archives: mounted by the read file system, every file of
// every folder opened and read to its end.

#include <cstdio>
#include <fstream>
#include <string>

#include "files/read_file_system.h"
#include "fuzz_engine.h"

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
    const std::string path = FUZZ::RunFolder() + "/fuzz.all";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (GAME::RFILE_SYSTEM::Mount(path.c_str()) != 0)
        ReadFolder(GAME::RFILE_SYSTEM::FindFolder(""), 0);
    GAME::RFILE_SYSTEM::UnmountAll();
    return 0;
}
