// A plane's once-a-frame state checks: the shadow's darkness, the pilot's
// death and the loss report, the crew's bail-out, the ground type under the
// wheels with the damage of taxiing too fast, a network copy held above the
// ground, the low-fuel notice, and the effects (plane_effects.cpp).

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "base/text_format.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_ground_filing.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_gun_target.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/core/table_message.h"
#include "planes/damage/plane_parts.h"
#include "planes/drawing/plane_sounds.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

PLANE_STATE_HOST::~PLANE_STATE_HOST() = default;

namespace {

constexpr std::uint32_t kPilotHit = 0x1;
constexpr std::uint32_t kPilotKilled = 0x4;
constexpr std::uint32_t kCrewGone = 0x10;
constexpr std::uint32_t kCrippledBits = 0x1f00;
constexpr std::uint32_t kPilotOrControls = 0x35;
constexpr std::uint32_t kFlyingCrippled = 0x800080;
constexpr std::uint32_t kRearFuselageCut = 0x80;
constexpr std::uint32_t kWingsAndFuselage = 0x183;
constexpr std::uint32_t kFlapsLost = 0x10000;
constexpr std::uint32_t kGearLegsLost = 0xE0000000u;
constexpr std::uint32_t kGearBits = 0xFC000000u;
constexpr std::uint32_t kWingBreakBit = 0x80;
constexpr std::uint32_t kWingTorn = 0x80000;
constexpr std::uint32_t kLeftWingTorn = 0x100000, kRightWingTorn = 0x200000;
constexpr std::uint16_t kOnDeck = GROUND_FLAG::kOnPlatform;
constexpr int kAirfieldGround = 4;
constexpr int kGearNotice = 225;
constexpr int kFlapsNotice = 226;
constexpr int kLowFuelNotice = 292;
constexpr int kShotDownText = 130;
constexpr int kShotDownWords = 37;
constexpr int kNoticeMs = 3000;
constexpr std::uint32_t kRemoteSilenceMs = 10000;
constexpr float kRemoteFloor = 3.0f;
constexpr int kOxygenWarnings = 5;
constexpr std::uint32_t kOxygenWarningMs = 5000;

PLANE_STATE_HOST* StateHost() {
    return GAME::IsInstalled<PLANE_STATE_HOST>() ? &GAME::Use<PLANE_STATE_HOST>() : nullptr;
}

bool Flying(int state) {
    return state == 1 || state == 2;
}

// The pilot's health after a taxiing accident: what is left after the loss,
// not below the floor unless it was already lower; a pilot below 10 keeps his.
float TaxiingHealth(float health, float loss, float floor) {
    return std::max(std::max(std::min(health, 10.0f), 0.0f), std::min(health - loss, floor));
}

}  // namespace

bool PLANE::Crippled() const {
    if ((stateFlags & (kCrippledBits | kPilotOrControls)) != 0)
        return true;
    if (Flying(flightState) && (stateFlags & kFlyingCrippled) != 0)
        return true;
    return ((brokenSectionMask | everBrokenSectionMask) & kRearFuselageCut) != 0;
}

void PLANE::CheckState() {
    PLANE_STATE_HOST* host = StateHost();
    if (host == nullptr)
        return;
    const bool player = host->IsPlayerPlane(*this);
    const bool full = player || !host->CatchingUp();
    if (full) {
        CheckOxygen();
        UpdateEffects();
        UpdateSwitchedSounds();
        UpdateShadowDarkness();
        PoseShadowGear();
    }
    UpdateUnitRegistrations();
    CheckDamageState();
    BailOutStep();
    ReleaseEmptyDropTanks();
    CheckGroundType();
    if (full) {
        UpdateGroundSounds();
        HoldRemoteAboveGround();
        if (player)
            CheckLowFuel();
    }
}

// The plane as the computer units see it: a flying plane is an air target
// unless out of control or cut behind; one on the ground a ground target
// and an obstacle unless crippled; a wreck only an obstacle. The unit event
// goes out for every plane out of the fight, and for a badly hurt pilot.
AI::GUNTARGET* PLANE::GetGunTarget() {
    return gunTarget_.get();
}

// A flying plane under control files itself in the computer units' air
// index; any other leaves it.
void PLANE::FileAsAirTarget(bool flying) {
    if (!flying) {
        if (gunTarget_ != nullptr)
            gunTarget_->Unregister();
        return;
    }
    if (gunTarget_ == nullptr)
        gunTarget_ = std::make_unique<PLANE_GUN_TARGET>(*this);
    gunTarget_->Register(GetPosition());
}

