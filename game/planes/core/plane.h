#pragma once

// PLANE: one plane in a running mission, the player's, a computer's or the
// copy of another player's. It is at once a networked game object with the
// type's model, the plane's flight model (set up from the type's data), an
// AI unit and a regulable object driven by its pilots. Built by type id;
// planes of a type are named "Display(0)" .. "Display(99)", then from (1)
// again.
//
// A plane lives through sorties: it is given an airfield and a parking spot
// (SelectAirfield), placed on the spot, on a deck or in the air
// (PlaceForStart), stepped every 20 ms tick (Step, OnStepEnded at the end of
// its flight), regulated by its task, pilot and regulators (Regulate), and
// leaves the world giving its spot back (LeaveWorld); between sorties it is
// restored and repaired. It reaches the world above it through PLANE_WORLD.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/regulable.h"
#include "ai/framework/unit.h"
#include "core/runtime/controller.h"
#include "flight/model/plane_physics.h"
#include "planes/core/plane_checks.h"
#include "planes/damage/plane_hit_records.h"
#include "planes/weapons/plane_payload.h"
#include "world/objects/game_object.h"

class GAME_DEF;
class OBJECT_ANIMATION;
class STENCIL_SHADOW_OBJECT;
class PLN_GUN;
class PHYS_CYLINDRICAL_BODY;

namespace TERRAIN_WORLD {
class AIRFIELD;
}

namespace PLANES {

class GUN_MANAGER;
class PLANE_SHOT;
class PLANE_SOUNDS;
class PLANE_GUNNERS;
class PLANE_GUN_TARGET;
class PLANE_GROUND_FILING;
class PLANE_TYPE_TABLE;
class PLANE_DRAW_CNTRL;
class PLANE_DRAW_SOURCE;
class PLNPILOT;
class PLANE_TASK;
struct PLN_INFO;
struct PLANE_TYPE_RECORD;
struct PLN_BREAK_TABLE;
struct PLN_BREAK_LEVEL;
struct PLANE_STATE_RECORD;
struct PLANE_STATE_HOST;

// The three doors: state 0 open, 1 closed, 2 opening, 3 closing, 4 jammed
// or lost, 5 undecided; the counter runs the motion.
struct PLANE_DOOR {
    int state = 1;
    int counter = 0;
};

class PLANE : public GAME_OBJECT, public PLN_PHYS, public AI::UNITI, public AI::REGULABLE<PLANE> {
public:
    // The share of the world's wind that moves a plane in the flight state at
    // the height above the ground: flying, all of it from 10 up, less below
    // (by 0.05 a metre on the realistic model, 0.075 with the wind switch,
    // else 0.095); not flying 0.5, 0.25 or 0.05 alike; rolling none.
    static float WindExposure(int flightState, float heightAbove, bool realistic, bool windSwitch);
    static constexpr int kObjectFlags = 6;
    static constexpr int kNetworkClass = 1;
    // Airfield kind masks: land airfields, every airfield, carriers' decks.
    static constexpr int kLandAirfields = 3;
    static constexpr int kAllAirfields = 7;
    static constexpr int kDeckAirfields = 4;

    // A plane of the loaded type (fatal for an unknown type id or flight-model
    // data the set-up refuses); country -1 takes the type's default.
    PLANE(PLANE_TYPE_TABLE& types, int typeId, bool human, bool remote, int country);
    ~PLANE() override;
    // Planes lie side by side in a pool of huge-page regions (a larger
    // derived plane on the heap): a step over thousands of planes reads
    // memory on few pages.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    INTERFACE_OBJECT* AsPlane() override { return this; }
    // One byte for each part of the collision boxes, 0 for a part broken
    // off: a wing's box goes with its wing end, the tailplane's and the
    // fin's with the rear fuselage (parts 0 fuselage, 1 left and 2 right
    // wing, 3 tailplane, 4 fin).
    const COLLISION_PART_MASK* PartMask() override;
    // The side, and the paint's markings of its camp: the model's paint
    // ("*_skin.ifl", a frame a camp) shows the camp's frame (0 .. 4).
    void SetSide(int side) override;

    // AI::UNITI
    const char* GetName() const override { return Name().c_str(); }
    int GetSide() const override { return Side(); }
    // Final: a search reading many planes' places calls it directly, without
    // a look at each plane's table of virtual functions.
    VECTOR3 GetPosition() const final;
    // The model's forward axis.
    VECTOR3 GetDirection() const override;
    const char* GetClassName() const override { return "PLANE"; }
    // The plane in the air-target index (null until it first flies).
    AI::GUNTARGET* GetGunTarget() override;
    void SetPosition(const VECTOR3& position);
    // Places a computer plane: on the ground when its model stands at most
    // 800 above the ground, else in the air.
    void ActivateUnit();
    void DeactivateUnit() { LeaveWorld(); }
    void Activate() override { ActivateUnit(); }
    void Deactivate() override { DeactivateUnit(); }

