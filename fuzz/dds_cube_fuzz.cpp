// DDS reflection cubes: the header checks and the plan of the levels copied.
// A refused file is a fatal error in the engine; here the fatal handler
// raises instead, so the run goes on. A plan that reaches past the file's
// data is a finding.

#include <cstdint>
#include <cstdlib>

#include "fuzz_engine.h"
#include "render_d8/textures/d8_cube_maps.h"

namespace {

void CheckPlan(const RENDER::DDS_CUBE_INFO& info, std::size_t size, bool mipmappedCubes) {
    for (const RENDER::DDS_LEVEL& level : RENDER::PlanDdsCubeCopy(info, mipmappedCubes))
        if (level.offset + level.size > size - 128)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    const FUZZ::FATAL_ERRORS_RAISE fatalErrorsRaise;
    try {
        const RENDER::DDS_CUBE_INFO info = RENDER::CheckDdsCube(data, size, "fuzz.dds", 2048);
        CheckPlan(info, size, false);
        CheckPlan(info, size, true);
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
        // refused: the reader's fatal error
    }
    return 0;
}
