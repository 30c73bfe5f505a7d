// The doors that work themselves: the canopy and the cargo door close when
// the engines run and open when the plane stands slow with them stopped or
// the crew jumps, and are torn off when open at speed; the dive brake's
// travel (with the flaps on types whose dive brakes work them) and the flap
// commands with their sound.

#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/drawing/plane_sounds.h"

namespace PLANES {
namespace {

constexpr int kOpen = 0, kOpening = 2, kLost = 4, kUndecided = 5;  // door states (1 closed, 3 closing)
constexpr std::uint32_t kAbandoned = 0x08;
constexpr std::uint32_t kOnDeckContact = GROUND_FLAG::kOnPlatform;
constexpr float kDeckTearSpeed = 25.0f, kTearSpeed = 19.0f, kStandSpeed = 16.0f;
constexpr float kDiveBrakeStep = 0.01f;
constexpr int kDiveBrakesWorkFlaps = 21, kCanopyCanBeLost = 27;

bool Flying(int state) {
    return state == 1 || state == 2;
}

bool TypeRecordByte(const PLANE& plane, int offset) {
    const std::vector<unsigned char>& bytes = plane.TypeInfo().bytes;
    return offset < static_cast<int>(bytes.size()) && bytes[offset] != 0;
}

}  // namespace

// One step of the door rules; a door torn off is not worked that step.
void PLANE::AutomateDoors() {
    const bool running = IsEngineRunning(0);
    const bool onDeck = (flightState == 0 || flightState == 3) && (groundFlags & kOnDeckContact) != 0;
    const float limit = onDeck ? kDeckTearSpeed : kTearSpeed;
    const bool slowOnGround = !Flying(flightState) && indicatedAirspeed < kStandSpeed;
    const bool bailed = (stateFlags & kAbandoned) != 0;
    const auto work = [&](PLANE_DOOR& door, bool forced, void (PLANE::*open)(int),
                          void (PLANE::*close)(int)) {
        if (door.state == kOpen || door.state == kOpening || door.state == kLost) {
            if (running && !forced)
                (this->*close)(0);
        } else if (forced) {
            (this->*open)(0);
        } else if (running) {
            if (door.state == kUndecided)
                (this->*close)(0);
        } else if (slowOnGround) {
            (this->*open)(0);
        }
    };
    const bool canopyOpen = canopy_.state == kOpen || canopy_.state == kOpening;
    if (TypeRecordByte(*this, kCanopyCanBeLost) && canopyOpen && indicatedAirspeed > limit)
        canopy_.state = kLost;
    else
        work(canopy_, bailed, &PLANE::OpenCanopy, &PLANE::CloseCanopy);
    const bool unloading = cargoDropping != 0;
    const bool cargoOpen = cargoDoor_.state == kOpen || cargoDoor_.state == kOpening;
    if (cargoOpen && !unloading && indicatedAirspeed > limit)
        cargoDoor_.state = kLost;
    else
        work(cargoDoor_, (bailed && crewAlive > 1) || unloading, &PLANE::OpenCargoDoor,
             &PLANE::CloseCargoDoor);
}

void PLANE::StepDiveBrake() {
    const bool flaps = TypeRecordByte(*this, kDiveBrakesWorkFlaps) && flapStageCount > 0;
    if (diveBrakesOut != 0) {
        if (diveBrake_ < 1.0f) {
            diveBrake_ += kDiveBrakeStep;
            if (flaps && flapStage < 1)
                ExtendFlaps();
        }
    } else if (diveBrake_ > kDiveBrakeStep) {
        diveBrake_ -= kDiveBrakeStep;
        if (flaps && flapStage == 1)
            RetractFlaps();
    }
    if (diveBrake_ > 0.9999f)
        diveBrake_ = 1.0f;
    else if (diveBrake_ < 0.0001f)
        diveBrake_ = 0.0f;
}

bool PLANE::ExtendFlaps() {
    if (!LowerFlapsOneStage())
        return false;
    Sounds().RestartMotion(PLANE_SOUND::kFlapMotion, flapMotion != 0);
    return true;
}

bool PLANE::RetractFlaps() {
    if (!RaiseFlapsOneStage())
        return false;
    Sounds().RestartMotion(PLANE_SOUND::kFlapMotion, flapMotion != 0);
    return true;
}

}  // namespace PLANES
