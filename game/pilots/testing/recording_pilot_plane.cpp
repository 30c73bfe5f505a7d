// The recording plane of the pilot tests.

#include "pilots/testing/recording_pilot_plane.h"

#include <algorithm>

namespace PILOTS_TESTING {

// Ends the current manoeuvre while the state and the call log still exist for its End to use, so a
// manoeuvre must outlive the plane it is installed on.
RECORDING_PILOT_PLANE::~RECORDING_PILOT_PLANE() {
    ResetManeuver();
}

void RECORDING_PILOT_PLANE::Log(const char* name, float a, float b, float c) {
    calls.push_back(CONTROL_CALL{name, a, b, c});
}

int RECORDING_PILOT_PLANE::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const CONTROL_CALL& c) { return c.name == name; }));
}

// Searches from the newest call back. The pointer goes into the calls vector, so use it before
// another control call is logged, which may move the storage.
const CONTROL_CALL* RECORDING_PILOT_PLANE::Last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

void RECORDING_PILOT_PLANE::Tick(int n) {
    // The slot is tested before each tick because a manoeuvre may empty it during its own Tick.
    for (int i = 0; i < n && current_ != nullptr; ++i) current_->Tick(*this);
}

float RECORDING_PILOT_PLANE::GroundHeightAt(double x, double z) const {
    const float h = ground ? ground(x, z) : groundHeight;
    // Ground below zero reads as 0: a ground function answering -5 gives 0.
    return std::max(h, 0.0f);
}

const char* RECORDING_PILOT_PLANE::PilotName() const {
    return current_ != nullptr ? current_->GetShortName() : idleName;
}

bool RECORDING_PILOT_PLANE::PilotInterruptible() const {
    return current_ != nullptr ? current_->IsInterruptible() : true;
}

// The planes' slot protocol: the old pilot finishes while still current,
// then the new one is set and starts.
void RECORDING_PILOT_PLANE::InstallManeuver(PILOTS::PLNMNVR& maneuver) {
    // Installing the manoeuvre already flying neither ends nor restarts it.
    if (current_ == &maneuver)
        return;
    if (current_ != nullptr)
        current_->End(*this);
    current_ = &maneuver;
    maneuver.Begin(*this);
}

void RECORDING_PILOT_PLANE::ResetManeuver() {
    if (current_ == nullptr)
        return;
    PILOTS::PLNMNVR* old = current_;
    // The manoeuvre is still the current one during its End, as in InstallManeuver.
    old->End(*this);
    current_ = nullptr;
}

float RECORDING_PILOT_PLANE::FilterRollInput(float value) {
    // The log keeps the value asked for, while the state and the answer get the limited one: 1.5
    // is logged as 1.5 and returned as 1. Pitch and yaw work the same way.
    Log("FilterRollInput", value);
    return state.rollInput = std::clamp(value, -1.0f, 1.0f);
}

float RECORDING_PILOT_PLANE::FilterPitchInput(float value) {
    Log("FilterPitchInput", value);
    return state.pitchInput = std::clamp(value, -1.0f, 1.0f);
}

float RECORDING_PILOT_PLANE::FilterYawInput(float value) {
    Log("FilterYawInput", value);
    return state.yawInput = std::clamp(value, -1.0f, 1.0f);
}

void RECORDING_PILOT_PLANE::SetThrottle(float value) {
    Log("SetThrottle", value);
    // The range goes past 1 up to 1.1, the value SetFullThrottle sets.
    throttle = std::clamp(value, 0.0f, 1.1f);
}

void RECORDING_PILOT_PLANE::SetFullThrottle() {
    Log("SetFullThrottle");
    throttle = 1.1f;
}

void RECORDING_PILOT_PLANE::StartEngines() {
    Log("StartEngines");
    enginesStopped = false;
}

void RECORDING_PILOT_PLANE::StopEngines() {
    Log("StopEngines");
    enginesStopped = true;
    engine0Stopped = true;
}

void RECORDING_PILOT_PLANE::SetLeverPosition(float value) {
    Log("SetLeverPosition", value);
    lever = std::clamp(value, 0.0f, 1.0f);
}

void RECORDING_PILOT_PLANE::SetEngineThrottleAt(float value, int index) {
    Log("SetEngineThrottleAt", value, static_cast<float>(index));
    // An index outside the four slots is logged but stores nothing.
    if (index >= 0 && index < 4)
        engineThrottles[index] = value;
}

void RECORDING_PILOT_PLANE::SetFlapStage(int stage) {
    Log("SetFlapStage", static_cast<float>(stage));
    flapStage = stage;
}

std::size_t RECORDING_PILOT_PLANE::GroupMates(std::span<PILOTS::GROUP_MATE> out) const {
    // Fills no more than the caller's span: three mates into room for two gives 2.
    const std::size_t n = std::min(out.size(), mates.size());
    std::copy_n(mates.begin(), n, out.begin());
    return n;
}

void RECORDING_PILOT_PLANE::DropBombs() {
    Log("DropBombs");
    // The count stops at zero but the call is logged either way, so the log can show more drops
    // than there were bombs.
    if (state.bombs > 0)
        --state.bombs;
}

void RECORDING_PILOT_PLANE::DropTorpedo() {
    Log("DropTorpedo");
    if (state.torpedoes > 0)
        --state.torpedoes;
}

}  // namespace PILOTS_TESTING