void PLANE::UpdateUnitRegistrations() {
    if (!inWorld_) {
        FileAsAirTarget(false);
        return;
    }
    const bool cutBehind = ((brokenSectionMask | everBrokenSectionMask) & kRearFuselageCut) != 0;
    const bool flyingUnderControl =
        Flying(flightState) && (stateFlags & (kPilotOrControls | kFlyingCrippled)) == 0 && !cutBehind;
    FileAsAirTarget(flyingUnderControl);
    if (groundFiling_ == nullptr)
        groundFiling_ = std::make_unique<PLANE_GROUND_FILING>(Handle());
    PLANE_GROUND_FILING& ground = *groundFiling_;
    PLANE_CHECKS::REGISTRATIONS& filed = checks_.registrations;
    const VECTOR3 at = GetPosition();
    bool post = GetInjuryPercent() > 97;
    if (Flying(flightState)) {
        ground.DropTarget();
        ground.DropObstacle();
        post = post || !flyingUnderControl;
    } else if (flightState == 0 && !Crippled()) {
        ground.FileAsObstacle(at);
        ground.FileAsTarget(at);
    } else {
        ground.FileAsObstacle(at);
        ground.DropTarget();
        post = true;
    }
    filed.airTarget = flyingUnderControl;
    filed.groundTarget = ground.TargetFiled();
    filed.obstacle = ground.ObstacleFiled();
    if (post) {
        const PLNGROUP* group = PLNGROUP::GroupOf(*this);
        ++checks_.unitEventsPosted;
        PostPlaneUnitEvent(Handle(), group != nullptr ? group->Handle() : Handle());
    }
}

// Every registration taken out (the plane leaves the world or goes).
void PLANE::DropUnitRegistrations() {
    FileAsAirTarget(false);
    groundFiling_.reset();
    checks_.registrations = {};
}

// With limited fuel, tanks run dry are let go of while one can be dropped.
void PLANE::ReleaseEmptyDropTanks() {
    if (fuelBurn == 0 || dropTankFuel[0] != 0.0f || dropTankFuel[1] != 0.0f || dropTankFuel[2] != 0.0f)
        return;
    if (HasDroppableTank())
        ArmDropTanks();
}

// The pilot's health from his vitality and from the wings: with the rear
// fuselage's bit, a wing torn (one of its bits, or both), or the two wings'
// values apart or together too small for the type, he is lost.
bool PLANE::WingsKillPilot() const {
    if ((stateFlags & kWingBreakBit) == 0)
        return false;
    if ((stateFlags & kWingTorn) != 0)
        return true;
    const std::uint32_t torn = stateFlags & (kLeftWingTorn | kRightWingTorn);
    if (torn == (kLeftWingTorn | kRightWingTorn))
        return true;
    const float reference = data != nullptr ? data->Float(PHYS_FIELD::kWingArea) : 0.0f;
    const float apart = std::fabs(leftWingArea - rightWingArea);
    if (torn != 0 && apart > 0.2f * reference)
        return true;
    return apart > 0.3f * reference || leftWingArea + rightWingArea < 0.6f * reference;
}

void PLANE::UpdatePilotHealth() {
    if (condition <= 0.0f) {
        condition = 0.0f;
        pilotHealth = 0.0f;
    }
    if ((stateFlags & kPilotHit) != 0 || WingsKillPilot())
        pilotHealth = 0.0f;
}

void PLANE::UpdateShadowDarkness() {
    if (shadow_ == nullptr || (stepCount & 1u) == 0)
        return;
    const float c = static_cast<float>(planeClass);
    float low = 0.06f - 0.001f * c, high = 0.1f - 0.01f * c, slope = 0.0004f - 0.00009f * c;
    if (StateHost()->ViewFromCrew(*this)) {
        low = 0.2f - 0.005f * c;
        high = 0.6f - 0.01f * c;
        slope = 0.004f - 0.00005f * c;
    }
    const float h = heightAbove_;
    checks_.shadowDarkness = h > 102.0f ? high : h < 2.0f ? low : low + (h - 2.0f) * slope;
}

