// A plane type's physics data from arbitrary bytes: the element tree built
// (records through offsets anywhere, counts and types as they come), then
// copied, damaged and repaired; then, when the loader's check of its numbers
// lets the data through as the program's loader does, the whole flight model
// set up, placed in the air and flown a few hundred steps with the controls
// swept, copied, placed on the ground and rolled at full throttle. A read
// outside the bytes or a fault in the step is a finding; a set-up that ends
// the program on data it refuses is not. The same bytes are loaded as the gun
// table first, so that the guns set up from whatever records they find and
// fire while the plane flies, and as the four store tables, so that the
// racks built from the station words of the same bytes load what they find,
// take hits and lose their stores.

#include <memory>

#include "flight/bodies/simple_body.h"
#include "flight/data/phys_data.h"
#include "flight/data/physics_errors.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "flight/stores/store_tables.h"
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

// Racks at the three stations armed with what the stations can take.
void ArmStations(PLN_PHYS& plane, const PLN_PHYS_DATA& view) {
    for (int station = 0; station < 3; ++station) {
        plane.chosenLoad[station][0] = view.Uint32(600 + 8 * station);
        plane.chosenLoad[station][1] = view.Uint32(604 + 8 * station);
        auto* rack = new PLN_BAY_OR_RACK(&plane, &plane, station);
        if (plane.AddChild(rack) == nullptr)
            delete rack;
    }
    const VECTOR3 point{0.0f, 0.0f, 0.0f};
    for (PLN_BAY_OR_RACK* rack : plane.racks) {
        if (rack == nullptr)
            continue;
        rack->IsHitAt(&point);
        rack->ApplyHit(10.0f, 5, &point);
        rack->ApplyHit(10.0f, 5, nullptr);
        rack->SetLeaking(true);
    }
}

void SetUpAndFly(const PLN_PHYS_DATA& view) {
    PLN_PHYS plane;
    plane.ConfigureOptions(3, nullptr, 1, 1);
    if (!plane.Setup(&view))
        return;
    ArmStations(plane, view);
    const double air[3] = {0.0, 1500.0, 0.0};
    plane.PlaceFlightModel(1, air, nullptr, nullptr, nullptr, false);
    PHYS_SIMPLE_BODY slots[PLN_GUN::kMaxRoundsPerStep];
    for (int i = 0; i < 300; ++i) {
        // Pull, roll and kick the rudder in turn, so that the step meets
        // turns, stalls and spins.
        const float sweep = static_cast<float>((i / 50) % 3) - 1.0f;
        plane.FilterPitchInput(sweep, 1);
        plane.FilterRollInput(i % 100 < 50 ? sweep : 0.0f, 1);
        plane.FilterYawInput(-sweep, 1);
        plane.Step();
        for (int id = 0; id < 4; ++id) {
            auto* gun =
                dynamic_cast<PLN_GUN*>(plane.FindDescendant(kElemGun, static_cast<std::uint16_t>(id)));
            if (gun == nullptr)
                continue;
            int rounds = 0;
            gun->FireStep(slots, &rounds, i % 40 == 39, nullptr);
            gun->Update();
            gun->ApplyLoads();
        }
    }
    std::unique_ptr<PLN_ELEM> copy(plane.Clone(nullptr, nullptr));
    auto& copied = static_cast<PLN_PHYS&>(*copy);
    copied.StepReplica();
    const double ground[3] = {0.0, 10.0, 0.0};
    plane.PlaceFlightModel(0, ground, nullptr, nullptr, nullptr, false);
    plane.SetThrottle(1.0f, 0);
    for (int i = 0; i < 200; ++i) plane.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    PLN_PHYS_DATA view;
    view.bytes = data;
    view.size = size;
    if (LoadedGunTable().Load(data, size)) {
        for (int id = 0; id < 260; ++id) LoadedGunTable().Find(id);
    }
    LoadedBombTable().Load(data, size);
    LoadedRocketTable().Load(data, size);
    LoadedDropTankTable().Load(data, size);
    LoadedTorpedoTable().Load(data, size);
    BuildTree(view);
    try {
        FUZZ::FATAL_ERRORS_RAISE raise;
        if (FindBadPhysValue(view).empty())
            SetUpAndFly(view);
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
    }
    FLIGHT::ResetPhysicsError();
    LoadedGunTable().Free();
    LoadedBombTable().Free();
    LoadedRocketTable().Free();
    LoadedDropTankTable().Free();
    LoadedTorpedoTable().Free();
    return 0;
}
