// A plane type's physics data from arbitrary bytes: the element tree built
// (records through offsets anywhere, counts and types as they come), then
// copied, damaged and repaired; then the whole flight model set up, placed
// in the air and on the ground and stepped a few times, and copied. A read
// outside the bytes or a fault in the step is a finding; a set-up that ends
// the program on data it refuses is not.

#include <memory>

#include "flight/phys_data.h"
#include "flight/physics_errors.h"
#include "flight/plane_physics.h"
#include "fuzz_engine.h"

namespace {

void BuildTree(const PLN_PHYS_DATA& view) {
    PLN_PHYS model(&view);
    model.BuildElementTree();
    FLIGHT::FormatPhysicsError();
    std::unique_ptr<PLN_ELEM> copy(model.Clone(nullptr, nullptr));
    const VECTOR3 point{0.0f, 0.0f, 0.0f};
    copy->ApplyBlast(50.0f, 0, &point);
    copy->ScaleHitPoints(0.5f);
    copy->Repair(1);
    FLIGHT::ResetPhysicsError();
}

void SetUpAndFly(const PLN_PHYS_DATA& view) {
    PLN_PHYS plane;
    plane.ConfigureOptions(3, nullptr, 1, 1);
    if (!plane.Setup(&view))
        return;
    const double air[3] = {0.0, 1500.0, 0.0};
    plane.PlaceFlightModel(1, air, nullptr, nullptr, nullptr, false);
    for (int i = 0; i < 20; ++i) plane.Step();
    std::unique_ptr<PLN_ELEM> copy(plane.Clone(nullptr, nullptr));
    auto& copied = static_cast<PLN_PHYS&>(*copy);
    copied.StepReplica();
    const double ground[3] = {0.0, 10.0, 0.0};
    plane.PlaceFlightModel(0, ground, nullptr, nullptr, nullptr, false);
    for (int i = 0; i < 5; ++i) plane.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    PLN_PHYS_DATA view;
    view.bytes = data;
    view.size = size;
    BuildTree(view);
    try {
        FUZZ::FATAL_ERRORS_RAISE raise;
        SetUpAndFly(view);
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
    }
    FLIGHT::ResetPhysicsError();
    return 0;
}
