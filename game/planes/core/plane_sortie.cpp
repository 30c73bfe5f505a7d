// A plane's sorties: choosing the airfield and spot, the placement on the
// ground, on a deck or in the air, leaving the world with the spot given
// back, and the restore and repair between sorties.

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"
#include "defs/game_def.h"
#include "flight/engines/engine_element.h"
#include "flight/ground/mounting_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/crew/plane_pilot.h"
#include "planes/damage/plane_parts.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/weapons/plane_air_targets.h"
#include "planes/weapons/plane_gunners.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

using TERRAIN_WORLD::AIRFIELD;

namespace {

constexpr int kSizeClassByte = 20;
constexpr int kCarrierCapableByte = 24;
constexpr int kCarrierTypeByte = 25;
constexpr int kSpotTries = 11;
constexpr float kShortVector = 0.00001f;
constexpr float kPi = 3.14159265358979f;

bool Usable(const AIRFIELD& airfield, int camp, int kindMask) {
    return airfield.state == 1 && airfield.spotCount > 0 && airfield.camp == camp &&
           (airfield.kind & kindMask) != 0;
}

// The first (or, backwards, the last) usable airfield of the camp after
// (before) the given one in the list; from the list's start (end) without one.
AIRFIELD* NextOfCamp(int camp, int kindMask, bool forwards, const AIRFIELD* after) {
    const auto& list = TERRAIN_WORLD::Airfields();
    const int count = static_cast<int>(list.size());
    int start = forwards ? 0 : count - 1;
    if (after != nullptr)
        for (int i = 0; i < count; ++i)
            if (list[static_cast<std::size_t>(i)].get() == after)
                start = forwards ? i + 1 : i - 1;
    for (int i = start; i >= 0 && i < count; i += forwards ? 1 : -1)
        if (Usable(*list[static_cast<std::size_t>(i)], camp, kindMask))
            return list[static_cast<std::size_t>(i)].get();
    return nullptr;
}

VECTOR3 Horizontal(const VECTOR3* direction) {
    if (direction == nullptr)
        return VECTOR3{0.0f, 1.0f, 0.0f};
    const float length = std::sqrt(direction->x * direction->x + direction->y * direction->y);
    if (length < kShortVector)
        return VECTOR3{0.0f, 1.0f, 0.0f};
    return VECTOR3{direction->x / length, direction->y / length, 0.0f};
}

VECTOR3 TurnedAboutUp(const VECTOR3& v, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    VECTOR3 turned{v.x * c - v.y * s, v.x * s + v.y * c, 0.0f};
    const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y);
    if (length >= kShortVector) {
        turned.x /= length;
        turned.y /= length;
    }
    return turned;
}

float RandomFraction() {
    return static_cast<float>(GAME::TABLE_RANDOM::Next() & 0xffff) / 65536.0f;
}

float RandomSign() {
    return (GAME::TABLE_RANDOM::Next() & 1) != 0 ? 1.0f : -1.0f;
}

}  // namespace

int PLANE::SizeClass() const {
    return std::max<int>(1, typeInfo_->bytes.size() > kSizeClassByte ? typeInfo_->bytes[kSizeClassByte] : 1);
}

void PLANE::ResetSortieState() {
    noAutoReload = 0;  // the service may set it again in this sortie
    rocketReloads = reloadsBarred = 0;
    checks_.ResetSortie();
    finished_ = false;
    nearDeck_ = nullptr;
    onDeck_ = false;
    nextAirfieldCheck_ = 0;
    startHeight_ = 0.0f;
    nextSurfaceCheck_ = nextCloudCheck_ = 0;
    // A spot request still out waits for the server's answer through the
    // placement: only the answer (or choosing no airfield) ends it.
    stoppedSteps_ = 0;
    repairMessageSent_ = serviceRequested_ = reselectAirfield_ = recordStartHeight_ = parkedOnDeck_ = false;
    serviceFactor_ = 1.0f;
    groundZ_ = heightAbove_ = heightAboveStart_ = 0.0f;
    below100_ = false;
    surfaceType_ = 0;
    inClouds_ = inCloudsCopy_ = false;
    canopy_.counter = cargoDoor_.counter = bombBay_.counter = 0;
    oxygen_ = 50.0f;
    healthAtLastHit_ = 100.0f;
    shown_ = true;
}

