// Compressed "O6ZS" files through the stream layer: preloaded and streamed.

#include "fuzz_engine.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("input.zs", data, size);
    for (int flags : {0, static_cast<int>(VFS::PLAIN_STREAM)}) {
        try {
            GCPTR<VFS::ISTREAM> stream = VFS::GetRoot()->OpenInputStream("!MEM\\fuzz\\input.zs", flags);
            FUZZ::ReadToEnd(*stream);
        } catch (const CORE::Exception&) {
            // refused: the reader's own error
        }
    }
    return 0;
}
