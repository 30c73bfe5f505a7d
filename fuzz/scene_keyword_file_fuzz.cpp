// Keyword text files (C_LOD, C_INTERSECT, the physics controllers): lines,
// tokens and the four value readers. The table takes every token, so the
// fatal error of an unknown keyword never ends the run.

#include "core/maths/vector.h"
#include "fuzz_engine.h"
#include "scene/records/keyword_file.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("input.txt", data, size);
    try {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream("!MEM\\fuzz\\input.txt");
        int count = 0;
        float value = 0;
        VECTOR3 vector{};
        CORE::STRING text;
        FARSH_LOAD::Load(
            [&](const char* token, FARSH_LOAD::LINE& line) {
                FARSH_LOAD::ReadInt("Count", token, line, count) ||
                    FARSH_LOAD::ReadValue("VisDist1", token, line, value) ||
                    FARSH_LOAD::ReadVector3("Gravity", token, line, vector) ||
                    FARSH_LOAD::ReadString("Name1", token, line, text);
                return 1;
            },
            *stream);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
