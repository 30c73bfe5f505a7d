// The plane as a replicated object: the owned plane announces itself and
// sends its state and supplies; a network copy applies its owner's states,
// blends its position between them and is dead-reckoned by steps.

#include "planes/replication/plane_replication.h"

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "flight/elements/element.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_record.h"
#include "planes/replication/plane_network.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"

namespace PLANES {

PLANE_NETWORK::~PLANE_NETWORK() = default;

namespace {

// Null means offline play; each sender below tests for it and sends nothing.
PLANE_NETWORK* Network() {
    return GAME::IsInstalled<PLANE_NETWORK>() ? &GAME::Use<PLANE_NETWORK>() : nullptr;
}

// The argument order matters: up (0,1,0) crossed with forward (0,0,1) gives right (1,0,0), the
// handedness the attitude uses.
VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A vector too short to have a direction is returned as it is, which avoids dividing by zero.
VECTOR3 Normalised(const VECTOR3& v) {
    const float length = std::sqrt(Dot(v, v));
    return length >= 0.00001f ? VECTOR3{v.x / length, v.y / length, v.z / length} : v;
}

VECTOR3 ToVector(const float v[3]) {
    return VECTOR3{v[0], v[1], v[2]};
}

void ToArray(const VECTOR3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// NaN is the one value unequal to itself. The margin above 1 leaves room for the rounding of
// packed unit axes.
bool AxisComponentBad(float value) {
    return !(value == value) || std::fabs(value) > 1.01f;
}

// Gear bits of the state record: 1 down and still, 2 elsewhere and still,
// 4 lowering, 8 raising.
int GearBits(const PLN_PHYS& model) {
    // Motion is tested before position, so a gear just starting up from 1.0 already reports
    // raising. One stopped halfway counts as up.
    if (model.gearMotion > 0)
        return NET_GEAR::kLowering;
    if (model.gearMotion < 0)
        return NET_GEAR::kRaising;
    return model.GetGearPosition() >= 0.95f ? NET_GEAR::kDown : NET_GEAR::kUp;
}

// A state query of an element followed: turned on when set, off when clear
// and on.
void Follow(bool wanted, bool now, PLN_ELEM& element, void (PLN_ELEM::*set)(bool)) {
    // The setter runs only on a change, so repeated states do not start the same fire or leak
    // again.
    if (wanted && !now)
        (element.*set)(true);
    else if (!wanted && now)
        (element.*set)(false);
}

bool IsPlayerPlane(const PLANE& plane) {
    return plane.IsHuman() && !plane.IsRemote();
}

}  // namespace

// The kind also decides the state record's length, in sending and in applying. Owner and copy must
// therefore agree on whether the plane has gunner guns.
int PLANE::NetObjectKind() const {
    return guns_ != nullptr && guns_->GunnerCount() > 0 ? kGunnerPlaneObjectKind : kPlaneObjectKind;
}

// Only the owner announces a plane. False covers a network copy, offline play, stopped sending and
// a session that refused the registration.
bool PLANE::SendCreateMessage() {
    if (IsRemote())
        return false;
    PLANE_CREATE_RECORD record;
    record.kind = NetObjectKind();
    // ReadPlaneCreateRecord rejects camps past the last one, and a negative side would spoil the
    // three-bit field, so -1 is sent as 0.
    record.camp = std::clamp(Side(), 0, kLastCamp);
    record.playerPlane = IsPlayerPlane(*this);
    record.networkCode = GetTypeIndex();
    // Both low bits of the mode must be set; one alone does not count.
    record.realisticLocal = (simMode & 3) == 3;
    record.free = IsFree() != 0;
    record.cargoKind = cargoKind;
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) record.rackWords[g][w] = chosenLoad[g][w];
    std::uint8_t bytes[kPlaneCreateRecordSize] = {};
    WritePlaneCreateRecord(record, bytes);
    // Set before the network is tested, so it records that the announcement was made even when
    // nothing could be sent.
    net_.creationSent = true;
    PLANE_NETWORK* network = Network();
    if (network == nullptr || network->SendingStopped())
        return false;
    return network->RegisterPlane(*this, bytes, kPlaneCreateRecordSize);
}

// Gathers the owner's present condition into one record, packs it and hands it to the network. A
// copy, or a plane with a negative number, sends nothing.
void PLANE::SendNetState(bool urgent, int kind) {
    PLANE_NETWORK* network = Network();
    if (network == nullptr || network->SendingStopped() || Number() < 0 || IsRemote())
        return;
    PLANE_STATE_RECORD r;
    // The scene's order: the flight model's vertical is the scene's third axis.
    r.position[0] = static_cast<float>(worldPosition[0]);
    // Only the position swaps its axes. Forward, up, velocity and rates keep the flight model's
    // order, and TakeNetPose relies on that.
    r.position[1] = static_cast<float>(worldPosition[2]);
    r.position[2] = static_cast<float>(worldPosition[1]);
    ToArray(attitude.forward, r.forward);
    ToArray(attitude.up, r.up);
    ToArray(groundVelocity, r.velocity);
    ToArray(angularVelocity, r.rates);
    r.phase = flightState & 15;
    // The record has four engine slots, so engines past the fourth are left out here and in the
    // loops below.
    for (int i = 0; i < std::min<int>(engineCount, 4); ++i)
        if (IsEngineRunningAt(i))
            r.enginesRunning |= 1 << i;
    r.gear = GearBits(*this);
    // A negative stage must become 0, since masking -1 to four bits would announce stage 15.
    r.flapStage = std::max<int>(GetFlapStage(), 0);
    r.groundContact = groundFlags & kNetGroundContactBits;
    r.serviceRequested = IsPlayerPlane(*this) && serviceRequested_;
    // May be -1, which survives the trip as code 7.
    r.cargoDoor = cargoDoor_.state;
    r.roll = rollInput;
    r.pitch = pitchInput;
    r.yaw = yawInput;
    r.aileronTrim = aileronTrim;
    r.elevatorTrim = elevatorTrim;
    r.rudderTrim = rudderTrim;
    for (int i = 0; i < std::min<int>(engineCount, 4); ++i)
        r.throttleCodes[i] = ThrottleCode(GetEngineSmoothedThrottleAt(i));
    r.lever = lever_;
    r.firstTrigger = guns_ != nullptr && guns_->TriggerHeld(0);
    // The worked gunner position's firing goes with the first trigger.
    if (net_.viewedGunner > 0 && guns_ != nullptr && guns_->HandFiring())
        r.firstTrigger = true;
    r.secondTrigger = guns_ != nullptr && guns_->TriggerHeld(1);
    r.canopy = canopy_.state;
    r.diveBrakes = diveBrakesOut != 0;
    r.gunOwnerMode = gunOwnerMode_ != 0;
    r.inClouds = inClouds_;
    r.stateWord = stateFlags;
    // Rounded to whole numbers, so a health of 0.4 reaches the copies as 0; the record then holds
    // it within 0..127.
    r.health = static_cast<int>(std::nearbyint(pilotHealth));
    r.vitality = static_cast<int>(std::nearbyint(condition));
    r.gunStateMask = guns_ != nullptr ? guns_->GetGunStateMask() : std::uint16_t{0};
    // The worked gunner position and its gun's aim.
    if (net_.viewedGunner > 0 && gunners_ != nullptr && net_.viewedGunner <= gunners_->Count()) {
        // Positions count from 1, with 0 for none, while the guns are indexed from 0, hence the
        // subtraction.
        r.viewedGunner = net_.viewedGunner;
        PackGunDirection(gunners_->Gun(net_.viewedGunner - 1), r.gunDirection);
    }
    r.payloadSummary = GetPayloadSummary();
    r.cargoAmount = GetCargoAmount();
    // Engines use bits 0-3; the tank bits added next begin at 0x10, so the two never collide.
    for (int i = 0; i < std::min<int>(engineCount, 4); ++i)
        if (engines[i] != nullptr && engines[i]->IsBurning())
            r.burning |= 1 << i;
    r.burning |= NetFuelTankBits();
    // Cuts still pending are included, so copies need not wait for the owner to carry them out.
    PackNetCuts(r);
    for (int k = 0; k < 3; ++k) {
        if (racks[k] == nullptr)
            continue;
        // Each state gets one bit per rack, found by shifting its base bit by the rack's index;
        // FollowNetFires repeats the shifts.
        if (racks[k]->IsBurning())
            r.rackFires |= NET_RACK::kBurning << k;
        if (racks[k]->IsLeaking())
            r.rackFires |= NET_RACK::kLeaking << k;
    }
    // Must be the same test as in ApplyNetState, or the receiver would expect another record
    // length.
    const bool gunner = NetObjectKind() == kGunnerPlaneObjectKind;
    std::uint8_t bytes[kGunnerPlaneStateRecordSize] = {};
    WritePlaneState(r, gunner, bytes);
    network->SendPlaneState(*this, bytes, gunner ? kGunnerPlaneStateRecordSize : kPlaneStateRecordSize,
                            urgent, kind);
}

// Applies one owner's state in a fixed order: pose, gear, validation, velocities, controls, guns,
// switches, damage, then stores and cargo. Anything but a network copy, or a record that does not
// parse, is ignored before the plane changes.
void PLANE::ApplyNetState(const std::uint8_t* record, int length) {
    PLANE_STATE_RECORD r;
    if (!IsRemote() || !ReadPlaneState(record, length, NetObjectKind() == kGunnerPlaneObjectKind, r))
        return;
    // Read once at the start because several later steps treat the first state differently; the
    // flag itself is cleared only near the end.
    const bool fresh = net_.fresh;
    TakeNetPose(r);
    if (fresh)
        PlaceNetCopy(r);
    else
        FollowNetGearAndFlaps(r);
    groundFlags = static_cast<std::uint16_t>(r.groundContact);
    onShipDeck = (r.groundContact & kNetOnShipDeck) != 0 ? 1 : 0;
    // Has to precede the velocities, which are projected onto the attitude's axes and would
    // otherwise use the bad ones.
    RejectBadNetPose(r);
    TakeNetVelocities(r);
    TakeNetControls(r);
    TakeNetGunners(r);
    TakeNetSwitches(r, fresh);
    ApplyNetCuts(r, fresh);
    FollowNetFires(r);
    if (fresh)
        SetNetDoors(r);
    // The sections the owner cut come off the copy.
    if (pendingSectionMask != 0)
        CommitDamage(0.0f, 0);
    // From here until ApplySupplies clears the flag, stores missing from the summary are taken off
    // without launching projectiles. The first state is treated likewise, so a newly seen plane
    // does not drop what its owner released long ago.
    if (r.serviceRequested)
        net_.rearm = true;
    // What the owner released since its last state leaves the racks here too.
    ReplayRemoteReleases(r.payloadSummary, !fresh && !net_.rearm);
    // The number's meaning depends on cargoKind: for kind 1, an amount of 12 means 12 paratroopers
    // and a mass of 12 * 20 = 240.
    SetCargoAmount(r.cargoAmount);
    net_.fresh = false;
    if (InWorld())
        UpdateModelMatrix();
}

// The last pose kept for the blend, the record's position and axes taken.
void PLANE::TakeNetPose(const PLANE_STATE_RECORD& r) {
    // Must happen before the overwrite below, as both the blend and the rejection of bad positions
    // start from this place.
    std::copy(worldPosition, worldPosition + 3, net_.previous);
    net_.previousForward = attitude.forward;
    net_.previousSide = attitude.right;
    net_.stateReceived = true;

    // Undoes the swap in SendNetState: the record's third value is the height, which the flight
    // model keeps second.
    worldPosition[0] = r.position[0];
    worldPosition[1] = r.position[2];
    worldPosition[2] = r.position[1];
    attitude.forward = ToVector(r.forward);
    attitude.up = ToVector(r.up);
    // The side axis is not sent; it is rebuilt from the other two and normalised because unpacked
    // axes are only approximately perpendicular.
    attitude.right = Normalised(Cross(attitude.up, attitude.forward));
    net_.receivedForward = attitude.forward;
    // Four bits travel, but only three are taken, so the state stays within 0..7.
    flightState = r.phase & 7;
}

// A copy's first state: placed first (the placement sets its own gear and
// doors, which the record's then replace), the gear and flaps set at once.
void PLANE::PlaceNetCopy(const PLANE_STATE_RECORD& r) {
    // The record can carry stages up to 15; this plane may have fewer.
    const int stage = std::min(r.flapStage, static_cast<int>(flapStageCount));
    // TakeNetPose stored the place from before the first state. Replacing it with the received one
    // makes both ends of the blend equal, so the copy does not slide in from elsewhere.
    std::copy(worldPosition, worldPosition + 3, net_.previous);
    if (!InWorld()) {
        // Placement wants the scene's order. The record's position already has it, but the heading
        // is in the model's order, so its second and third parts are exchanged.
        const VECTOR3 place{r.position[0], r.position[1], r.position[2]};
        const VECTOR3 heading{r.forward[0], r.forward[2], r.forward[1]};
        // Placement may settle the plane differently, so the received position, attitude and
        // flight state are kept and put back after it.
        const double kept[3] = {worldPosition[0], worldPosition[1], worldPosition[2]};
        const FLIGHT::ATTITUDE keptAttitude = attitude;
        PlaceForStart(flightState == 0, &place, &heading);
        std::copy(kept, kept + 3, worldPosition);
        attitude.forward = keptAttitude.forward;
        attitude.up = keptAttitude.up;
        attitude.right = keptAttitude.right;
        flightState = r.phase & 7;
    }
    // A gear still moving jumps to the end of its travel: lowering counts as down, raising as up.
    if ((r.gear & (NET_GEAR::kDown | NET_GEAR::kLowering)) != 0)
        SetGearDown();
    else
        SetGearUp();
    if (stage != GetFlapStage())
        SetFlapStage(stage);
}

// A copy's later states: the gear moves as the owner's does, the flaps
// stage by stage.
void PLANE::FollowNetGearAndFlaps(const PLANE_STATE_RECORD& r) {
    const float gear = GetGearPosition();
    // GearBits sends exactly one of the four bits, so the order of these tests matters only for a
    // malformed record.
    if ((r.gear & NET_GEAR::kDown) != 0) {
        // The owner's gear is already still. A copy that is lowering may finish its travel; one
        // that is not moving down is set at once.
        if (gear <= 0.99999f && gearMotion < 1)
            SetGearDown();
    } else if ((r.gear & NET_GEAR::kLowering) != 0) {
        if (gear != 1.0f && gearMotion < 1)
            LowerGear();
    } else if ((r.gear & NET_GEAR::kUp) != 0) {
        // Unlike the down case, a copy already raising is left to finish.
        if (gear >= 0.000001f && gearMotion >= 0)
            SetGearUp();
    } else if ((r.gear & NET_GEAR::kRaising) != 0) {
        if (gear >= 0.000001f && gearMotion >= 0)
            RaiseGear();
    }
    const int stage = std::min(r.flapStage, static_cast<int>(flapStageCount));
    const int current = std::max<int>(GetFlapStage(), 0);
    // One of the two loops does nothing: going from stage 1 to 3 lowers twice, from 3 to 1 raises
    // twice.
    for (int i = current; i < stage; ++i) LowerFlapsOneStage();
    for (int i = stage; i < current; ++i) RaiseFlapsOneStage();
}

// Axes out of their range become the level default; a position below the
// ground, above the ceiling or too far from the last one keeps the last.
void PLANE::RejectBadNetPose(const PLANE_STATE_RECORD& r) {
    const float axes[6] = {r.forward[0], r.forward[1], r.forward[2], r.up[0], r.up[1], r.up[2]};
    // One bad component discards the whole attitude, since a partly replaced set of axes would no
    // longer be perpendicular.
    if (std::any_of(axes, axes + 6, AxisComponentBad)) {
        attitude.forward = VECTOR3{0.0f, 0.0f, 1.0f};
        attitude.up = VECTOR3{0.0f, 1.0f, 0.0f};
        attitude.right = VECTOR3{1.0f, 0.0f, 0.0f};
        net_.receivedForward = attitude.forward;
    }
    const double* before = net_.previous;
    // An all-zero last position means none is known yet, and the distance test is skipped;
    // otherwise a first position far from the origin would be refused.
    const bool previousSet =
        std::fabs(before[0]) >= 0.00001 || std::fabs(before[1]) >= 0.00001 || std::fabs(before[2]) >= 0.00001;
    const double dx = worldPosition[0] - before[0], dy = worldPosition[1] - before[1],
                 dz = worldPosition[2] - before[2];
    // Squares are compared to avoid a root. A move of 6000 by 9000 gives 117 million, above the
    // 100 million allowed, so the last position stays.
    if (worldPosition[1] < -5.0 || worldPosition[1] > 15000.0 ||
        (previousSet && dx * dx + dy * dy + dz * dz > 10000.0 * 10000.0))
        std::copy(before, before + 3, worldPosition);
}

// The ground velocity, the air and body velocities with the wind, the rates.
void PLANE::TakeNetVelocities(const PLANE_STATE_RECORD& r) {
    groundVelocity = ToVector(r.velocity);
    airVelocity = groundVelocity;
    if (wind != 0) {
        // In flight states 1 and 2 the wind is taken off the ground velocity: 100 over ground with
        // a wind of 10 the same way leaves 90. In other states it is added.
        const bool flying = flightState == 1 || flightState == 2;
        const float sign = flying ? -1.0f : 1.0f;
        airVelocity = VECTOR3{airVelocity.x + sign * windVelocity.x, airVelocity.y + sign * windVelocity.y,
                              airVelocity.z + sign * windVelocity.z};
    }
    // Each dot product is the speed along one axis, which holds only while the axes have unit
    // length.
    bodyVelocity = VECTOR3{Dot(airVelocity, attitude.right), Dot(airVelocity, attitude.up),
                           Dot(airVelocity, attitude.forward)};
    angularVelocity = ToVector(r.rates);
}

// The engines started and stopped, the stick, pedals, trims, throttles and lever.
void PLANE::TakeNetControls(const PLANE_STATE_RECORD& r) {
    for (int i = 0; i < std::min<int>(engineCount, 4); ++i) {
        const bool on = ((r.enginesRunning >> i) & 1) != 0;
        // Compared with the present state first, so a running engine is not started again by each
        // record.
        if (IsEngineRunningAt(i) && !on)
            StopEngineAt(i);
        else if (!IsEngineRunningAt(i) && on)
            StartEngineAt(i);
    }
    rollInput = r.roll;
    pitchInput = r.pitch;
    yawInput = r.yaw;
    PushRollSample(r.roll);
    PushPitchSample(r.pitch);
    PushYawSample(r.yaw);
    PushSampleTime();
    SetAileronTrim(r.aileronTrim);
    SetElevatorTrim(r.elevatorTrim);
    SetRudderTrim(r.rudderTrim);
    for (int i = 0; i < std::min<int>(engineCount, 4); ++i) {
        const int code = r.throttleCodes[i];
        // Codes are compared, not floats: a difference smaller than one step would not show in the
        // record and must not reset the engine.
        if (code == ThrottleCode(GetEngineSmoothedThrottleAt(i)))
            continue;
        // Codes up to 1023 are a plain share, 512 giving about 0.5. Higher ones stand for a
        // throttle above 1, which has its own setter.
        if (code < 1024)
            SetEngineThrottleAt(static_cast<float>(code) / 1023.0f, i);
        else
            SetEngineFullThrottleAt(i);
    }
    lever_ = r.lever;
}

// The worked gunner position, its aim and fire, and the triggers.
void PLANE::TakeNetGunners(const PLANE_STATE_RECORD& r) {
    // A gunner index past the plane's gunner guns counts as none.
    const int gunners = guns_ != nullptr ? guns_->GunnerCount() : 0;
    const int viewed = r.viewedGunner <= gunners ? r.viewedGunner : 0;
    // The position being left must cease fire before its index is overwritten, or its gun would go
    // on firing with nobody working it.
    if (viewed != net_.viewedGunner && net_.viewedGunner > 0 && gunners_ != nullptr &&
        net_.viewedGunner <= gunners_->Count())
        gunners_->Gun(net_.viewedGunner - 1).StopFire();
    net_.viewedGunner = viewed;
    // The worked position's gun takes the owner's aim and fires by the
    // first trigger's bit.
    if (net_.viewedGunner > 0 && gunners_ != nullptr && net_.viewedGunner <= gunners_->Count()) {
        UnpackGunDirection(r.gunDirection, gunners_->Gun(net_.viewedGunner - 1));
        // Group 3 is the hand-fired gun. Press and release follow only a change of the bit, so a
        // held trigger is not pressed anew with each state.
        if (guns_ != nullptr && r.firstTrigger && !guns_->HandFiring())
            guns_->PressTrigger(3, net_.viewedGunner - 1);
        else if (guns_ != nullptr && !r.firstTrigger && guns_->HandFiring())
            guns_->ReleaseTrigger(3);
    }
    if (guns_ != nullptr) {
        const bool triggers[2] = {r.firstTrigger, r.secondTrigger};
        // While a gunner position is worked the first trigger is the gunner's.
        for (int group = net_.viewedGunner != 0 ? 1 : 0; group < 2; ++group) {
            if (triggers[group] && !guns_->TriggerHeld(group))
                guns_->PressTrigger(group, -1);
            else if (!triggers[group] && guns_->TriggerHeld(group))
                guns_->ReleaseTrigger(group);
        }
        guns_->ApplyGunStateMask(r.gunStateMask);
    }
}

// Canopy and cargo door (after the first state), dive brakes, clouds, the
// gun owner's mode, the state word, health and vitality.
void PLANE::TakeNetSwitches(const PLANE_STATE_RECORD& r, bool fresh) {
    // The first state leaves canopy and door to SetNetDoors, which moves them by their own
    // methods; writing the state here beforehand would get in its way.
    if (!fresh)
        canopy_.state = r.canopy;
    if (r.cargoDoor >= 0 && !fresh)
        cargoDoor_.state = r.cargoDoor;
    if (r.diveBrakes)
        ExtendDiveBrakes();
    else
        RetractDiveBrakes();
    inClouds_ = r.inClouds;
    if (Owner() != nullptr)
        inCloudsCopy_ = r.inClouds;
    SetGunOwnerMode(r.gunOwnerMode ? 1 : 0);
    // Bits are only added, and only those in the mask: one the owner later clears stays set on the
    // copy.
    stateFlags |= r.stateWord & kNetStateWordTaken;
    pilotHealth = static_cast<float>(r.health);
    condition = static_cast<float>(std::max(r.vitality, 0));
}

// The engines', tanks' and racks' fires and leaks follow the owner's.
void PLANE::FollowNetFires(const PLANE_STATE_RECORD& r) {
    for (int i = 0; i < std::min<int>(engineCount, 4); ++i)
        if (engines[i] != nullptr)
            Follow(((r.burning >> i) & 1) != 0, engines[i]->IsBurning(), *engines[i], &PLN_ELEM::SetBurning);
    // Tank bits begin at 0x10, so the engine bits in the same number are ignored there.
    ApplyNetFuelTankBits(r.burning);
    for (int k = 0; k < 3; ++k) {
        if (racks[k] == nullptr)
            continue;
        Follow((r.rackFires & (NET_RACK::kBurning << k)) != 0, racks[k]->IsBurning(), *racks[k],
               &PLN_ELEM::SetBurning);
        Follow((r.rackFires & (NET_RACK::kLeaking << k)) != 0, racks[k]->IsLeaking(), *racks[k],
               &PLN_ELEM::SetLeaking);
    }
}

// A copy's first state opens or closes its canopy and cargo door at once.
void PLANE::SetNetDoors(const PLANE_STATE_RECORD& r) {
    // State 1 is closed and 0 open. Other values, such as a door of -1, leave the copy's own
    // setting alone.
    if (r.canopy == 1)
        CloseCanopy(1);
    else if (r.canopy == 0)
        OpenCanopy(1);
    if (r.cargoDoor == 1)
        CloseCargoDoor(1);
    else if (r.cargoDoor == 0)
        OpenCargoDoor(1);
}

// Sends what the state record lacks: fuel by group, ammunition mass and the rack words. The
// conditions for sending are those of SendNetState.
void PLANE::SendSupplies() {
    PLANE_NETWORK* network = Network();
    if (network == nullptr || network->SendingStopped() || Number() < 0 || IsRemote())
        return;
    PLANE_SUPPLIES s;
    s.objectNumber = Number();
    // The model keeps its groups in the order first, second, fourth, third.
    s.fuelGroups[0] = fuelGroupContent[0];
    s.fuelGroups[1] = fuelGroupContent[1];
    // WriteSupplies swaps the last two groups again, so the bytes end up in the model's own order.
    s.fuelGroups[2] = fuelGroupContent[3];
    s.fuelGroups[3] = fuelGroupContent[2];
    s.ammunitionMass = guns.ammoMass;
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) s.rackWords[g][w] = carriedLoad[g][w];
    s.cargoAmount = GetCargoAmount();
    std::uint8_t bytes[kSuppliesMessageSize] = {};
    WriteSupplies(s, bytes);
    network->SendMessage(bytes, kSuppliesMessageSize);
}