    const PLN_INFO& TypeInfo() const { return *typeInfo_; }
    // Whether the type may start from and land on decks under the game's
    // carrier rule.
    bool MayUseDecks() const;
    const PLANE_TYPE_RECORD& TypeRecord() const;
    // The type's network code, also its index in the server's cost table.
    int GetTypeIndex() const;
    // The type's cost: the server's cost table's when it gives the type,
    // else the type record's.
    int GetCost() const;
    // 1 when neither a remote copy nor flown by a human.
    int IsFree() const { return !IsRemote() && !human_ ? 1 : 0; }
    bool IsHuman() const { return human_; }
    // The shadow controller on the model, null when the plane casts none.
    OBJECT_CONTROLLER* ShadowController() const { return shadow_; }
    // The keyed animations of the shadow model and its children (its gear),
    // started when the shadow is made; emptied once the gear they move is
    // lost or the shadow goes.
    const std::vector<OBJECT_ANIMATION*>& ShadowAnimations() const { return shadowAnimations_; }
    // Attaches a copy of the shadow (in place of any the model has) and
    // collects and starts its animations.
    void AttachShadow(const STENCIL_SHADOW_OBJECT& shadow);
    // Poses the shadow's gear at the flight model's gear position (start
    // down, end up) when it moved since the last pose.
    void PoseShadowGear();
    float MinViewScale() const { return minViewScale_; }
    // The model's draw controller, null when the model has none.
    PLANE_DRAW_CNTRL* DrawController() const;

    // ---- sorties ----
    // The game definition's options into the flight model, once when built
    // (nothing without a definition).
    void SetupFromGameDefinition(const GAME_DEF* definition);
    void ResetSortieState();
    // Id -1 chooses by the camp and kind mask; spot -1 reserves one (online
    // asks the server through message 23).
    void SelectAirfield(int airfieldId, int spot, int kindMask);
    // On the ground (spot, runway or deck) or in the air; position and
    // direction in world axes, either may be null. Nothing while in the world.
    void PlaceForStart(bool onGround, const VECTOR3* position, const VECTOR3* direction);
    // 0 when the plane was not in the world.
    int LeaveWorld();
    void Restore();
    // keep 0: the current fuel and drop tanks stay; 1: refilled.
    void Repair(int keep) override;
    // 1 while the computer works the gunners, 0 while the crew does.
    void SetGunOwnerMode(int mode);
    int GunOwnerMode() const { return gunOwnerMode_; }
    // The server's answer to a spot request: a spot of -1 (none) ends the
    // wait without one; another is ignored unless the airfield exists and
    // the spot is one of its spots. True when the plane took the spot.
    bool OnSpotAnswer(int airfieldId, int spot);
    bool InWorld() const { return inWorld_; }
    // A start-airfield request went to the server: the plane waits for its
    // answer, which ends the wait with the spot given (-1 none) at the
    // airfield asked for; the home airfield changes when the answer is
    // carried out.
    void MarkSpotRequested() { spotRequested_ = true; }
    void EndSpotWait(int spot) {
        spot_ = spot;
        spotRequested_ = false;
    }
    void SetHomeAirfield(TERRAIN_WORLD::AIRFIELD* airfield, int spot) {
        airfield_ = airfield;
        spot_ = spot;
    }
    // The airfield and spot chosen are dropped; the spot stays booked.
    void DropAirfieldSelection() {
        airfield_ = nullptr;
        spot_ = -1;
    }
    // The spot goes back to its airfield, a human's too (online through the
    // server); the plane keeps the airfield and starts at its runway's start.
    void GiveBackSpot();
    TERRAIN_WORLD::AIRFIELD* Airfield() const { return airfield_; }
    int Spot() const { return spot_; }
    bool SpotRequested() const { return spotRequested_; }
    int StartCount() const { return startCount_; }
    float StartHeight() const { return startHeight_; }
    bool Finished() const { return finished_; }
    // The size class of the type's parking spots.
    int SizeClass() const;

    // ---- loadout ----
    // The racks built afresh from the flight model's chosen load words
    // (every start does this); true when the plane carries a rack.
    bool ApplyLoadout();
    // Every rack and bay removed and the chosen load words emptied, each
    // keeping its top bit (the external rack, the outside torpedo).
    void ClearLoadout();
    // A computer plane's loadout for its task: the load cleared, a loadout
    // of the kind chosen (PLN_PHYS::ChooseLoadout) and its racks built, or
    // a transport's cargo loaded; false when nothing could be carried.
    bool ArmForTask(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse);
    // The type's standard loadout of one kind (1 rockets, 4 bombs, 5 a
    // torpedo, as PLN_PHYS::ChooseLoadout places them within the fuel the
    // plane carries): the load cleared, the kind's stores chosen and the
    // racks built under the game's rules; false when nothing is carried.
    bool ApplyLoadoutPreset(int kind);