// The type's carrier byte of the game's carrier rule: real carrier
// landings read the first, the others the second.
bool PLANE::MayUseDecks() const {
    const GAME_DEF* definition = CurrentGameDef();
    const bool realLanding = definition != nullptr && definition->carrierLandingReal != 0;
    const std::size_t at = realLanding ? kCarrierCapableByte : kCarrierTypeByte;
    return at < typeInfo_->bytes.size() && typeInfo_->bytes[at] != 0;
}

void PLANE::SelectAirfield(int airfieldId, int spot, int kindMask) {
    const int camp = Side();
    if (airfieldId >= 0) {
        airfield_ = TERRAIN_WORLD::FindAirfieldById(airfieldId);
    } else if (human_) {
        airfield_ = NextOfCamp(camp, kindMask, true, nullptr);
        if (airfield_ == nullptr && MayUseDecks())
            airfield_ = NextOfCamp(camp, kAllAirfields, true, nullptr);
    } else {
        airfield_ = NextOfCamp(camp, kindMask, false, nullptr);
    }
    if (airfield_ == nullptr) {
        spotRequested_ = false;
        spot_ = -1;
        return;
    }
    if (spot >= 0) {
        spot_ = spot;
        return;
    }
    PLANE_WORLD& world = PlaneWorld();
    if (world.Online()) {
        if (!spotRequested_) {
            world.QueueSpotRequest(*this, airfield_->id, SizeClass());
            spot_ = -1;
            spotRequested_ = true;
        }
        return;
    }
    for (int attempt = 0; attempt < kSpotTries && airfield_ != nullptr; ++attempt) {
        spot_ = airfield_->AllocateSpots(SizeClass());
        if (spot_ >= 0)
            return;
        airfield_ = NextOfCamp(camp, kindMask, human_, airfield_);
    }
    airfield_ = nullptr;
}

bool PLANE::OnSpotAnswer(int airfieldId, int spot) {
    // The server has no spot for it: the wait ends without one.
    if (spot < 0) {
        spotRequested_ = false;
        spot_ = -1;
        return false;
    }
    AIRFIELD* airfield = TERRAIN_WORLD::FindAirfieldById(airfieldId);
    if (airfield == nullptr || spot >= airfield->spotCount)
        return false;
    airfield_ = airfield;
    spot_ = spot;
    spotRequested_ = false;
    return true;
}

float PLANE::AirStartHeight(float height) const {
    const GAME_DEF* definition = CurrentGameDef();
    const float oxygen = definition != nullptr ? definition->oxygenLevel1 : 0.0f;
    return std::min(height + 2000.0f, std::max(height + 250.0f, oxygen));
}

// The player's air start without a point: a point away from hostile planes
// with a direction clear of the ground ahead; the last candidate after ten
// attempts.
void PLANE::FindAirStartPoint(VECTOR3& point, VECTOR3& direction, float& height) {
    PLANE_WORLD& world = PlaneWorld();
    const VECTOR3 origin = point;
    std::vector<PLANE*> hostile;
    for (PLANE* other : InWorldPlanes())
        if (other != this && world.AreSidesHostile(other->Side(), Side()) && other->GetInjuryPercent() < 90)
            hostile.push_back(other);
    for (int k = 1; k <= 10; ++k) {
        VECTOR3 candidate = origin;
        candidate.x += RandomSign() * static_cast<float>(k) * (1000.0f + 1000.0f * RandomFraction());
        candidate.y += RandomSign() * static_cast<float>(k) * (1000.0f + 1000.0f * RandomFraction());
        point = candidate;
        bool near = false;
        for (PLANE* other : hostile) {
            const VECTOR3 p = other->GetPosition();
            const float dx = p.x - candidate.x, dy = p.y - candidate.y, dz = p.z - candidate.z;
            near = near || std::sqrt(dx * dx + dy * dy + dz * dz) < 2000.0f;
        }
        if (near)
            continue;
        height = AirStartHeight(world.GroundHeight(candidate.x, candidate.y));
        for (int d = 0; d < 19; ++d) {
            VECTOR3 tried = direction;
            if (d > 0 || !hostile.empty()) {
                do {
                    tried = VECTOR3{2.0f * RandomFraction() - 1.0f, 2.0f * RandomFraction() - 1.0f, 0.0f};
                } while (std::sqrt(tried.x * tried.x + tried.y * tried.y) < kShortVector);
                tried = Horizontal(&tried);
            }
            bool clear = true;
            for (float ahead : {100.0f, 800.0f, 2000.0f})
                clear = clear && world.GroundHeight(candidate.x + tried.x * ahead,
                                                    candidate.y + tried.y * ahead) < height - 50.0f;
            if (clear) {
                direction = tried;
                return;
            }
        }
    }
}