// Brings a copy to its owner's supplies after a re-arm: repaired, racks mounted anew, then
// ammunition, fuel and cargo set.
void PLANE::ApplySupplies(const std::uint8_t* message, int length) {
    PLANE_SUPPLIES s;
    if (!IsRemote() || !ReadSupplies(message, length, s))
        return;
    // Comes first so that the amounts set below are the last word on the plane's contents.
    Repair(0);
    // The owner's racks mounted under its words; the copy's own request stays.
    std::uint32_t requested[3][2];
    std::copy(&chosenLoad[0][0], &chosenLoad[0][0] + 6, &requested[0][0]);
    // ApplyLoadout takes no arguments, so the owner's words are put in chosenLoad for the length
    // of the call and the saved request is restored after it.
    std::copy(&s.rackWords[0][0], &s.rackWords[0][0] + 6, &chosenLoad[0][0]);
    ApplyLoadout();
    std::copy(&requested[0][0], &requested[0][0] + 6, &chosenLoad[0][0]);
    // Ammunition is set again only when the present or the starting mass is off by more than 0.5,
    // far above the 0.02 step of the message, so rounding alone does not trigger it.
    if (std::fabs(guns.ammoMass - s.ammunitionMass) > 0.5f ||
        std::fabs(StartAmmunitionMass() - s.ammunitionMass) > 0.5f)
        SetAmmunition(s.ammunitionMass, 0);
    fuelGroupContent[0] = s.fuelGroups[0];
    fuelGroupContent[1] = s.fuelGroups[1];
    fuelGroupContent[3] = s.fuelGroups[2];
    fuelGroupContent[2] = s.fuelGroups[3];
    // The total is kept apart from the groups and must be summed again whenever they are replaced.
    totalFuel = s.fuelGroups[0] + s.fuelGroups[1] + s.fuelGroups[2] + s.fuelGroups[3];
    SetCargoAmount(s.cargoAmount);
    // Ends the silent period begun by a service request: later releases launch projectiles again.
    net_.rearm = false;
}

