// "TerrainWorld" files: the first byte picks the placed-object record version
// (7, 8 or 9), the rest is the file, read against a small string pool.

#include <memory>

#include "fuzz_engine.h"
#include "scene/testing/bytes_stream.h"
#include "terrain/terrain_file.h"
#include "terrain_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    FUZZ::StartEngine();
    static const OTERRAIN::LOADTERWORLDOBJECT7 reader7;
    static const OTERRAIN::LOADTERWORLDOBJECT8 reader8;
    static const OTERRAIN::LOADTERWORLDOBJECT9 reader9;
    const OTERRAIN::LOADTERWORLDOBJECT* readers[3] = {&reader7, &reader8, &reader9};
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
        std::string(reinterpret_cast<const char*>(data) + 1, size - 1), FUZZ::TerrainPool()));
    auto t = std::make_unique<OTERRAIN>();
    try {
        ReadTerrainFile(*stream, *readers[data[0] % 3],
                        {t->folder, t->squares, t->heights, t->min, t->max, t->heightsX, t->heightsY,
                         t->width, t->height, t->looseObjects});
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
