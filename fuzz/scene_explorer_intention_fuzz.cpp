// Intention files as the scene explorer reads them: the entry count, the
// object names and controller file names as string-pool indices (a fixed
// pool), every count checked against what is left; what reads is written
// back to a memory folder file and read again.

#include "fuzz_engine.h"
#include "scene/controllers/scene_explorer.h"
#include "scene/testing/bytes_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    try {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
            std::string(reinterpret_cast<const char*>(data), size), {"Scene Root", "wing", "shadow.txt"}));
        FARSH_EXPLORER::FE_INTENTION6 intention = FARSH_EXPLORER::ReadIntention(*stream);
        intention.category = "CONTROLLER";
        intention.className = "INTENTION6";
        FARSH_EXPLORER::WriteIntention("!MEM\\fuzz\\plane.o6\\", intention);
        FARSH_EXPLORER::ReadIntention("!MEM\\fuzz\\plane.o6\\");
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