    // ---- ordnance release (plane_release.cpp) ----
    // The pilot's requests: rockets armed while the trigger is held, a bomb
    // salvo started (mode: inert bombs when not 0), a torpedo armed; the
    // Stop forms end them (and answer false).
    bool FireRockets();
    bool StopRockets();
    bool DropBombs(int mode);
    bool StopBombs();
    bool DropTorpedo();
    // Each step: the bodies the racks let go of become the mission's stores
    // through PLANE_STORES; true when one was released.
    bool LaunchRockets();
    bool ReleaseBombs();
    bool ReleaseDropTanks();
    bool ReleaseTorpedoes();
    // The four releases in their order; the mission's switch may hold the
    // last three back for planes other than the player's.
    void StepStores();
    // The type's country of a store kind (0 bombs, 1 rockets, 2 the drop
    // tank's key, 3 torpedoes).
    int StoreCountry(int kind) const;
    bool FuselageBombsNeeded() const;
    std::uint8_t rocketRequest = 0, bombRequest = 0;
    // The stores still hanging on each station, filled from the racks each
    // time the loadout is mounted and emptied one by one as they go.
    PLANE_PAYLOAD payload;
    void FillPayloadSlots();
    // The summary of the racks' counts the network state and films carry.
    std::uint32_t GetPayloadSummary() const;
    // The type has group g's visual slots (bit 31 of its maximum rack word).
    bool HasPayloadGroup(int group) const;
    void FilterByRole();
    void FilterByOrdnanceWindows();
    // Stores released since the plane was made: rockets, bombs, drop tanks, torpedoes.
    int storesReleased[4] = {};
    // Set when the plane took over the lead of its flight group.
    bool groupLeader = false;
    // The mission's reloads (plane_reloads.cpp): the rockets, bombs or
    // torpedoes the plane asked for mounted again over what it still
    // carries, its request kept; rockets and bombs only where the game
    // definition gives them to the role (0 and 1 as fighters). The losses
    // of one group's rack (-1: every group) take its stores and their slots.
    bool ReloadRockets();
    bool ReloadBombs();
    void ReloadTorpedoes();
    void ReloadCargo();
    // The mission's automatic reloads, each step of the player's plane: a
    // kind asked for and used up is mounted again where the definition
    // leaves it unlimited ("LimitedRockets" 0, or N: N - 1 reloads a
    // sortie; "LimitedBombs" and "LimitedTorpedoes" 0), and a still-held
    // fire or drop request goes on; nothing while noAutoReload is set.
    void ReloadExhausted(const GAME_DEF& definition);
    bool LoseRackRockets(int group) { return LoseRackStores(group, PLOAD::kRocket); }
    bool LoseRackBombs(int group) { return LoseRackStores(group, PLOAD::kBomb); }
    bool LoseRackTorpedo(int group) { return LoseRackStores(group, PLOAD::kTorpedo); }
    bool LoseRackDropTank(int group) { return LoseRackStores(group, PLOAD::kDropTank); }
    // A transport's cargo amount of the network records (plane_cargo_amount.cpp):
    // units on board, or the bulk cargo's mass for kinds 2 to 5 (0 for
    // kind 0); setting it rebuilds the cargo of the plane's kind.
    std::uint16_t GetCargoAmount() const;
    void SetCargoAmount(std::uint16_t amount);
    // A network copy: what its owner released since the last summary
    // (plane_remote_releases.cpp) leaves its racks, as projectiles when
    // replay is set; a grown summary mounts the loadout again.
    void ReplayRemoteReleases(std::uint32_t received, bool replay);
    std::uint32_t LastPayloadSummary() const { return lastPayloadSummary_; }
    // The game definition's "RocketFuseType" with the group's fuse bit on a
    // released rocket's fuse.
    void SetRocketFuseOf(PHYS_ROUND_BODY& body, int group) const;
    // ---- end of ordnance release ----

    // Where the air-target grid keeps this plane (plane_air_targets.cpp),
    // so that a move finds its entry without a lookup; good only while the
    // generation is the grid's and the entry there names this plane.
    struct GRID_PLACE {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };
    GRID_PLACE gridPlace;
    // Fetches into the cache what a gunner's target search reads of this
    // plane: its model's pointer (in the object's first two lines), its side
    // and its flight state. Only a hint.
    void PrefetchTargetFields() const;
    // With fewer planes in the world than this their memory stays in the
    // cache from one tick to the next: nothing is fetched ahead.
    static constexpr std::size_t kFetchAheadFrom = 16;

private:
    void ShiftWingBomb(int group, PHYS_CYLINDRICAL_BODY& body) const;
    void FollowPilotTriggers();
    void Reload(std::uint32_t rackFromRequest, std::uint32_t bayFromRequest);
    bool LoseRackStores(int group, PLOAD::KIND kind);
    void PointStepsBack(int n, double out[3]) const;
    void ReplayBombs(PLN_BAY_OR_RACK& rack, int group, int count, bool replay);
    void ReplayRockets(PLN_BAY_OR_RACK& rack, int group, int count, bool replay);
    void ReplayTorpedoes(PLN_BAY_OR_RACK& rack, int group, int count, bool replay);
    void ReplayDropTank(PLN_BAY_OR_RACK& rack, int group, bool replay);
    std::uint32_t lastPayloadSummary_ = 0;
    float startAmmoMass_ = 0.0f;
    float startFixedFullMass_ = 0.0f;

public:
    // ---- airfield service refills (plane_service.cpp) ----
    // Re-mounts of the drop tanks or the ordnance of the request (the
    // removals answer false when nothing was requested); the requested
    // load words stay as they were.
    void RefitDropTanks();
    bool RemoveDropTanks();
    void RearmOrdnance();
    bool RemoveOrdnance();
    // The current fuel set, or the fuel in the tanks plus the amount.
    void SetFuel(float amount);
    void AddFuel(float amount);
    // The guns of a position appended from the centre line outwards, each
    // once, up to 32 entries (fixed guns, or the gunners' guns).
    void CollectFixedGuns(PLN_GUN** list, int& count, int position);
    void CollectGunnerGuns(PLN_GUN** list, int& count, int position);
    // The guns loaded up to the mass, or topped up by it, in the loading
    // order (order 1 or more: the gunners' guns first).
    void SetAmmunition(float mass, int order);
    void AddAmmunition(float mass, int order);
    // What the last SetAmmunition loaded, and the fixed guns' full mass then.
    float StartAmmunitionMass() const { return startAmmoMass_; }
    float StartFixedFullMass() const { return startFixedFullMass_; }
    // Set once the service set the ordnance from a granted amount: the
    // mission's automatic reloads then skip the plane.
    int noAutoReload = 0;
    int rocketReloads = 0;  // the automatic rocket reloads of this sortie
    int reloadsBarred = 0;  // bits 0-2: rockets, bombs, torpedoes mounted nothing
    void Remount(const std::uint32_t words[3][2], bool dropTanks);
    bool DropTanksRequested() const;
    bool OrdnanceRequested() const;
    // ---- end of airfield service refills ----

