// The plane's doors (canopy, cargo door, bomb bay) with their step-by-step
// motion, and the player's gear command.

#include "planes/core/plane.h"
#include "planes/drawing/plane_sounds.h"

namespace PLANES {
namespace {

constexpr int kOpen = 0, kClosed = 1, kOpening = 2, kClosing = 3, kLost = 4, kUndecided = 5;
constexpr int kCanopyTravel = 50, kCargoDoorTravel = 20, kBombBayTravel = 40;

void OpenDoor(PLANE_DOOR& door, int travel, int immediate) {
    if (door.state == kOpen || door.state == kLost)
        return;
    if (immediate != 0) {
        door.counter = travel, door.state = kOpen;
        return;
    }
    if (door.state == kOpening)
        return;
    // A closing door turns back where it is.
    if (door.state != kClosing)
        door.counter = 0;
    door.state = kOpening;
}

void CloseDoor(PLANE_DOOR& door, int travel, int immediate) {
    if (door.state == kClosed || door.state == kLost)
        return;
    if (immediate != 0) {
        door.counter = 0, door.state = kClosed;
        return;
    }
    if (door.state == kClosing)
        return;
    if (door.state != kOpening)
        door.counter = travel;
    door.state = kClosing;
}

// One step of a door that opens and closes by one a step.
void StepDoor(PLANE_DOOR& door, int travel) {
    if (door.state == kOpening && ++door.counter >= travel)
        door.counter = travel, door.state = kOpen;
    else if (door.state == kClosing && (door.counter <= 0 || --door.counter == 0))
        door.counter = 0, door.state = kClosed;
}

}  // namespace

void PLANE::OpenCanopy(int immediate) {
    OpenDoor(canopy_, kCanopyTravel, immediate);
}

void PLANE::CloseCanopy(int immediate) {
    CloseDoor(canopy_, kCanopyTravel, immediate);
}

void PLANE::OpenCargoDoor(int immediate) {
    OpenDoor(cargoDoor_, kCargoDoorTravel, immediate);
}

void PLANE::CloseCargoDoor(int immediate) {
    // Never shut on cargo being unloaded.
    if (cargoDropping != 0)
        return;
    CloseDoor(cargoDoor_, kCargoDoorTravel, immediate);
}

void PLANE::JamCargoDoor() {
    cargoDoor_.state = kLost;
}

void PLANE::OpenBombBay() {
    PLANE_DOOR& bay = bombBay_;
    if (bay.state == kUndecided)
        bay.state = kOpen;
    else if (bay.state == kClosing)
        bay.state = kOpening;
    else if (bay.state == kClosed)
        bay.counter = 0, bay.state = kOpening;
}

void PLANE::CloseBombBay() {
    PLANE_DOOR& bay = bombBay_;
    if (bay.state == kUndecided) {
        bay.state = kClosed;
    } else if (bay.state == kOpening) {
        if (bay.counter < kBombBayTravel / 2)
            bay.counter = kBombBayTravel / 2;
        bay.state = kClosing;
    } else if (bay.state == kOpen) {
        bay.counter = kBombBayTravel, bay.state = kClosing;
    }
}

void PLANE::StepDoors() {
    // The bay opens by 5 a step and closes by 1: 8 steps open, 40 closed.
    if (bombBay_.state == kOpening) {
        bombBay_.counter += 5;
        if (bombBay_.counter >= kBombBayTravel)
            bombBay_.counter = kBombBayTravel, bombBay_.state = kOpen;
    } else if (bombBay_.state == kClosing) {
        StepDoor(bombBay_, kBombBayTravel);
    }
    if (doorAutomation)
        AutomateDoors();
    StepDoor(canopy_, kCanopyTravel);
    StepDoor(cargoDoor_, kCargoDoorTravel);
    StepDiveBrake();
}

void PLANE::ToggleGear() {
    // Not before the 50th step, never for a crashed plane, and never up on the ground.
    if (stepCount < 50 || flightState >= 3 || (flightState == 0 && gearPosition != 0))
        return;
    if (gearMotion > 0)
        RaiseGear();
    else if (gearMotion < 0)
        LowerGear();
    else if (gearPosition == 0)
        LowerGear();
    else
        RaiseGear();
    // The gear's motor sounds from the start of each move in the air.
    const bool moving = gearLegMotion[0] != 0 || gearLegMotion[1] != 0 || gearLegMotion[2] != 0;
    Sounds().RestartMotion(PLANE_SOUND::kGearMotion, moving && flightState != 0);
}

}  // namespace PLANES
