// A plane type's physics data: the element tree built from arbitrary bytes
// (records through offsets anywhere, counts and types as they come), then
// copied, damaged and repaired. A read outside the bytes is a finding.

#include <memory>

#include "flight/phys_data.h"
#include "flight/physics_errors.h"
#include "flight/plane_physics.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    PLN_PHYS_DATA view;
    view.bytes = data;
    view.size = size;
    PLN_PHYS model(&view);
    model.BuildElementTree();
    FLIGHT::FormatPhysicsError();
    std::unique_ptr<PLN_ELEM> copy(model.Clone(nullptr, nullptr));
    const VECTOR3 point{0.0f, 0.0f, 0.0f};
    copy->ApplyBlast(50.0f, 0, &point);
    copy->ScaleHitPoints(0.5f);
    copy->Repair(1);
    FLIGHT::ResetPhysicsError();
    return 0;
}