    // ---- guns ----
    GUN_MANAGER& Guns() const { return *guns_; }

    // ---- gunner positions (plane_gunners.cpp) ----
    PLANE_GUNNERS& Gunners() const { return *gunners_; }
    // The computer guns and gunners of the gunner positions, from the type's records.
    void BuildGunners();
    // ---- end gunner positions ----

    // ---- the step ----
    bool Step();
    // The end of a flight (Step answered false): explosion, crash, ditching.
    void OnStepEnded();
    int UpdateSurfaceState();
    void UpdateModelMatrix();
    void SetHidden(bool hide);
    bool Hidden() const { return !shown_; }
    void Crash();
    void Explode();
    void Ditch();
    void SettleWreck();
    void SetPose(const VECTOR3& position, const VECTOR3& forward, const VECTOR3& up);
    // A deck moved to another ship: a plane standing on it is put back at
    // the deck's start place.
    void OnShipMoved(TERRAIN_WORLD::AIRFIELD& ship);
    // A deck moved with its ship: a plane on its list keeps its place and
    // axes in the deck's frame.
    void RideDeck(const TERRAIN_WORLD::AIRFIELD& deck);
    // The deck start commands online (-1, 0, 1): 1 when refused or not
    // applicable, 0 when done.
    int CarrierDeckCommand(int command);
    // The start state the plane last told the server with message 55 (1
    // restarting at its airfield, 0 not, -1 none since its last start).
    int StartState() const { return carrierState_; }
    void SetStartState(int state) { carrierState_ = state; }
    bool OnDeck() const { return onDeck_; }
    TERRAIN_WORLD::AIRFIELD* NearDeck() const { return nearDeck_; }
    // The catapult and cables of the deck under the plane, before its step.
    void UpdateDeckContact();
    // Whether a plane standing at the catapult lets it push: on its wheels
    // with its engines at high power.
    bool CatapultMayPush() const;
    // Whether the hook holds a cable: caught as the plane runs onto the
    // cables just after touching down, held until it stops or leaves the deck.
    bool HookHolds(bool atCables);
    // The planes standing on a deck.
    static const std::vector<PLANE*>& PlanesOnDeck(const TERRAIN_WORLD::AIRFIELD& deck);
    void StopEngines();
    void StartEngines();
    bool AllEnginesStopped() const;
    float GroundZ() const { return groundZ_; }
    float HeightAboveGround() const { return heightAbove_; }
    int SurfaceTypeUnder() const { return surfaceType_; }
    bool InClouds() const { return inClouds_; }
    void SetInClouds(bool inClouds) { inClouds_ = inClouds; }
    int StoppedSteps() const { return stoppedSteps_; }
    bool ServiceRequested() const { return serviceRequested_; }
    // The data's margin a remote copy keeps above the ground (twice it).
    float LowHeightMargin() const { return lowHeightMargin_; }
    void SetLowHeightMargin(float margin) { lowHeightMargin_ = margin; }
    // The steps a remote copy may still run before the next state.
    void SetNetworkSteps(int steps) { networkSteps_ = steps; }
    const PLANE_DOOR& Canopy() const { return canopy_; }
    const PLANE_DOOR& CargoDoor() const { return cargoDoor_; }
    const PLANE_DOOR& BombBay() const { return bombBay_; }
    float Lever() const { return lever_; }
    // Door commands (immediate: jump to the end); the per-step door motion.
    void OpenCanopy(int immediate);
    void CloseCanopy(int immediate);
    void OpenCargoDoor(int immediate);
    void CloseCargoDoor(int immediate);
    void JamCargoDoor();
    void OpenBombBay();
    void CloseBombBay();
    void StepDoors();
    // The player's gear key: reverses a moving gear, else lowers or raises it.
    void ToggleGear();
    // The lever is the wheel brake.
    void SetLeverPosition(float lever) {
        lever_ = lever;
        SetWheelBrake(lever);
    }

