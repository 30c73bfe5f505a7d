// Particle-system records RPARTICLE_SYSTEM6, 7 and 8. The first input byte
// picks the version; the rest is the record. What reads is cloned and its
// particles stepped twice.

#include "core/maths/matrix.h"
#include "fuzz_engine.h"
#include "render/particles/particle_system.h"
#include "scene/particles/particle_render_object.h"
#include "scene_object_records_fuzz.h"

namespace {

const char* const kRecords[] = {"RPARTICLE_SYSTEM6", "RPARTICLE_SYSTEM7", "RPARTICLE_SYSTEM8"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    FUZZ::FAKE_RENDERER renderer;
    try {
        std::unique_ptr<ROBJECT> object = FUZZ::ReadPickedSceneRecord(kRecords, data, size);
        auto* particles = dynamic_cast<RPARTICLE_SYSTEM*>(object.get());
        if (!particles || !particles->system)
            return 0;
        std::unique_ptr<ROBJECT> copy(particles->Clone());
        for (int step = 0; step < 2; ++step) particles->system->particles.Update(0.25, MATRIX4::Identity);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
