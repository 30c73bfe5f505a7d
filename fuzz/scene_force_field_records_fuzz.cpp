// Force-field records RPFF_PLANAR_GRAVITY6, RPFF_SPHERIC_GRAVITY6,
// RPFF_WIND6, RPFF_WINDAGE6 and RPFF_LIFT6. The first input byte picks the
// record; the rest is its body. What reads is cloned and attached to an
// object, which resolves its particle names.

#include "fuzz_engine.h"
#include "scene/particles/force_field.h"
#include "scene_object_records_fuzz.h"

namespace {

const char* const kRecords[] = {"RPFF_PLANAR_GRAVITY6", "RPFF_SPHERIC_GRAVITY6", "RPFF_WIND6",
                                "RPFF_WINDAGE6", "RPFF_LIFT6"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    try {
        std::unique_ptr<ROBJECT> field = FUZZ::ReadPickedSceneRecord(kRecords, data, size);
        if (!field)
            return 0;
        std::unique_ptr<ROBJECT> copy(field->Clone());
        OBJECT owner;
        copy->Attach(nullptr, &owner);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