    // ---- pilots and tasks ----
    void Regulate() override;
    // True when the plane is idle: no task, the dummy pilot (or out of the world).
    bool UpdatePilot();
    void SetPilot(PLNPILOT& pilot);
    PLNPILOT& Pilot() const { return *pilot_; }
    void SetPilotField(PLNPILOT& pilot) { pilot_ = &pilot; }
    // The plane back to its idle pilot (the dummy pilot).
    virtual void ResetManeuver();
    // The plane into the list of regulated objects (at its tail).
    void Rejoin() { MoveToListTail(); }
    // The task stack: the top task or null ("None").
    void PushTask(PLANE_TASK& task);
    void PopTask();
    void PopAllTasks();
    PLANE_TASK* TopTask() const { return tasks_.empty() ? nullptr : tasks_.back(); }
    int TopTaskKind() const;
    const char* TopTaskName() const;
    void OnTasksChanged() { Rejoin(); }
    // The top task's, then the pilot's.
    bool CanInterruptTask() const override;
    // The computer units' task stack: a push puts the plane back among
    // the regulated objects; the plane's group and its place in it.
    void OnTaskStackChanged() override { Rejoin(); }
    AI::UNITI* GetGroup() const override;
    AI::UNITI* GetNextMember() const override;
    AI::UNITI* GetPrevMember() const override;
    void AttachRegulator(AI::REGULATOR<PLANE>& regulator) { Attach(regulator); }

    // ---- faces ----
    // 0 while in clouds, else 1 shifted left by the camp.
    int GetSideMask() const;
    // "Pilot : %s Task: %s [%s] %s": pilot's title, task, group or "NoUnit", " Clouds".
    std::string GetDebugLabel() const;
    const char* GroupName() const { return groupName_.empty() ? nullptr : groupName_.c_str(); }
    void SetGroupName(const std::string& name) { groupName_ = name; }
    VECTOR3 GetVelocity() const;
    VECTOR3 GetForward() const;

    // ---- per-frame state checks and effects (plane_state_checks.cpp, plane_effects.cpp) ----
    // Once a frame: registrations, shadow, damage state, bail-out, drop
    // tanks, ground type and taxiing damage, effects, low fuel.
    void CheckState();
    void CheckDamageState();
    // The player's pilot without oxygen high up: warnings, then death.
    void CheckOxygen();
    // The oxygen-mask key: on and off while there is oxygen and the pilot lives.
    void ToggleOxygenMask();
    // The damage trails and ground effects in step with the state.
    void UpdateEffects();
    // Every effect source released (the plane leaves, breaks up or is restored).
    void ClearEffects() { checks_.effects.Clear(); }
    // Every filing for the computer units taken out (leaving the world).
    void DropUnitRegistrations();
    const PLANE_CHECKS& Checks() const { return checks_; }

    // The planes in the world, oldest first.
    static std::vector<PLANE*> InWorldPlanes();

