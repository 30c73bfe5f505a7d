// The string-pool headers ("//O6TF1", "//O6TF2", "//O6BF1") that files keep
// on file systems without native pools and class names.

#include "fuzz_engine.h"
#include "testing/plain_folder.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("input.sp", data, size);
    try {
        GCPTR<VFS::ENUMERATOR> plain = new TESTING::PLAIN_FOLDER(VFS::OpenFolder("!MEM\\fuzz", 0), 0);
        GCPTR<VFS::ISTREAM> stream = plain->OpenInputStream("input.sp", 0);
        stream->GetFolderClass();
        stream->GetFolderClass6();
        VFS::STRING_ARRAY pool;
        stream->GetPoolStrings(pool);
        for (int i = 0; i < pool.Count(); ++i) stream->ReadPoolString(i);
        FUZZ::ReadToEnd(*stream);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