void PLANE::SmoothNetPosition() {
    if (!IsRemote())
        return;
    // Held within 0.000001..1, so the result stays between the two positions and never rests
    // wholly on the old one.
    const double f = std::clamp(static_cast<double>(BlendFactor()), 0.000001, 1.0);
    const double dx = worldPosition[0] - net_.previous[0], dy = worldPosition[1] - net_.previous[1],
                 dz = worldPosition[2] - net_.previous[2];
    // A jump beyond 2000 is shown at once, and the old end of the blend is moved up so that the
    // next call does not see the jump again.
    if (dx * dx + dy * dy + dz * dz > 2000.0 * 2000.0) {
        std::copy(worldPosition, worldPosition + 3, net_.previous);
    } else {
        // With the last position at 100, the current one at 110 and a factor of 0.25, the result
        // is 102.5.
        for (int i = 0; i < 3; ++i) worldPosition[i] = f * worldPosition[i] + (1.0 - f) * net_.previous[i];
    }
    const float speed = std::sqrt(Dot(groundVelocity, groundVelocity));
    // Besides limiting the turn to state 0, the speed test keeps the divisions below away from
    // zero.
    if (flightState != 0 || speed <= 0.5f)
        return;
    // Rolling on the ground the heading follows the velocity.
    VECTOR3 forward = attitude.forward;
    // Each call keeps 0.8 of the old heading and adds 0.1 of the direction of travel, with a trace
    // of the received one. A plane facing along z but moving along x turns about 7 degrees in one
    // call. The vertical part is left out of the mix.
    forward.x =
        (0.1f / speed) * groundVelocity.x + net_.receivedForward.x * 0.00009765625f + forward.x * 0.8f;
    forward.z =
        (0.1f / speed) * groundVelocity.z + net_.receivedForward.z * 0.00009765625f + forward.z * 0.8f;
    forward = Normalised(forward);
    const VECTOR3 side = Normalised(VECTOR3{forward.z, attitude.right.y, -forward.x});
    attitude.forward = forward;
    attitude.right = side;
    attitude.up = Cross(side, forward);
}