void PLANE::PlaceForStart(bool onGround, const VECTOR3* position, const VECTOR3* direction) {
    if (inWorld_)
        return;
    ForgetLostAirfields();
    ++startCount_;
    ResetManeuver();
    Rejoin();
    if (!IsRemote() && position == nullptr && airfield_ == nullptr)
        return;
    ResetSortieState();
    ApplyLoadout();
    if (IsRemote())
        PlaceRemote(onGround, position, direction);
    else
        PlaceLocal(onGround, position, direction);
    UpdateModelMatrix();
    inWorld_ = true;
    InWorldList().push_back(this);
    NoteEnteredWorld(*this);
    EnterWorld();
    PlaneWorld().RegisterPlane(*this);
    if (onDeck_ && nearDeck_ != nullptr) {
        JoinDeckList(*nearDeck_);
        KeepDeckPlace(0.0f);
    }
    gunners_->SendOwnerEvent(kGunsUsable);
    if (!human_ || IsRemote())
        return;
    // In the air at full throttle on all engines; the player's controls
    // start from the throttle the plane got, so the first key keeps it.
    if (!onGround)
        SetThrottle(1.0f, 0);
    PlayerControlValues().throttle = throttleCommand;
    PlaneWorld().ResetPlayerControls(PlayerControlValues().throttle);
}

// The player's controls start a sortie centred, the lever (the wheel
// brake) on in the flight model on the ground and off in the air.
void PLANE::CentrePlayerControls(bool onGround) {
    PLAYER_CONTROL_VALUES& values = PlayerControlValues();
    values.roll = values.pitch = values.yaw = 0.0f;
    values.appliedRoll = values.appliedPitch = values.appliedYaw = 0.0f;
    values.lever = onGround ? 1.0f : 0.0f;
    SetLeverPosition(values.lever);
}

// An offline game of type 3 may start the player at its own height above
// the ground ("CreationHeight"), unless it fixes the place ("CreationPlace").
void PLANE::SetCreationHeight(const GAME_DEF* definition, VECTOR3& point) const {
    if (definition == nullptr || definition->type != 3 || definition->extraParams == nullptr ||
        PlaneWorld().Online() || definition->extraParams->Find("CreationPlace") != nullptr)
        return;
    if (const int* height = definition->ExtraInt("CreationHeight"))
        point.z = PlaneWorld().GroundHeight(point.x, point.y) + static_cast<float>(*height);
}