void PLANE::CheckDamageState() {
    if (!inWorld_)
        return;
    PLANE_STATE_HOST& host = *StateHost();
    const bool player = host.IsPlayerPlane(*this);
    UpdatePilotHealth();
    if (pilotHealth <= 0.0f && flightState == 0)
        StopEngines();
    // The gear and flap notices while wings and fuselage are whole.
    if (player && flightState < 3 && ((brokenSectionMask | everBrokenSectionMask) & kWingsAndFuselage) == 0) {
        const std::uint32_t gearNow = stateFlags & kGearBits, gearBefore = checks_.previousFlags & kGearBits;
        if (gearNow > gearBefore)
            host.SetFlightNotice(kGearNotice, kNoticeMs);
        if ((stateFlags & kFlapsLost) != 0 && (checks_.previousFlags & kFlapsLost) == 0)
            host.SetFlightNotice(kFlapsNotice, kNoticeMs);
    }
    const bool killed = (stateFlags & kPilotKilled) != 0,
               wasKilled = (checks_.previousFlags & kPilotKilled) != 0;
    if (killed && !wasKilled && flightState < 4 && (stateFlags & kCrewGone) == 0 && !checks_.lossReported) {
        if (player)
            host.PlayPlayerDeathSound();
        checks_.lossReported = true;
        if (!IsRemote())
            ReportPilotLoss();
    } else if (!killed && wasKilled && checks_.lossReported) {
        checks_.lossReported = false;
    }
    if (IsFree() != 0 && crewAlive > 0 && flightState < 4 && (stateFlags & kCrewGone) == 0 && Crippled())
        BailOut();
    // Its group hears once that the plane is out of action: pilot killed,
    // crew gone or wrecked.
    if (!checks_.groupTold && ((stateFlags & (kPilotKilled | kCrewGone)) != 0 || flightState >= 4)) {
        checks_.groupTold = true;
        if (PLNGROUP* group = PLNGROUP::GroupOf(*this))
            group->ReportOutOfAction(*this);
    }
    if ((stateFlags & kFlapsLost) != 0 && (IsFree() != 0 || (player && host.PlayerTaskSwitch())))
        flapStageCount = 0;
    checks_.previousFlags = stateFlags;
}

// A dead pilot's crew jumps; the loss goes to the mission, kind 4 with a
// shooter (the player is told who it was), else 3 (2 after hypoxia).
void PLANE::ReportPilotLoss() {
    PLANE_STATE_HOST& host = *StateHost();
    if (crewAlive > 1)
        BailOut();
    if (lastHitInfo_.sourceClass >= 0) {
        if (host.IsPlayerPlane(*this))
            ReportShotDown(host);
        host.SendObjectLoss(*this, 4, 3);
    } else {
        host.SendObjectLoss(*this, checks_.diedOfHypoxia ? 2 : 3, 1);
    }
}

// "<camp><owner text> <shooter>: <shot down>" with the weapon after it; a
// named shooter becomes the last-kill text as well.
void PLANE::ReportShotDown(PLANE_STATE_HOST& host) const {
    const PLANE_HIT_INFO& shooter = lastHitInfo_;
    const SHOOTER_DESCRIPTION described = host.DescribeShooter(shooter.sourceClass, shooter.ownerName);
    const std::string camp = CampTitle(shooter.camp);
    if (described.named)
        host.SetLastKill(
            GAME::FillTextBounded(kTableMessageLimit, "%s%s %s",
                                  {camp.c_str(), shooter.ownerText.c_str(), described.text.c_str()})
                .c_str());
    std::string line = GAME::FillTextBounded(kTableMessageLimit, GAME::GameText(kShotDownText),
                                             {camp.c_str(), shooter.ownerText.c_str(), described.text.c_str(),
                                              GAME::GameText(kShotDownWords)})
                           .c_str();
    if (!described.suffix.empty())
        line += ", " + described.suffix;
    host.LogShotDown(line);
}

