// DDS reflection cubes: the header checks and the plan of the levels copied.
// A refused file is a fatal error in the engine; here the fatal handler
// raises instead, so the run goes on. A plan that reaches past the file's
// data is a finding.

#include <cstdint>
#include <cstdlib>

#include "core/system/fatal_error.h"
#include "fuzz_engine.h"
#include "render_d8/d8_cube_maps.h"

namespace {

struct FATAL_ERROR_RAISED {};

[[noreturn]] void RaiseFatal(const char*) {
    throw FATAL_ERROR_RAISED{};
}

void CheckPlan(const RENDER::DDS_CUBE_INFO& info, std::size_t size, bool mipmappedCubes) {
    for (const RENDER::DDS_LEVEL& level : RENDER::PlanDdsCubeCopy(info, mipmappedCubes))
        if (level.offset + level.size > size - 128)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    const CORE::FATAL_HANDLER saved = CORE::SetFatalHandler(RaiseFatal);
    try {
        const RENDER::DDS_CUBE_INFO info = RENDER::CheckDdsCube(data, size, "fuzz.dds", 2048);
        CheckPlan(info, size, false);
        CheckPlan(info, size, true);
    } catch (const FATAL_ERROR_RAISED&) {
        // refused: the reader's fatal error
    }
    CORE::SetFatalHandler(saved);
    return 0;
}
