/*
 * Sets up a propeller engine and holds the controls used around its step: construction, starting,
 * pitch mode, and the states for being placed running or stopped. Propeller speed, rpm fraction
 * and relative rpm describe one rotation in three scales, so code that sets one has to keep the
 * others in line. The step itself later reads the pitch mode, speeds and filtered power left here.
 */
#include "flight/engines/prop_engine.h"

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"

namespace {
constexpr int kRatedRpmFraction = 68;
constexpr int kEngineFlowFactor = 120;
constexpr int kNominalPropSpeed = 172;
constexpr int kPropKind = 180;
}  // namespace

PLN_PROP_ENGINE::PLN_PROP_ENGINE(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ENGINE(parentElement, ownerModel) {
    if (data != nullptr)
        pitchMode = data->Int32(kPropKind) != 0 ? 1 : 0;
}

PLN_PROP_ENGINE::PLN_PROP_ENGINE(const PLN_PROP_ENGINE& source, PLN_ELEM* parentElement,
                                 PLN_ELEM_OWNER* ownerModel)
    : PLN_ENGINE(source, parentElement, ownerModel),
      propSpeed(source.propSpeed),
      power(source.power),
      filteredPower(source.filteredPower),
      pitchMode(source.pitchMode),
      advanceRatio(source.advanceRatio),
      fixedPitchFactor(source.fixedPitchFactor),
      thrustCoefficient(source.thrustCoefficient),
      torqueCoefficient(source.torqueCoefficient) {}

PLN_ELEM* PLN_PROP_ENGINE::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_PROP_ENGINE(*this, parentElement, ownerModel);
}

bool PLN_PROP_ENGINE::Start() {
    // Read before the base start, so that only a fresh start lifts a negative power filter to 0.
    const bool wasRunning = running != 0;
    if (!PLN_ENGINE::Start())
        return false;
    if (!wasRunning)
        filteredPower = FLIGHT::MaxOf(filteredPower, 0.0f);
    return true;
}

std::uint32_t PLN_PROP_ENGINE::SetPropMode(int mode) {
    if (owner == nullptr)
        return 0;
    if (CrewCannotOperate())
        return pitchMode;
    const std::int32_t kind = data != nullptr ? data->Int32(kPropKind) : 0;
    // The type decides first: kind 0 stays at 0 whatever is asked, kind 2 accepts mode 2, and any
    // other request ends as 1.
    pitchMode = kind == 0 ? 0 : (kind == 2 && mode == 2) ? 2 : 1;
    return pitchMode;
}

void PLN_PROP_ENGINE::EnterPlacedRunning() {
    const float rated = data != nullptr ? data->Float(kRatedRpmFraction) : 0.0f;
    // Equal current and previous rpm show no change to the next step. With a rated fraction of 0.9
    // both become 0.72, and propSpeed is 0.72 of nominal to match.
    rpmFraction = prevRpmFraction = 0.8f * rated;
    relativeRpm = 0.8f;
    propSpeed = 0.8f * rated * (data != nullptr ? data->Float(kNominalPropSpeed) : 0.0f);
    power = filteredPower = 0.75f * (data != nullptr ? data->Float(kEngineFlowFactor) : 0.0f);
    startState = PLN_ENGINE_STATE::kRunning;
}

void PLN_PROP_ENGINE::ClearPlacedStopped() {
    PLN_ENGINE::ClearPlacedStopped();
    // The step derives rpm from propSpeed, so a leftover value would set the propeller turning
    // again.
    propSpeed = 0.0f;
}

float PLN_PROP_ENGINE::GetFuelFlow() const {
    if (running == 0 || owner == nullptr)
        return 0.0f;
    return owner->fuelUseFactor * power * rpmFraction;
}
