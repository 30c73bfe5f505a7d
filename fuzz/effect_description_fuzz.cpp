// An effect description from arbitrary text: the reader either ends with
// its fatal error (caught here) or gives a description from which a system
// is built and stepped over a few seconds of game time without a renderer.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/base/fatal_error.h"
#include "effects/effect_description.h"
#include "effects/particle_system.h"
#include "files/fatal_report.h"
#include "fuzz_engine.h"

namespace {

std::uint32_t g_now = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    static const bool set = [] {
        GAME::SetReportHook([](const char*, const char*, const char*) {});
        CORE::SetFatalHandler([](const char* text) { throw std::runtime_error(text); });
        EFFECTS::SetEffectClock([] { return g_now; });
        return true;
    }();
    (void)set;
    const std::string text(reinterpret_cast<const char*>(data), size);
    EFFECTS::VEX_PARTICLE_SYSTEM_PARAM description;
    try {
        EFFECTS::ReadEffectLines(EFFECTS::SplitLines(text), "fuzz.txt", description);
    } catch (const std::runtime_error&) {
        return 0;
    }
    EFFECTS::PARTICLE_SYSTEM_INSTANCE system(description, 30);
    MATRIX4 world = MATRIX4::Identity;
    for (int frame = 0; frame < 40; ++frame) {
        g_now += 100;
        world.m[3][0] = static_cast<float>(frame);
        MATRIX4 inverse = MATRIX4::Identity;
        inverse.m[3][0] = -world.m[3][0];
        system.Update(world, inverse);
    }
    (void)system.IsAlive();
    (void)system.GetDuration();
    return 0;
}
