// 6B volumes: header, FAT, MFT, string pool and the folder tree.

#include "fuzz_engine.h"
#include "vfs_6b/folder_6b.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    GCPTR<VFS::OFILE> file = FUZZ::PutMemFile("input.6b", data, size);
    try {
        GCPTR<VFS::ENUMERATOR> root = new VFS::FOLDER_6B(file, false, false);
        FUZZ::ReadTree(*root);
        root->FlushCache();
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