void PLANE::AdvanceNetSteps(int n) {
    Extrapolate(n);
}

void PLANE::RefreshNetSurface() {
    UpdateSurfaceState();
}

// Moves the copy's step counters by n, which may be negative, and returns the total; zero only
// asks for it.
int PLANE::CountNetSteps(int n) {
    if (n == 0)
        return static_cast<int>(stepCount);
    auto add = [n](std::uint32_t& counter) {
        // The sum is made in 64 bits so that going back past the start stops at 0: 5 steps and -8
        // give 0, where unsigned arithmetic would wrap to a huge count.
        const std::int64_t value = static_cast<std::int64_t>(counter) + n;
        counter = value <= 0 ? 0u : static_cast<std::uint32_t>(value);
    };
    add(stepCount);
    // The choice yields the counter itself, not a copy, so the reference updates the right member.
    add(flightState == 1 || flightState == 2 ? airSteps : groundSteps);
    // Derived from the whole count each time, so rounding errors do not build up and steps taken
    // back shorten it too.
    flightTime = static_cast<float>(stepCount) * stepLength;
    return static_cast<int>(stepCount);
}

// Classes from 1 up count as near out to 5000, class 0 to 3000, the limit itself included. The
// answer is both stored and returned.
int PLANE::UpdateNetRangeFlag(float viewDistance) {
    const float limit = planeClass >= 1 ? 5000.0f : 3000.0f;
    net_.nearCamera = viewDistance <= limit;
    return net_.nearCamera ? 1 : 0;
}

}  // namespace PLANES
