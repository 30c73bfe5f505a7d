// O6 folder files: the cluster table, the folder tree with its sub-folders,
// pool strings, class names and the encryption header.

#include "fuzz_engine.h"
#include "vfs_o6/enumerator6.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    GCPTR<VFS::OFILE> file = FUZZ::PutMemFile("input.o6", data, size);
    try {
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(file, 0, 0);
        FUZZ::ReadTree(*folder);
        folder->FlushCache();
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