    // ---- network replication (plane_replication.cpp) ----
    // The owned plane's creation record (answers false when nothing was
    // registered), its state record by the urgent flag and state kind (-1
    // none), message 73; a network copy applies the state and message 73 of
    // its owner, blends its position every frame and is dead-reckoned.
    bool SendCreateMessage();
    void SendNetState(bool urgent, int kind);
    void ApplyNetState(const std::uint8_t* record, int length);
    void SendSupplies();
    void ApplySupplies(const std::uint8_t* message, int length);
    void SmoothNetPosition();
    void AdvanceNetSteps(int n);
    void RefreshNetSurface();
    int CountNetSteps(int n);
    int UpdateNetRangeFlag(float viewDistance);
    // The network object kind (8 for a type with gunner positions, else 1).
    int NetObjectKind() const;
    bool CreationSent() const { return net_.creationSent; }
    bool NearCamera() const { return net_.nearCamera; }
    bool StateReceived() const { return net_.stateReceived; }
    bool RearmPending() const { return net_.rearm; }
    bool NetFresh() const { return net_.fresh; }
    // The gunner position the owner's player works (0 none).
    int ViewedGunner() const { return net_.viewedGunner; }
    // The player's plane: the gunner position the player works in a
    // gunner's view (its index + 1, 0 none), sent with its states.
    void SetWorkedGunner(int position) { net_.viewedGunner = IsRemote() ? net_.viewedGunner : position; }
    // The state record's cut codes and mask (plane_net_damage.cpp): a cut
    // section's place scaled by the type's ranges; a copy takes the
    // sections its owner cut further inboard than its own and cuts them.
    void PackNetCuts(PLANE_STATE_RECORD& record) const;
    void ApplyNetCuts(const PLANE_STATE_RECORD& record, bool fresh);
    // The fuel tanks' fire and leak bits (burning kinds 0x10..0x80, the
    // leaking kinds 4 bits above), and a copy following them.
    int NetFuelTankBits() const;
    void ApplyNetFuelTankBits(int bits);
    // ---- hits and damage (plane_hits.cpp) ----
    // A shot struck the plane at a section (hit point in plane axes:
    // lateral, longitudinal, vertical).
    void OnHit(PLANE_SHOT& shot, int section, const VECTOR3& point);
    // A shot at a distance (negative: unknown) with a strength; 1 applied.
    int OnProjectileHit(PLANE_SHOT& shot, float distance, float strength);
    // A shot's strike at a world point shown: the hit effect (with its
    // sound and film record) and a burst of debris at the point in plane
    // axes, as a direct hit shows them.
    void ShowShotHit(PLANE_SHOT& shot, const VECTOR3& worldPoint);
    // An explosion of a source's game object (null: nothing) at a world point.
    using INTERFACE_OBJECT::OnExplosionHit;
    int OnExplosionHit(float strength, GAME_OBJECT* source, int camp, const VECTOR3& position);
    // A hit at a world point spread over the sections; 1.
    int ApplyHitAt(GAME_OBJECT* shooter, int weapon, int sourceClass, int camp, float distance,
                   float strength, const VECTOR3& position, PLANE_SHOT* shot);
    // A hit another client computed against its copy of this plane.
    void ApplyHitReport(PLANE& shooter, int weapon, int sourceClass, int section, float strength,
                        std::int16_t a, std::int16_t b, std::int16_t e);
    // The section text number of an applied hit, 0 when refused.
    virtual int ApplyDamage(int weapon, int sourceClass, GAME_OBJECT* shooter, int camp, int section,
                            float strength, const VECTOR3* point);
    int GetInjuryPercent() const;
    int GetLastHitDamage() const;
    // The pilot's vitality: the flight model's condition, restored with it.
    float Vitality() const { return condition; }
    const PLANE_HIT_INFO& LastHitInfo() const { return lastHitInfo_; }
    const std::vector<PLANE_ATTACKER>& Attackers() const { return attackers_; }
    // The attacker who last hit the player's plane (count 0: none).
    const PLANE_ATTACKER& HitBy() const { return hitBy_; }
    void ClearHitBy() { hitBy_ = PLANE_ATTACKER{}; }
    // An attacker's object number changed (message 94): the last hit's and
    // the attackers' entries of that owner and number take the new number;
    // attackers not heard of for five minutes of game time go.
    void RenumberAttacker(int owner, int oldNumber, int newNumber);
    // Read from the type's physics data at the first hit; tests may set it.
    PLANE_HIT_GEOMETRY& HitGeometry();
    // Where the next cut of a section falls (the flight model's section order).
    float CutPosition(int section) const { return cutPositions_[section]; }

private:
    // The shot's hit effect (with its sound and film record) and its burst
    // of debris at a point in plane axes.
    void ShowHitEffect(PLANE_SHOT& shot, int section, const VECTOR3& point);
    int SectionDamage(int weapon, int section, float& strength, const VECTOR3* local, bool applies);
    int FuselageHit(int weapon, int section, float strength, const VECTOR3* local, bool applies);
    int PilotHit(float strength, bool applies);
    int StabiliserHit(int weapon, int section, float strength, const VECTOR3* local, bool applies);
    int GearHit(int weapon, int section, float strength, const VECTOR3* local, const VECTOR3* point);
    int RackHit(int weapon, int section, float strength, const VECTOR3* local);
    void RecordAttacker(GAME_OBJECT* shooter, int sourceClass, int camp, float strength);
    void TellPlayer(GAME_OBJECT* shooter, int sourceClass, int camp, int section, int text, float strength,
                    bool withPoint);
    void ReportHitOnCopy(GAME_OBJECT* shooter, int weapon, int sourceClass, int section, float strength,
                         const VECTOR3* point);
    void Kick(const VECTOR3& direction, float strength, const VECTOR3& point, float limitJ);
    void AddDebris(int type, const VECTOR3& point);
    PLANE_HIT_INFO lastHitInfo_;
    std::vector<PLANE_ATTACKER> attackers_;
    PLANE_ATTACKER hitBy_;
    PLANE_HIT_GEOMETRY hitGeometry_;
    bool hitGeometryRead_ = false;
    int pilotKilled_ = 0;
    float cutPositions_[8] = {};
    // ---- end of hits and damage ----

public:
    // ---- break-up (plane_breakup.cpp) ----
    // The flight model's commit: cuts the sections with pending breaks off
    // the model and its shadow, flings the pieces, then commits the masks.
    void CommitDamage(int spread, int resting) override { CommitDamage(static_cast<float>(spread), resting); }
    void CommitDamage(float spread, int resting);
    // The whole plane comes apart (explosion, wreck).
    void BreakUp(float spread, int resting);
    // Section 0..8: left, right wing, left, right stabiliser, centre, left,
    // right fin, rear, front fuselage.
    void CutSection(int section, int deferShadow, float spread, int resting);
    bool ShadowGearLost(int section) const;
    void CollectShadowAnimations();
    // The type's break-up block (no levels when the record has none).
    const PLN_BREAK_TABLE& BreakTable();

private:
    int BreakLevelFor(int section);
    void CarrySectionItems(int section, float p, float distance, const PLN_BREAK_LEVEL& level);
    void LoseSectionGuns(int section, float p, const PLN_BREAK_LEVEL& level);
    void LoseCentreEngine(int section);
    void ClearSectionEffects(int section, float p);
    void FlingPiece(int section, OBJECT* piece, float previous, float spread, int resting);
    void DropParticleEffects();
    void DropDetachableNodes();
    void LoseWingEngines(bool left, float distance);
    void CutCollision(int section, float position, const PLN_BREAK_LEVEL& level);
    void CutDrawnSection(int section, float position, bool quiet);
    void StartBreakEffects(int section, float position);
    void CutBoomsWithWing(float distance, int deferShadow, float spread, int resting);
    void LiftOffWing(bool left, float r, float v, VECTOR3& velocity, VECTOR3& spin) const;
    void DressModel();
    void RestoreModel();
    void ShowCampMarkings();
    static constexpr int kMarkingsRunning = -1;    // a loaded model's paint, on its frame clock
    int markingsShown_ = kMarkingsRunning;         // the paint's frame the model shows
    std::shared_ptr<PLN_BREAK_TABLE> breakTable_;  // shared: the type stays incomplete here
    std::vector<std::uint8_t> partAlive_;
    COLLISION_PART_MASK partMask_;
    // ---- end of break-up ----

