// A plane's fixed step: its picture of the ground under it, the flight
// model's step, the model's matrix, the airfield service of a plane
// standing still, and the end of its flight.

#include <algorithm>
#include <cmath>

#include "ai/framework/pilot_triggers.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "flight/ground/mounting_element.h"
#include "mission/network/object_losses.h"
#include "planes/core/plane.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/core/table_message.h"
#include "planes/crew/plane_pilot.h"
#include "planes/crew/wreck_ring.h"
#include "planes/damage/plane_parts.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_air_targets.h"
#include "planes/weapons/plane_gunners.h"
#include "platform/system/fetch_trickle.h"
#include "scene/objects/scene_object.h"
#include "world/engine_effects.h"
#include "world/objects/smoke_sources.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"

namespace PLANES {

using TERRAIN_WORLD::AIRFIELD;

namespace {

constexpr int kGroundCgHeight = 476;  // the data's centre-of-gravity height on the ground
constexpr float kStandingSpeed = 0.2f;
constexpr int kExplosionEffect = 18;
constexpr int kSplashEffect = 13;
constexpr int kBigSplashEffect = 14;
constexpr int kNewAirfieldText = 973;

bool IsWater(int surface) {
    return surface == 1 || surface == 6;
}

// The world's (x, y, z up) of a flight vector (x, up, forward).
VECTOR3 World(const VECTOR3& v) {
    return VECTOR3{v.x, v.z, v.y};
}

// A plane's memory lies far from the last one's. While one plane steps,
// what the planes after it read is fetched into the cache a few lines at a
// time between the pieces of its work (the flight model's element walks
// fetch from the same queue): the next plane's tree, guns, gunners and model
// object, the fields of the plane three places on, and the arena record of
// the plane two places on, which the next step's queue reads. Only a hint: a
// list changed under the step just fetches the wrong plane or nothing.
std::size_t g_steppedSlot = 0;
constexpr int kLinesAtPhase = 20;

// Part 0 at the step's start finds the plane's place in the list and fills
// the queue; every part fetches a few lines of it.
void FetchAhead(const PLANE& plane, int part) {
    const std::vector<PLANE*>& list = InWorldList();
    if (list.size() < PLANE::kFetchAheadFrom)
        return;
    std::size_t slot = g_steppedSlot + (part == 0 ? 1 : 0);
    if (slot >= list.size() || list[slot] != &plane) {
        if (part != 0)
            return;
        slot = static_cast<std::size_t>(std::find(list.begin(), list.end(), &plane) - list.begin());
    }
    g_steppedSlot = slot;
    platform::FETCH_TRICKLE& trickle = platform::GameFetchTrickle();
    if (part == 0) {
        trickle.Start();
        if (slot + 1 < list.size()) {
            const PLANE& next = *list[slot + 1];
            next.QueueElementFetch(trickle);
            if (next.Model() != nullptr)
                trickle.Add(next.Model(), sizeof(OBJECT));
        }
        if (slot + 3 < list.size())
            trickle.Add(list[slot + 3], sizeof(PLANE));
    }
    if (slot + 2 < list.size() && (part == 0 || part == 2))
        list[slot + 2]->PrefetchElementRecord(part / 2);
    trickle.Fetch(kLinesAtPhase);
}

}  // namespace

void PLANE::MeasureSurface(bool withNormal) {
    PLANE_WORLD& world = PlaneWorld();
    const float x = static_cast<float>(worldPosition[0]);
    const float y = static_cast<float>(worldPosition[2]);
    if (withNormal) {
        VECTOR3 normal{0.0f, 0.0f, 1.0f};
        groundZ_ = world.GroundHeightAndNormal(x, y, normal);
        SetGroundNormal(normal);
    } else {
        groundZ_ = world.GroundHeight(x, y);
    }
    const float height = static_cast<float>(worldPosition[1]);
    heightAbove_ = height - groundZ_;
    below100_ = heightAbove_ < 100.0f;
    heightAboveStart_ = height - startHeight_;
    surfaceType_ = world.SurfaceType(x, y);
}

bool PLANE::StepFlightModel() {
    FetchAhead(*this, 1);
    groundHeight = groundZ_;
    const float floor = groundZ_ + (onShipDeck != 0 ? deckHeight : 0.0f);
    heightAboveGround = static_cast<float>(worldPosition[1]) - floor;
    if (Mounting() != nullptr)
        Mounting()->UpdateGroundFrame();
    return IsRemote() ? PLN_PHYS::StepReplica() : PLN_PHYS::Step();
}

int PLANE::UpdateSurfaceState() {
    PLANE_WORLD& world = PlaneWorld();
    const std::uint32_t now = world.GameTime();
    if (!IsRemote()) {
        if ((stepCount & 1) != 0) {
            MeasureSurface(flightState == 0 || heightAbove_ <= 25.0f);
            if (now >= nextCloudCheck_) {
                inClouds_ = inCloudsCopy_ = world.InClouds(GetPosition());
                nextCloudCheck_ = now + 1000;
            }
        }
    } else if (now >= nextSurfaceCheck_) {
        MeasureSurface(flightState == 0 || heightAbove_ <= 25.0f);
        inCloudsCopy_ = world.InClouds(GetPosition());
        nextSurfaceCheck_ = now + 2000;
    }
    if (!inWorld_)
        return 0;
    UpdateDeckContact();
    shootingBanned = TournamentHoldsFire(now) ? 1 : 0;
    const bool stepped = StepFlightModel();
    UpdateModelMatrix();
    UpdateWind(stepped);
    return stepped ? 1 : 0;
}

// A tournament's guns stay silent until its start and shoot delays are over.
bool PLANE::TournamentHoldsFire(std::uint32_t now) const {
    std::uint32_t start = 0;
    const bool known = PlaneWorld().TournamentStart(start);
    return MISSION_LOOP::TournamentShootDelayRuns(CurrentGameDef(), known, start, now);
}

// The wind at the plane, fading out near the ground; none while rolling.
void PLANE::UpdateWind(bool stepped) {
    if (!stepped || !((heightAbove_ < 1000.0f && (stepCount & 1) != 0) || stepCount % 4 == 0))
        return;
    if (flightState == 0) {
        windVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
        return;
    }
    const VECTOR3 air = PlaneWorld().WindAt(GetPosition());
    const float factor = WindExposure(flightState, heightAbove_, realisticModel != 0, wind != 0);
    windVelocity = VECTOR3{air.x * factor, air.z * factor, air.y * factor};
}

float PLANE::WindExposure(int flightState, float heightAbove, bool realistic, bool windSwitch) {
    if (flightState == 0)
        return 0.0f;
    if (flightState == 1 || flightState == 2) {
        const float c = realistic ? 0.05f : (windSwitch ? 0.075f : 0.095f);
        return heightAbove < 10.0f ? 1.0f - (10.0f - heightAbove) * c : 1.0f;
    }
    return realistic ? 0.5f : (windSwitch ? 0.25f : 0.05f);
}

// A remote copy about to touch the ground is held twice its margin above it,
// levelled and with enough throttle to fly on.
void PLANE::StepRemoteLow() {
    heightAbove_ = static_cast<float>(worldPosition[1]) - groundZ_;
    if (heightAbove_ >= 2.0f * lowHeightMargin_)
        return;
    PLANE_WORLD& world = PlaneWorld();
    const std::uint32_t now = world.GameTime();
    if (nextSurfaceCheck_ <= now + 750) {
        MeasureSurface(false);
        nextSurfaceCheck_ = now + 2000;
    }
    if (heightAbove_ >= 2.0f * lowHeightMargin_)
        return;
    if (throttleCommand < 0.8f)
        SetThrottle(0.8f, 0);
    AutoPitch();
    AutoRoll(0.0f);
    AutoRudder();
    worldPosition[1] = groundZ_ + 2.0f * lowHeightMargin_;
    heightAbove_ = 2.0f * lowHeightMargin_;
}

// Airfields the world no longer has (a sunk ship's deck) are forgotten.
void PLANE::ForgetLostAirfields() {
    if (airfield_ != nullptr && !AirfieldExists(airfield_)) {
        airfield_ = nullptr;
        spot_ = -1;
    }
    if (nearDeck_ != nullptr && !AirfieldExists(nearDeck_)) {
        LeaveDeckList();
        nearDeck_ = nullptr;
        onDeck_ = false;
    }
}

bool PLANE::Step() {
    FetchAhead(*this, 0);
    ForgetLostAirfields();
    if (stepCount < 5 && onDeck_ && (flightState == 0 || flightState == 3)) {
        SetThrottle(0.1f, 0);
        lever_ = 1.0f;
    }
    if (IsRemote()) {
        StepRemoteLow();
        if (networkSteps_ < 1)
            return true;
        --networkSteps_;
    }
    const bool wasFlying = flightState == 1 || flightState == 2;
    bool stepped = UpdateSurfaceState() != 0;
    // A network copy's controls move smoothly between the received states;
    // a plane flown here is left as its pilot holds it.
    if (stepped)
        SmoothReplicatedInputs();
    FetchAhead(*this, 2);
    if (stepped)
        UpdateDeckList(wasFlying);
    if (stepped)
        UpdateFlightStateAfterStep(stepped);
    if (stepped)
        StepGuns();
    FetchAhead(*this, 3);
    if (stepped)
        StepStores();
    if (stepped) {
        if (flightState == 0 && groundSpeed <= kStandingSpeed && (stateFlags & 0x14) == 0 &&
            AllEnginesStopped()) {
            RunAirfieldService();
        } else {
            stoppedSteps_ = 0;
            repairMessageSent_ = parkedOnDeck_ = false;
            serviceFactor_ = 1.0f;
            if (heightAbove_ > 3.0f && !onDeck_) {
                PLANE_WORLD& world = PlaneWorld();
                if (world.Online() && !IsRemote() && Number() >= 0 && airfield_ != nullptr &&
                    airfield_->kind == 4 && carrierState_ != -1) {
                    world.SendPlaneStart(Number(), airfield_->id, 1);
                    carrierState_ = -1;
                }
                reselectAirfield_ = recordStartHeight_ = true;
            }
        }
    }
    if (stepped) {
        StepDoors();
        DropStep();
    }
    SetHidden(false);
    return stepped && (!IsRemote() || heightAbove_ > 0.0f);
}

// The fixed guns fire only while a trigger holds them; otherwise the
// fired-gun and gun-sound marks are cleared. The gunners act every step.
void PLANE::StepGuns() {
    FollowPilotTriggers();
    if (guns_->AnyFiring() || guns_->HandFiring())
        guns_->FireStep();
    else
        guns_->firedGunMask = guns_->gunSoundBits = 0;
    // The computer gunners add their guns' marks of this step.
    if (gunners_->HasGuns() && !IsRemote())
        gunners_->Step(PlaneWorld().GameTime());
}

// A computer-flown plane's triggers follow what its pilot holds.
void PLANE::FollowPilotTriggers() {
    if (IsFree() == 0 || !GAME::IsInstalled<AI::PILOT_TRIGGERS>())
        return;
    const int held = GAME::Use<AI::PILOT_TRIGGERS>().HeldTriggers(*this);
    if (held == pilotTriggers_)
        return;
    if (pilotTriggers_ != AI::PILOT_TRIGGERS::kNone)
        guns_->ReleaseTrigger(pilotTriggers_);
    if (held >= AI::PILOT_TRIGGERS::kFirst && held <= AI::PILOT_TRIGGERS::kBoth)
        guns_->PressTrigger(held, 0);
    pilotTriggers_ = held >= AI::PILOT_TRIGGERS::kFirst && held <= AI::PILOT_TRIGGERS::kBoth
                         ? held
                         : AI::PILOT_TRIGGERS::kNone;
}

// After the step: a plane rolling or standing on unsuitable ground stops
// (state 3), one without any surface under it is a wreck (state 4).
void PLANE::UpdateFlightStateAfterStep(bool& stepped) {
    if (flightState != 0) {
        groundFlags &= static_cast<std::uint16_t>(~(GROUND_FLAG::kSkidding | GROUND_FLAG::kLiftOffSeen));
        return;
    }
    const float clearance = typeInfo_->physData.Float(kGroundCgHeight);
    if ((onDeck_ && IsWater(surfaceType_)) || heightAbove_ >= clearance + 0.5f ||
        (surfaceType_ >= 2 && surfaceType_ <= 4))
        return;
    if (surfaceType_ >= 1 && surfaceType_ <= 6) {
        flightState = 3;
        return;
    }
    SettleWreck();
    flightState = 4;
    stepped = false;
}

void PLANE::RunAirfieldService() {
    PLANE_WORLD& world = PlaneWorld();
    if (onDeck_ && groundSpeed < 0.00001f)
        parkedOnDeck_ = true;
    if (world.TerritoryOn()) {
        if (surfaceType_ != 4 && !onDeck_)
            return;
        const AIRFIELD* nearest = TERRAIN_WORLD::FindNearestAirfield(GetPosition(), kAllAirfields, -1);
        if (nearest == nullptr || world.AreSidesHostile(nearest->camp, Side()))
            return;
    }
    if (reselectAirfield_ && !spotRequested_)
        ReselectAirfield();
    ServiceDamaged();
    if (recordStartHeight_) {
        startHeight_ = airfield_ != nullptr ? airfield_->origin.z : 0.0f;
        recordStartHeight_ = false;
    }
}

// Landed away from its airfield, a plane takes the nearest one instead.
void PLANE::ReselectAirfield() {
    reselectAirfield_ = false;
    if (IsRemote() || airfield_ == nullptr)
        return;
    PLANE_WORLD& world = PlaneWorld();
    const int mask =
        typeInfo_->bytes.size() > 24 && typeInfo_->bytes[24] != 0 ? kAllAirfields : kLandAirfields;
    AIRFIELD* nearest =
        TERRAIN_WORLD::FindNearestAirfield(GetPosition(), mask, world.TerritoryOn() ? Side() : -1);
    if (nearest == nullptr || nearest == airfield_)
        return;
    if (!world.Online()) {
        ReleaseSpot();
        SelectAirfield(nearest->id, -1, mask);
    } else if (human_) {
        // The home airfield changes with the server's answer.
        world.RequestHomeAirfield(*this, nearest->id, spot_);
        spotRequested_ = true;
    } else {
        ReleaseSpot();
        SelectAirfield(nearest->id, -1, mask);
    }
    // The player hears of his new home airfield.
    if (human_)
        ShowTableMessage(kNewAirfieldText, {world.ClockText().c_str()});
}

// A damaged plane standing with its engines off is repaired after the
// game definition's repair time; the player's asks its airfield first.
void PLANE::ServiceDamaged() {
    if (serviceRequested_ || spotRequested_ || !IsDamaged())
        return;
    PLANE_WORLD& world = PlaneWorld();
    const GAME_DEF* definition = CurrentGameDef();
    const int repairTime = definition != nullptr ? definition->repairTime : 0;
    const bool deck = airfield_ != nullptr && airfield_->kind == 4;
    if (human_ && world.Online() && stoppedSteps_ == 0 && Number() >= 0 && airfield_ != nullptr && !deck &&
        repairTime > 0 && !repairMessageSent_) {
        world.SendRepairNotice(airfield_->scene != nullptr ? airfield_->scene->index : -1);
        repairMessageSent_ = true;
    }
    ++stoppedSteps_;
    const float steps = static_cast<float>(repairTime) * 1000.0f / 20.0f;
    if (human_) {
        if (static_cast<float>(stoppedSteps_) > serviceFactor_ * steps &&
            (!world.Online() || Number() >= 0) && (!deck || airfield_ == nearDeck_)) {
            if (world.RequestAirfieldService(*this))
                serviceRequested_ = true;
            else
                Repair(1);
        }
        return;
    }
    if (static_cast<float>(stoppedSteps_) > steps && !IsRemote())
        Repair(1);
}

void PLANE::OnStepEnded() {
    if (IsRemote())
        return;
    PLANE_WORLD& world = PlaneWorld();
    if (flightState <= 2) {
        if (!human_) {
            world.ReportDestroyed(*this, 6);
            Explode();
        }
        return;
    }
    if (human_)
        return;
    world.ReportDestroyed(*this, flightState == 3 ? 2 : 1);
    if (IsWater(surfaceType_)) {
        Ditch();
    } else if (flightState == 3) {
        CreatePlaneWreck(*this, true);
        finished_ = true;
    } else {
        Crash();
    }
}

void PLANE::Explode() {
    OXLIN_INTERFACE::StartEffectWithParameter(GetPosition(), 3, kExplosionEffect);
    // The pieces fly apart (a repair before the next flight loads the model afresh).
    BreakUp(0.0f, 0);
    finished_ = true;
}

void PLANE::Crash() {
    CreatePlaneWreck(*this, false);
    finished_ = true;
}

// Sunk to the water line, with a big or a small splash.
void PLANE::Ditch() {
    const VECTOR3 at = GetPosition();
    const VECTOR3 sunk{at.x, at.y, groundZ_ - Size()};
    SetPosition(sunk);
    OXLIN_INTERFACE::StartEffectWithParameter(sunk, flightState == 3 ? 8 : 45,
                                              mass > 15000.0f ? kBigSplashEffect : kSplashEffect);
    finished_ = true;
}

// The plane lies down where it is: the flight model puts it at rest in its
// wreck pose on the ground under it, the guns fall silent, the canopy opens,
// the cargo door jams, and the flight's end reaches the sounds and effects.
void PLANE::SettleWreck() {
    const int previous = flightState;
    MeasureSurface(true);
    groundHeight = groundZ_;
    SettleAtRest();
    if (GAME::IsInstalled<PLANE_STATE_HOST>())
        CheckDamageState();
    UpdateModelMatrix();
    MeasureSurface(false);
    guns_->ReleaseTrigger(2);
    if (canopy_.state != 0 && canopy_.state != 4)
        canopy_.state = 2;
    StepDoors();
    JamCargoDoor();
    if (inWorld_)
        Sounds().OnFlightStateChanged(previous);
    UpdateEffects();
    // The wreck shows its last state whatever the distance, without the
    // crew's bail-out parts.
    if (PLANE_DRAW_CNTRL* draw = DrawController()) {
        draw->RemoveNodes(8, 2);
        draw->RefreshAll();
    }
}

void PLANE::UpdateModelMatrix() {
    const FLIGHT::ATTITUDE& a = attitude;
    const VECTOR3 rows[3] = {World(a.right), World(a.forward), World(a.up)};
    for (OBJECT* model : {Model(), AttachedModel()}) {
        if (model == nullptr)
            continue;
        MATRIX4 m = model->localMatrix;
        for (int r = 0; r < 3; ++r) {
            m.m[r][0] = rows[r].x;
            m.m[r][1] = rows[r].y;
            m.m[r][2] = rows[r].z;
        }
        m.m[3][0] = static_cast<float>(worldPosition[0]);
        m.m[3][1] = static_cast<float>(worldPosition[2]);
        m.m[3][2] = static_cast<float>(worldPosition[1]);
        model->SetLocalMatrix(m);
    }
    NoteMoved(*this);
    // The debris flies with the plane.
    if (checks_.debris.object != nullptr && Model() != nullptr)
        checks_.debris.object->SetMatrix(Model()->localMatrix);
}

void PLANE::SetHidden(bool hide) {
    if (hide != shown_)
        return;
    if (hide)
        Hide(false);
    else
        Show();
    shown_ = !hide;
}

void PLANE::SetPose(const VECTOR3& position, const VECTOR3& forward, const VECTOR3& up) {
    worldPosition[0] = position.x;
    worldPosition[1] = position.z;
    worldPosition[2] = position.y;
    const auto normalised = [](VECTOR3 v) {
        const float length = std::sqrt(v.VectorLengthSquared());
        if (length >= 0.00001f)
            v.VectorScale(1.0f / length);
        return v;
    };
    // In the world's axes, then into the flight model's (x, up, forward).
    const VECTOR3 f = normalised(forward);
    VECTOR3 u = normalised(up);
    const VECTOR3 right{f.y * u.z - f.z * u.y, f.z * u.x - f.x * u.z, f.x * u.y - f.y * u.x};
    u = VECTOR3{right.y * f.z - right.z * f.y, right.z * f.x - right.x * f.z, right.x * f.y - right.y * f.x};
    attitude.forward = World(f);
    attitude.up = World(u);
    attitude.right = World(right);
    UpdateModelMatrix();
}

}  // namespace PLANES