void PLANE::PlaceLocal(bool onGround, const VECTOR3* position, const VECTOR3* direction) {
    PLANE_WORLD& world = PlaneWorld();
    const GAME_DEF* definition = CurrentGameDef();
    VECTOR3 point{0.0f, 0.0f, 0.0f};
    VECTOR3 forward{0.0f, 1.0f, 0.0f};
    bool deckStart = false;
    if (position != nullptr) {
        point = *position;
        forward = Horizontal(direction);
    } else if (onGround && airfield_->kind == 4) {
        deckStart = true;
        onDeck_ = true;
        const float share = world.Online() && carrierState_ != 1 ? 0.01f : 0.2f;
        forward = Horizontal(&airfield_->axis);
        const float along = airfield_->length * share;
        point = VECTOR3{airfield_->start.x + forward.x * along, airfield_->start.y + forward.y * along,
                        airfield_->start.z};
        nearDeck_ = airfield_;
        nextAirfieldCheck_ = world.GameTime() + 5000;
    } else if (spot_ < 0) {
        point = airfield_->start;
        forward = Horizontal(&airfield_->axis);
    } else {
        VECTOR3 facing{0.0f, 1.0f, 0.0f};
        airfield_->GetSpotPosition(spot_, facing, point);
        forward = Horizontal(&facing);
    }
    startHeight_ = point.z;
    if (!onGround) {
        point.z = AirStartHeight(point.z);
        if (human_ && position != nullptr) {
            float highest = -1e30f;
            for (float ahead : {100.0f, 800.0f, 2000.0f})
                highest = std::max(
                    highest, world.GroundHeight(point.x + forward.x * ahead, point.y + forward.y * ahead));
            if (highest > startHeight_ - 50.0f)
                point.z = highest + 100.0f;
        } else if (human_) {
            FindAirStartPoint(point, forward, point.z);
            SetCreationHeight(definition, point);
        }
    } else if (!deckStart && position == nullptr && spot_ >= 0) {
        // Parked planes stand at the runway's direction turned towards the
        // runway from either side: odd spots one way, even spots the other.
        // The runway's start (no spot) faces along it.
        const float angle = definition != nullptr ? static_cast<float>(definition->runwayAngle) : 0.0f;
        forward = TurnedAboutUp(Horizontal(&airfield_->axis), (spot_ & 1) != 0 ? angle : -angle);
    }

    VECTOR3 normal{0.0f, 0.0f, 1.0f};
    groundZ_ = world.GroundHeightAndNormal(point.x, point.y, normal);
    heightAbove_ = point.z - groundZ_;
    below100_ = heightAbove_ < 100.0f;
    groundHeight = groundZ_;
    if (deckStart) {
        // The plane starts at rest on the deck: moving with it.
        deckHeight = std::max(0.0f, airfield_->origin.z - groundZ_);
        const VECTOR3 deck = airfield_->GetVelocity();
        platformVelocity = VECTOR3{deck.x, deck.z, deck.y};
        platformAxis = VECTOR3{airfield_->axis.x, 0.0f, airfield_->axis.y};
    }
    const double place[3] = {point.x, point.z, point.y};
    const VECTOR3 flightForward{forward.x, 0.0f, forward.y};
    const VECTOR3 velocity{flightForward.x * cruiseSpeed, 0.0f, flightForward.z * cruiseSpeed};
    PlaceFlightModel(onGround ? 0 : 1, place, &flightForward, nullptr, onGround ? nullptr : &velocity,
                     deckStart);
    if (onGround) {
        SetGroundNormal(normal);
        if (Mounting() != nullptr) {
            Mounting()->UpdateGroundFrame();
            Mounting()->SelectContacts();
            Mounting()->SettleOnGround();
        }
        SetGroundStartDoors();
    } else {
        SetAirStartDoors();
    }
    if (human_)
        CentrePlayerControls(onGround);
    rollInput = pitchInput = yawInput = 0.0f;
    MeasureSurface(onGround);
    if (!onGround) {
        StepFlightModel();
    } else {
        while (StepFlightModel() && stepCount < 5) {
        }
        groundVelocity = airVelocity = bodyVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
        if (deckStart)
            SetWorldVelocity(platformVelocity);
    }
}

void PLANE::PlaceRemote(bool onGround, const VECTOR3* position, const VECTOR3* direction) {
    PLANE_WORLD& world = PlaneWorld();
    const VECTOR3 point = position != nullptr ? *position : GetPosition();
    const VECTOR3 forward = direction != nullptr ? Horizontal(direction) : GetForward();
    groundZ_ = world.GroundHeight(point.x, point.y);
    heightAbove_ = point.z - groundZ_;
    groundHeight = groundZ_;
    const double place[3] = {point.x, point.z, point.y};
    const VECTOR3 flightForward{forward.x, 0.0f, forward.y};
    const VECTOR3 velocity{flightForward.x * cruiseSpeed, 0.0f, flightForward.z * cruiseSpeed};
    PlaceFlightModel(onGround ? 0 : 1, place, &flightForward, nullptr, &velocity, false);
    worldPosition[1] = (worldPosition[1] + point.z) / 2.0;
    if (onGround) {
        SetGroundStartDoors();
        flightState = 0;
    } else {
        SetAirStartDoors();
    }
    rollInput = pitchInput = yawInput = 0.0f;
}

void PLANE::SetGroundStartDoors() {
    SetGearDown();
    StopEngines();
    SetThrottle(0.1f, 0);
    canopy_ = PLANE_DOOR{0, 50};
    cargoDoor_ = PLANE_DOOR{0, 20};
    bombBay_.state = 3;
    // A plane placed on the ground stands braked.
    SetLeverPosition(1.0f);
}

void PLANE::SetAirStartDoors() {
    SetGearUp();
    StartEngines();
    canopy_ = PLANE_DOOR{1, 0};
    cargoDoor_ = PLANE_DOOR{1, 0};
    bombBay_ = PLANE_DOOR{1, 40};
}