    void PlaceLocal(bool onGround, const VECTOR3* position, const VECTOR3* direction);
    void PlaceRemote(bool onGround, const VECTOR3* position, const VECTOR3* direction);
    float AirStartHeight(float height) const;
    void FindAirStartPoint(VECTOR3& point, VECTOR3& direction, float& height);
    void SetCreationHeight(const GAME_DEF* definition, VECTOR3& point) const;
    void CentrePlayerControls(bool onGround);
    void SetGroundStartDoors();
    void SetAirStartDoors();
    void SettleOnGround();
    void MeasureSurface(bool withNormal);
    void StepRemoteLow();
    bool StepRemote();
    void UpdateWind(bool stepped);
    bool TournamentHoldsFire(std::uint32_t now) const;
    void UpdateFlightStateAfterStep(bool& stepped);
    void StepGuns();
    void RunAirfieldService();
    void ReselectAirfield();
    void ServiceDamaged();
    void ReleaseSpot();
    void UpdateDeckList(bool wasFlying);
    void ForgetLostAirfields();
    void JoinDeckList(TERRAIN_WORLD::AIRFIELD& deck);
    void LeaveDeckList();
    // Takes the place on the listed deck, less the deck's motion over the
    // flight-model time the plane has just stepped.
    void KeepDeckPlace(float steppedSeconds);
    // Writes the ground under the plane into the flight model, then one step.
    bool StepFlightModel();

    const PLN_INFO* typeInfo_;
    bool human_;
    bool modelCut_ = false;  // the model lost sections since it was loaded
    OBJECT_CONTROLLER* shadow_ = nullptr;
    std::vector<OBJECT_ANIMATION*> shadowAnimations_;
    float shadowGearPose_ = -1.0f;  // the gear position last posed, -1 none
    std::unique_ptr<PLANE_DRAW_SOURCE> drawSource_;
    float minViewScale_ = 0.0f;

    // Sortie.
    TERRAIN_WORLD::AIRFIELD* airfield_ = nullptr;
    TERRAIN_WORLD::AIRFIELD* nearDeck_ = nullptr;
    int spot_ = -1;
    bool spotRequested_ = false;
    int carrierState_ = -1;
    std::uint32_t nextAirfieldCheck_ = 0;
    bool shown_ = true;
    int startCount_ = 0;
    bool inWorld_ = false;
    bool finished_ = false;
    int gunOwnerMode_ = 0;
    float oxygen_ = 50.0f;
    float healthAtLastHit_ = 100.0f;
    float startHeight_ = 0.0f;
    bool onDeck_ = false;
    bool hooked_ = false;
    TERRAIN_WORLD::AIRFIELD* deckListed_ = nullptr;
    // The place and axes on the listed deck, in its (across, along, up) frame.
    VECTOR3 deckPlace_{0, 0, 0}, deckForward_{0, 1, 0}, deckUp_{0, 0, 1};

    // Surface.
    float groundZ_ = 0.0f;
    float heightAbove_ = 0.0f;
    bool below100_ = false;
    float heightAboveStart_ = 0.0f;
    int surfaceType_ = 0;
    bool inClouds_ = false;
    bool inCloudsCopy_ = false;
    std::uint32_t nextSurfaceCheck_ = 0;
    std::uint32_t nextCloudCheck_ = 0;
    float lowHeightMargin_ = 0.0f;
    int networkSteps_ = 1;

    // Service.
    int stoppedSteps_ = 0;
    bool repairMessageSent_ = false;
    float serviceFactor_ = 1.0f;
    bool serviceRequested_ = false;
    bool reselectAirfield_ = false;
    bool recordStartHeight_ = false;
    bool parkedOnDeck_ = false;

    PLANE_DOOR canopy_, cargoDoor_, bombBay_;
    float lever_ = 0.0f;