void PLANE::CheckGroundType() {
    if (IsRemote() || (flightState != 0 && flightState != 3))
        return;
    if ((groundFlags & kOnDeck) != 0) {
        SetGroundMode(2);
        return;
    }
    const bool legsWhole = (stateFlags & kGearLegsLost) == 0;
    const bool limit = taxiingSpeedLimit != 0 && legsWhole;
    if (surfaceType_ == kAirfieldGround || onDeck_) {
        const VECTOR3 at = GetPosition();
        TERRAIN_WORLD::AIRFIELD* field = TERRAIN_WORLD::FindAirfieldAt(at);
        if (onDeck_ || (field != nullptr && field->Contains(at) != 0)) {
            SetGroundMode(2);
            return;
        }
        SetGroundMode(1);
        if (limit && groundSpeed > taxiing2) {
            stateFlags |= kGearLegsLost;
            angularVelocity.x -= GetGearPosition() * 0.15f;
            pilotHealth = TaxiingHealth(pilotHealth, 15.0f, 80.0f);
        }
        return;
    }
    SetGroundMode(0);
    if (!limit || !(groundSpeed > taxiing1))
        return;
    MeasureSurface(false);
    const float lowest = Mounting() != nullptr ? Mounting()->WheelHeight() : 0.0f;
    if (lowest + heightAbove_ < 1.0f) {
        stateFlags |= kGearLegsLost;
        angularVelocity.x -= GetGearPosition() * 0.25f;
        pilotHealth = TaxiingHealth(pilotHealth, 25.0f, 70.0f);
    }
}

// A network copy that has heard nothing for ten seconds is flown level
// three above the ground instead of sinking into it.
void PLANE::HoldRemoteAboveGround() {
    if (!IsRemote() || flightState == 0)
        return;
    const std::uint32_t now = PlaneWorld().GameTime();
    if (now - StateHost()->LastStateTime(*this) <= kRemoteSilenceMs)
        return;
    if (!(worldPosition[1] < groundZ_ + kRemoteFloor))
        return;
    if (GetThrottle(0) < 0.8f)
        SetThrottle(0.8f, 0);
    AutoPitch();
    AutoRoll(0.0f);
    AutoRudder();
    worldPosition[1] = groundZ_ + kRemoteFloor;
    UpdateModelMatrix();
}

void PLANE::CheckOxygen() {
    PLANE_STATE_HOST& host = *StateHost();
    const GAME_DEF* definition = CurrentGameDef();
    if (!host.IsPlayerPlane(*this) || host.GhostMode() || host.PlayerTaskSwitch() || definition == nullptr ||
        definition->oxygenAvailable == 0 || (stateFlags & (kPilotHit | kPilotKilled)) != 0)
        return;
    const float l1 = definition->oxygenLevel1, l2 = definition->oxygenLevel2;
    if (l1 == 0.0f && l2 == 0.0f)
        return;
    const float altitude = GetPosition().z;
    const bool hypoxic = (l1 != 0.0f && altitude > l1 && (oxygen_ == 0.0f || !checks_.oxygenMask)) ||
                         (l2 != 0.0f && altitude > l2);
    const std::uint32_t now = PlaneWorld().GameTime();
    Sounds().HoldOxygenSound(hypoxic && host.ViewFromCrew(*this));
    if (!hypoxic) {
        checks_.oxygenWarnings = 0;
        checks_.hypoxiaStart = 0;
        checks_.lastOxygenWarning = 0;
        return;
    }
    if (checks_.hypoxiaStart == 0)
        checks_.hypoxiaStart = now;
    if (checks_.oxygenWarnings < kOxygenWarnings && altitude > l1 && (l2 == 0.0f || altitude < l2) &&
        (checks_.lastOxygenWarning == 0 || now - checks_.lastOxygenWarning >= kOxygenWarningMs)) {
        ++checks_.oxygenWarnings;
        checks_.lastOxygenWarning = now;
        host.LogOxygenWarning();
    }
    if (now - checks_.hypoxiaStart >= host.HypoxiaLimit()) {
        stateFlags |= kPilotHit | kPilotKilled;
        if (crewAlive > 0)
            --crewAlive;
        Sounds().StopCockpitSounds();
        checks_.diedOfHypoxia = true;
        host.PlayPlayerDeathSound();
    }
}

void PLANE::ToggleOxygenMask() {
    if (oxygen_ != 0.0f && (stateFlags & (kPilotHit | kPilotKilled)) == 0)
        checks_.oxygenMask = !checks_.oxygenMask;
}

void PLANE::CheckLowFuel() {
    if (fuelBurn != 0 && fuel > 0.1f && fuel < 3.0f * static_cast<float>(engineCount) && flightState != 0)
        StateHost()->SetFlightNotice(kLowFuelNotice, kNoticeMs);
}

}  // namespace PLANES