void PLANE::ActivateUnit() {
    const VECTOR3 at = GetPosition();
    if (at.z - PlaneWorld().GroundHeight(at.x, at.y) <= 800.0f) {
        PlaceForStart(true, nullptr, nullptr);
        return;
    }
    const VECTOR3 lowered{at.x, at.y, at.z - 2000.0f};
    PlaceForStart(false, &lowered, nullptr);
}

int PLANE::LeaveWorld() {
    if (sounds_)
        sounds_->StopAll();  // a plane out of the world is silent at once
    // A plane leaves an active group; a group being deactivated keeps its
    // planes, to bring them back and at last delete them.
    if (PLNGROUP* group = PLNGROUP::GroupOf(*this); group != nullptr && group->Active())
        group->RemoveMember(*this);
    PopAllTasks();
    ResetManeuver();
    DropUnitRegistrations();
    if (!inWorld_)
        return 0;
    ForgetLostAirfields();
    ClearEffects();
    inWorld_ = false;
    auto& list = InWorldList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    NoteLeftWorld(*this);
    LeaveDeckList();
    PlaneWorld().UnregisterPlane(*this);
    GAME_OBJECT::LeaveWorld();
    ReleaseSpot();
    DetachAll();
    gunners_->SendOwnerEvent(kGunsStopped);
    return 1;
}

// A human's spot stays his; a computer plane's goes back to its airfield
// (online through the server). The plane holds no spot afterwards, so a
// placement without a new choice never gives back a spot another holds.
void PLANE::ReleaseSpot() {
    if (!human_)
        GiveBackSpot();
}

void PLANE::GiveBackSpot() {
    if (airfield_ == nullptr || spot_ < 0)
        return;
    PLANE_WORLD& world = PlaneWorld();
    if (!world.Online())
        airfield_->FreeSpots(spot_, SizeClass());
    else if (!IsRemote())
        world.QueueSpotRelease(airfield_->id, spot_, SizeClass());
    spot_ = -1;
}

// Between sorties: repaired, the racks, the chosen load words and every
// piece of cargo and paratrooper taken off (the next sortie is armed and
// loaded afresh), then refilled.
void PLANE::Restore() {
    ClearEffects();
    Repair(0);
    ClearRacks();
    payload.Clear();
    for (auto& words : chosenLoad) words[0] = words[1] = 0;
    UnloadCargo();
    Repair(1);
}

void PLANE::Repair(int keep) {
    const float keptFuel = fuel;
    float keptDrops[3];
    std::copy(std::begin(dropTankFuel), std::end(dropTankFuel), keptDrops);
    healthAtLastHit_ = 100.0f;
    const GAME_DEF* definition = CurrentGameDef();
    oxygen_ = definition == nullptr || definition->oxygenAvailable != 0 ? 50.0f : 0.0f;
    PLN_PHYS::Repair(keep);
    RestoreModel();
    UpdateEffects();  // the cleared damage bits take their trails away
    if (keep != 0) {
        fuel = fuelLoad;
        std::copy(std::begin(initialDropTankFuel), std::end(initialDropTankFuel), dropTankFuel);
        UpdateMassAndFuel();
    } else {
        fuel = keptFuel;
        std::copy(std::begin(keptDrops), std::end(keptDrops), dropTankFuel);
    }
    const bool closed = !AllEnginesStopped() || flightState == 1 || flightState == 2 || groundSpeed >= 16.0f;
    canopy_ = PLANE_DOOR{closed ? 1 : 0, closed ? 0 : 50};
    cargoDoor_.counter = bombBay_.counter = 0;
    gunners_->SendOwnerEvent(kGunsUsable);
}

void PLANE::SetGunOwnerMode(int mode) {
    if (mode == gunOwnerMode_)
        return;
    // The crew's mode holds the computer gunners' fire.
    gunners_->SendOwnerEvent(kGunsHeld, mode == 0 ? 1 : 0);
    gunOwnerMode_ = mode;
}

void PLANE::StopEngines() {
    StopEngine(0);
}

void PLANE::StartEngines() {
    for (int slot = 0; slot < engineCount; ++slot)
        if (PLN_ENGINE* engine = EngineAt(slot))
            engine->Start();
}

bool PLANE::AllEnginesStopped() const {
    for (int slot = 0; slot < engineCount; ++slot)
        if (const PLN_ENGINE* engine = EngineAt(slot); engine != nullptr && engine->IsRunning())
            return false;
    return true;
}

}  // namespace PLANES