    PLNPILOT* pilot_ = nullptr;
    std::vector<PLANE_TASK*> tasks_;
    std::unique_ptr<GUN_MANAGER> guns_;
    std::unique_ptr<PLANE_GUNNERS> gunners_;  // gunner positions
    int pilotTriggers_ = -1;                  // the triggers the computer pilot holds (none)
    std::string groupName_;

    // State checks.
    bool Crippled() const;
    void UpdateShadowDarkness();
    void CheckGroundType();
    void CheckLowFuel();
    void HoldRemoteAboveGround();
    void ReportPilotLoss();
    void ReportShotDown(PLANE_STATE_HOST& host) const;
    void ReleaseEmptyDropTanks();
    void UpdateUnitRegistrations();
    void FileAsAirTarget(bool flying);
    bool WingsKillPilot() const;
    void UpdatePilotHealth();
    void UpdateDamageTrails();
    void UpdateGroundEffects();
    void ApplyGroundEffects(const bool* wanted, const VECTOR3* points);
    VECTOR3 EmissionDirection() const;
    PLANE_CHECKS checks_;
    std::unique_ptr<PLANE_GUN_TARGET> gunTarget_;
    std::unique_ptr<PLANE_GROUND_FILING> groundFiling_;
    // ---- network replication ----
    struct NET_REPLICA {
        bool creationSent = false;
        bool stateReceived = false;
        bool fresh = true;  // a copy before its first applied state
        bool rearm = false;
        bool nearCamera = false;
        int viewedGunner = 0;
        double previous[3] = {};  // flight-model order
        VECTOR3 previousForward{0.0f, 0.0f, 1.0f}, previousSide{1.0f, 0.0f, 0.0f};
        VECTOR3 receivedForward{0.0f, 0.0f, 1.0f};
    };
    NET_REPLICA net_;
    // The phases of applying an owner's state record.
    void TakeNetPose(const PLANE_STATE_RECORD& r);
    void PlaceNetCopy(const PLANE_STATE_RECORD& r);
    void FollowNetGearAndFlaps(const PLANE_STATE_RECORD& r);
    void RejectBadNetPose(const PLANE_STATE_RECORD& r);
    void TakeNetVelocities(const PLANE_STATE_RECORD& r);
    void TakeNetControls(const PLANE_STATE_RECORD& r);
    void TakeNetGunners(const PLANE_STATE_RECORD& r);
    void TakeNetSwitches(const PLANE_STATE_RECORD& r, bool fresh);
    void FollowNetFires(const PLANE_STATE_RECORD& r);
    void SetNetDoors(const PLANE_STATE_RECORD& r);

    // ---- sounds (plane_sounds.cpp) ----
public:
    // The plane's sound owner, made on first use; the switching of a step.
    PLANE_SOUNDS& Sounds();
    // The switched sounds (flight state, guns, gear, engines, flaps), then
    // the frame's ground and cockpit rules; UpdateSounds runs both.
    void UpdateSwitchedSounds();
    void UpdateGroundSounds();
    void UpdateSounds();

private:
    struct SOUNDS_DELETER {
        void operator()(PLANE_SOUNDS* sounds) const;
    };
    std::unique_ptr<PLANE_SOUNDS, SOUNDS_DELETER> sounds_;

    // ---- flaps, dive brake and door automation (plane_door_automation.cpp) ----
public:
    // The next or previous flap stage with the flaps' sound; false when refused.
    bool ExtendFlaps();
    bool RetractFlaps();
    float DiveBrake() const { return diveBrake_; }
    // Doors open, close and tear off by themselves while set.
    bool doorAutomation = true;

private:
    void AutomateDoors();
    void StepDiveBrake();
    float diveBrake_ = 0.0f;

    // ---- bail-out and drops (bail_out.cpp) ----
public:
    // Flying, and neither the pilot killed nor the plane abandoned.
    bool CanBailOut() const;
    // Orders the crew out; BailOutStep lets the next one jump, 51 steps apart.
    void BailOut();
    void BailOutStep();
    bool BailingOut() const { return bailOutTime_ != 0; }
    // Starts (or goes on with) a transport's drop run without the crew
    // leaving; true while dropping. A standing transport opens its door.
    bool StartDrop();
    // Drops the next paratrooper or container when its time has come.
    bool DropStep();
    // The flight model lost cargo units: a local plane online reports them.
    void OnCargoLost(int count) override;

private:
    void Jump();
    std::uint32_t bailOutTime_ = 0;  // the step of the last jump, 0 none running
    // ---- end of bail-out and drops ----
};

// The plane of a unit: null unless the unit's class name is "PLANE".
PLANE* AsPlane(AI::UNITI* unit);
// The nearest plane in the world whose side mask shares a bit with the mask,
// other than the excluded unit; null when none.
AI::UNITI* FindNearestPlane(const VECTOR3& position, int sideMask, const AI::UNITI* excluded);
// The nearest usable carrier deck of the camp (-1: any) within the distance; null when none.
TERRAIN_WORLD::AIRFIELD* FindNearestCarrierDeck(const VECTOR3& position, int camp, float distance);

}  // namespace PLANES
