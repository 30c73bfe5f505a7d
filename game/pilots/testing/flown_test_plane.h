#pragma once

// The flight test plane flown by a computer pilot: the flight model's part
// of the pilot's plane over the test plane, flat ground at 0, and a pilot
// slot of its own. Each Frame reads the state, ticks the pilot and steps
// the model once.

#include <string>

#include "flight/data/realism_options.h"
#include "flight/testing/test_plane.h"
#include "pilots/flight_model_pilot.h"
#include "pilots/maneuver.h"

namespace PILOTS_TESTING {

// The test plane made of the type's data with the default options and
// placed flying level at the height; the error text, empty when it flies.
inline std::string PlaceFlying(FLIGHT_TESTING::TEST_PLANE& plane, const PLN_PHYS_DATA* data,
                               double altitude) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(1);
    plane.ConfigureOptions(2, &options, 1, 1);
    if (!plane.Setup(data))
        return plane.GetErrorText();
    const double position[3] = {0.0, altitude, 0.0};
    if (plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false) != 1)
        return "not placed";
    return {};
}

class FLOWN_TEST_PLANE final : public PILOTS::FLIGHT_MODEL_PILOT {
public:
    explicit FLOWN_TEST_PLANE(FLIGHT_TESTING::TEST_PLANE& plane) : FLIGHT_MODEL_PILOT(plane), plane_(plane) {}
    ~FLOWN_TEST_PLANE() override { ResetManeuver(); }

    float GroundHeightAt(double, double) const override { return 0.0f; }
    VECTOR3 GroundNormalAt(double, double) const override { return VECTOR3{0.0f, 1.0f, 0.0f}; }
    PLANES::PLAYER_CONTROL_VALUES* PlayerInputs() override { return nullptr; }
    PILOTS::PLNMNVR* CurrentManeuver() const override { return current_; }
    const char* PilotName() const override {
        return current_ != nullptr ? current_->GetShortName() : "dummy";
    }
    bool PilotInterruptible() const override { return current_ == nullptr || current_->IsInterruptible(); }
    void InstallManeuver(PILOTS::PLNMNVR& maneuver) override {
        if (current_ == &maneuver)
            return;
        if (current_ != nullptr)
            current_->End(*this);
        current_ = &maneuver;
        maneuver.Begin(*this);
    }
    void ResetManeuver() override {
        if (current_ == nullptr)
            return;
        current_->End(*this);
        current_ = nullptr;
    }
    void StartEngines() override { plane_.StartEngine(0); }
    void ExtendFlaps() override { plane_.LowerFlapsOneStage(); }
    void RetractFlaps() override { plane_.RaiseFlapsOneStage(); }
    void RetractGear() override { plane_.RaiseGear(); }
    // The airfield the landing manoeuvres fly to (none unless a test gives one).
    TERRAIN_WORLD::AIRFIELD* Airfield() const override { return airfield; }
    void StopEngines() override { plane_.StopEngine(0); }
    TERRAIN_WORLD::AIRFIELD* airfield = nullptr;

    // The pilot on the fresh state.
    void Fly() {
        ReadState();
        if (current_ != nullptr)
            current_->Tick(*this);
    }
    bool Step() { return plane_.StepOnce(); }
    // One frame: the pilot, then one step of the model.
    bool Frame() {
        Fly();
        return Step();
    }

private:
    FLIGHT_TESTING::TEST_PLANE& plane_;
    PILOTS::PLNMNVR* current_ = nullptr;
};

}  // namespace PILOTS_TESTING
