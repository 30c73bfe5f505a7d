// The binary form of the controller factories with named parameters:
// "FARS" followed by the input, read by a factory with a string, a float and
// an int parameter against a small string pool.

#include <memory>

#include "fuzz_engine.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/three_parameter_factory.h"
#include "terrain_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    static SCENE_TESTING::THREE_PARAMETER_FACTORY factory("C_FUZZ_FARSH", {"", 1.0f, 0});
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
        "FARS" + std::string(reinterpret_cast<const char*>(data), size), FUZZ::TerrainPool()));
    try {
        std::unique_ptr<OBJECT_CONTROLLER> made(factory.Read(stream));
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
