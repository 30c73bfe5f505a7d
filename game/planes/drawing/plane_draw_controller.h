#pragma once

// PLANE_DRAW_CNTRL ("C_PLN_DRAW"): the one controller that moves the parts of
// a plane's external model. On attach it finds the movable parts by their
// node ids (1..301); every frame it turns the control surfaces, flaps,
// propellers and wheels from the flight model, switches propeller blades and
// disc, raises and lowers the gear, and switches the whole model off when
// the plane is too far or too small on screen. It hangs a copy of the kept
// muzzle-fire model under each fixed gun's muzzle node, shown while the gun
// fires, and copies of the kept store models on the ordnance stations while
// the plane carries them (plane_gun_fire.cpp, plane_stores_display.cpp). It
// reads its inputs through a PLANE_DRAW_SOURCE (the plane) and hides nodes
// with itself as the key.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/controller.h"
#include "planes/drawing/draw_nodes.h"
#include "planes/drawing/keyed_animations.h"
#include "planes/weapons/plane_payload.h"

namespace PLANES {

// What the draw controller reads of its plane each frame.
struct PLANE_DRAW_STATE {
    static constexpr int kEngines = 4;
    static constexpr int kLegs = 3;
    bool viewed = true;         // false: no view mode (the distance counts as 1)
    float viewDistance = 1.0f;  // from the camera
    float viewScale = 1.0f;     // projected scale; below 0 when not known
    float visibleDistance = 3000.0f;
    float minViewScale = 0.0f;
    bool hidden = false;  // the view hides the plane (cockpit views)
    bool networkCopy = false;
    bool catchingUp = false;  // more than 25 steps pending this frame
    std::uint32_t stateFlags = 0;
    int flightState = 0;
    int role = 0;
    int engineCount = 1;
    int finCount = 1;
    float time = 0.0f;                                     // the flight model's simulated time (s)
    float rudder = 0.0f, elevator = 0.0f, aileron = 0.0f;  // -1 .. 1
    float flapAngle = 0.0f;                                // radians
    float flapExtension = 0.0f;                            // 0 .. 1
    float enginePower[kEngines] = {};
    float propellerDirection[kEngines] = {};  // 0: by engine parity
    float propellerSpeed = 1.0f;
    float gearExtension[kLegs] = {1.0f, 1.0f, 1.0f};  // 0 up .. 1 down
    int gearMotion[kLegs] = {};                       // <0 raising, >0 lowering
    bool fixedGear = false;
    float wheelSpeed[kLegs] = {};
    bool hasUndercarriage = false;       // the flight model has an undercarriage element
    float strutCompression[kLegs] = {};  // 0 extended .. 1 compressed
    float suspensionScale = 0.0f;        // the type's scale of the main legs' own animations
    // The doors' states (0 open, 1 closed, 2 opening, 3 closing, 4 lost,
    // 5 undecided) and counters (canopy 0..50, cargo door 0..20, bomb bay 0..40).
    int canopyState = 5, cargoDoorState = 5, bombBayState = 5;
    int canopyCounter = 0, cargoDoorCounter = 0, bombBayCounter = 0;
    bool canopyCanBeLost = false;
    // The doors work themselves (the flight model's door automation).
    bool doorAutomation = true;
    // An undecided canopy or cargo door shows closed (an engine runs, the
    // plane flies or its indicated airspeed is at least 16), else open.
    bool doorsResolveClosed = false;
    float diveBrake = 0.0f;    // 0 .. 1
    float slats = 0.0f;        // 0 .. 1
    int flapMotion = 0;        // <0 retracting, >0 extending
    float gaugePower[3] = {};  // the engines' gauge power: all, first, second
    // Bit g - 1: the fixed gun of gun number g fired this step.
    std::uint32_t firedGuns = 0;
    // The plane-arming screen's 3D view is open.
    bool armingPreview = false;
    // The type hangs bombs and drop tanks on the same stations of a rack.
    bool sharedStations = false;
    // The loads on the three racks; null: none.
    const PLANE_PAYLOAD* payload = nullptr;
    // Bit t: the gun of turret description t fires.
    std::uint32_t turretsFiring = 0;
    // The aim of turret description t's gun in model axes: its horizontal
    // direction scaled by the elevation's cosine, and the elevation's sine.
    float turretAim[10][3] = {};
};

// What the draw controller reads of its plane when it is attached: the
// fixed guns (in the gun manager's order) and whether the fire and store
// models it hangs animate in a world or show still in the arming preview.
struct PLANE_DRAW_GUN {
    int number = 0;        // the gun number (1 ..), also its muzzle id - 129
    float calibre = 0.0f;  // metres
};
// A turret description of the type with its gun (gun number 0: none).
struct PLANE_DRAW_TURRET {
    int gunNumber = 0;
    int elevatingId = 0;
    int muzzleId = 0;  // the first barrel's; the next barrels the next ids
    int barrels = 0;
    float calibre = 0.0f;
    int traversingId = 0;                // 0: a one-part turret
    float rest[3] = {0.0f, 1.0f, 0.0f};  // the gun's rest direction
};

// A turret of the model: the nodes its gun's aim turns, the fire under its
// barrels and the aim last applied.
struct PLN_3D_TURRET_DESCR {
    int gunNumber = 0;
    bool twoParts = false;  // a separate traversing part
    bool fireShown = false;
    int barrels = 0;
    CORE::ARRAY<OBJECT*> elevating;   // turned in elevation (both angles for one part)
    CORE::ARRAY<OBJECT*> traversing;  // turned in azimuth
    CORE::ARRAY<OBJECT*> fire;
    float rest[3] = {0.0f, 1.0f, 0.0f};
    float lastAim[3] = {0.0f, 1.0f, 0.0f};
};
// Turns the turret's parts from the gun's rest direction to the aim (model
// axes: the horizontal direction scaled by the elevation's cosine, and the
// elevation's sine); nothing when the aim is the one last applied.
void AimTurret(PLN_3D_TURRET_DESCR& turret, const float aim[3]);
struct PLANE_DRAW_SETUP {
    static constexpr int kFireGuns = 10;
    static constexpr int kTurrets = 10;
    int fixedGuns = 0;
    PLANE_DRAW_GUN guns[kFireGuns];
    int turretCount = 0;
    PLANE_DRAW_TURRET turrets[kTurrets];
    bool worldLoaded = true;
    bool armingPreview = false;
    // The shock absorbers 108, 118 and 128 carry their own animations only.
    bool deepGearAnimations = false;
};

class PLANE_DRAW_SOURCE {
public:
    virtual ~PLANE_DRAW_SOURCE() = default;
    virtual void ReadDrawState(PLANE_DRAW_STATE& state) const = 0;
    // A plane without fixed guns by default.
    virtual void ReadDrawSetup(PLANE_DRAW_SETUP& setup) const { setup = PLANE_DRAW_SETUP(); }
};

class PLANE_DRAW_CNTRL : public OBJECTCONTROLLERQ<PLANE_DRAW_CNTRL>, private DRAW_NODE_IDS {
public:
    static constexpr const char kClassName[] = "PLANE_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_PLN_DRAW";
    static constexpr int kIds = 302;
    static constexpr float kNearTier = 1500.0f;
    static constexpr float kDetailTier = 500.0f;

    using NODES = CORE::ARRAY<OBJECT*>;

    explicit PLANE_DRAW_CNTRL(const PLANE_DRAW_SOURCE* source = nullptr) : source_(source) {}
    // A controller for the same plane with copies of the node lists and the
    // turrets; no model until the attach that follows.
    OBJECT_CONTROLLER* Clone() const override;

    void Attach(OBJECT& model) override;
    void OnDetach(OBJECT&) override { model_ = nullptr; }
    // 0 without a model or a source; otherwise runs the channels and answers 1.
    int Process(OBJECT& model) override;

    // The nodes that carry an id (after the attach's merges).
    const NODES& Nodes(int id) const;
    // The keyed animations the id drives (after the attach's merges).
    const KEYED_ANIMATIONS& Animations(int id) const;
    // Where the id's first keyed animation stands in its span (0 its start,
    // 1 its end); -1 without one.
    float AnimationFraction(int id) const;
    // Removes every node of the ids first .. first + count - 1 from the model.
    void RemoveNodes(int first, int count);
    // Forgets the ids' nodes; they stay in the model as they are.
    void ForgetNodes(int first, int count);
    int PropState(int engine) const { return props_.state[engine]; }
    int GearState(int leg) const { return gearState_[leg]; }
    // The frames in which the channels ran (the model shown).
    int Frames() const { return frames_; }
    // The muzzle-fire models hung under fixed gun number g's muzzles.
    const NODES& GunFire(int gunNumber) const;
    // The muzzle-fire models of turret description t.
    const NODES& TurretFire(int turret) const;
    // The turret of the gun number, null for none (the last answer first).
    const PLN_3D_TURRET_DESCR* FindTurret(int gunNumber) const;
    int TurretCount() const { return turretCount_; }
    // The near frames that showed some muzzle fire.
    int FireFrames() const { return fireFrames_; }
    // The store models hanging now, and all hung since the attach.
    int StoresHanging() const { return storesHanging_; }
    int StoresHung() const { return storesHung_; }
    // Every channel at once, whatever the distance: after a loadout change
    // and when the plane comes to rest.
    void RefreshAll();
    // The propellers stand still as a dead plane's and the canopy's keyed
    // motion stops where it is (a wreck keeping the plane's model).
    void StopAnimatedParts();
    // Brings the store models of rack 0, 1 or 2 in step with the loads.
    void UpdateRackStores(int rack, const PLANE_DRAW_STATE& s);

    // A section of the plane broke off at p, in the model's space: the wings
    // and stabilisers across x (the left side lost below p, the right above
    // it), the tail below p and the nose above it along y. The break-up has
    // cut the model's meshes and flung the piece; these drop what the cut
    // leaves behind: the parts on the lost side whole or hidden in the model
    // (the other propeller view, empty or shadowed stations, muzzle fire), a
    // lost gear leg, the aerial to the tail, the bomb bay's door parts, and
    // the channels of the parts that went. Quiet (the whole plane coming
    // apart) leaves the stores and the aerial as they are.
    void CutLeftWing(float p, bool quiet);
    void CutRightWing(float p, bool quiet);
    void CutLeftElevator(bool quiet);
    void CutRightElevator(bool quiet);
    void CutRudder1(bool quiet);
    void CutRudder2(bool quiet);
    void CutRudder3(bool quiet);
    void CutTail(float p, bool quiet);
    void CutNose(float p, bool quiet);

private:
    void BindNodes(OBJECT& node, bool deepGear);
    // Moves the source id's nodes (and with animations its animations, else
    // they are dropped) to the target id.
    void Merge(int source, int target, bool animations = true);
    void MergeAll();
    void PoseId(int id, float fraction);
    // Poses the id's animations at the fraction and runs them at the rate
    // (0 stands still).
    void DriveId(int id, float fraction, float rate);
    bool Animated(int id) const { return !Animations(id).IsEmpty(); }
    void ForgetAnimationsWithId(int id);
    void ResetState();
    void Show(int id, bool shown);
    void ShowId(int id, bool shown) override;
    void TurnId(int id, int axis, float angle) override;
    void RotateId(int id, int axis, float angle);
    void AnimateGear(const PLANE_DRAW_STATE& s);
    void AnimateEngines(const PLANE_DRAW_STATE& s);
    void AnimateRudders(const PLANE_DRAW_STATE& s);
    void AnimateElevators(const PLANE_DRAW_STATE& s);
    void AnimateAilerons(const PLANE_DRAW_STATE& s);
    void AnimateFlaps(const PLANE_DRAW_STATE& s);
    void AnimateWheels(const PLANE_DRAW_STATE& s);
    // The keyed parts (plane_keyed_parts.cpp): dive brakes, slats, the
    // throttle levers and animated flaps.
    void AnimateDiveBrakes(const PLANE_DRAW_STATE& s);
    void AnimateSlats(const PLANE_DRAW_STATE& s);
    void AnimateLevers(const PLANE_DRAW_STATE& s);
    bool AnimateKeyedFlaps(const PLANE_DRAW_STATE& s);
    // The canopy's and the cargo door's keyed motion.
    void AnimateCanopy(const PLANE_DRAW_STATE& s);
    void AnimateCargoDoor(const PLANE_DRAW_STATE& s);
    void AnimateBombBay(const PLANE_DRAW_STATE& s);
    float lastDiveBrake_ = 0.0f, lastSlats_ = -1.0f;
    int lastFlapMotion_ = 0;
    // The doors' parts (plane_door_display.cpp): a lost canopy's and a
    // jammed cargo door's parts go, the bail-out parts go with the crew, the
    // bomb bay shows its open or its closed parts.
    void ShowDoors(const PLANE_DRAW_STATE& s);
    int lastCanopy_ = 5, lastCargoDoor_ = 5, lastBombBay_ = 5;
    // Muzzle fire (plane_gun_fire.cpp).
    void AttachGunFire(const PLANE_DRAW_SETUP& setup);
    void ShowGunFire(const PLANE_DRAW_STATE& s);
    // Turrets (plane_turrets.cpp): their fire and their aim.
    void AttachTurrets(const PLANE_DRAW_SETUP& setup);
    void AimTurrets(const PLANE_DRAW_STATE& s);
    PLN_3D_TURRET_DESCR turrets_[PLANE_DRAW_SETUP::kTurrets];
    int turretCount_ = 0;
    mutable int lastFound_ = -1;
    // Drops the nodes of a removed subtree from every kept list.
    void ForgetNodesAmong(CORE::ARRAY<const OBJECT*>& doomed);
    // Section cuts (plane_section_cuts.cpp).
    void CutWing(int side, float p, bool quiet);
    void LoseGearLeg(int leg, const PLANE_DRAW_STATE& s);
    // Removes each id whose first node lies on the lost side of the cut
    // (axis 0 x, 1 y; side -1 below p, +1 above it).
    void RemoveBeyond(const int* ids, int count, int axis, int side, float p);
    void DropFireBeyond(int axis, int side, float p);
    bool ReadState(PLANE_DRAW_STATE& s) const;
    NODES gunFire_[PLANE_DRAW_SETUP::kFireGuns];
    int fireEntries_ = 0;
    std::uint32_t lastFiring_ = 0;
    int fireFrames_ = 0;
    // Stores (plane_stores_display.cpp).
    void ClearStations();
    bool HangStore(int id, PLOAD::KIND kind, std::uint8_t load, bool preview);
    void UpdateStores(const PLANE_DRAW_STATE& s);
    PAYLOAD_GROUP shownLoads_[3];
    int storesHanging_ = 0, storesHung_ = 0;
    bool hangWorld_ = true;
    MATRIX4 rootScale_ = MATRIX4::Identity;

    const PLANE_DRAW_SOURCE* source_ = nullptr;
    OBJECT* model_ = nullptr;
    NODES elements_[kIds];
    KEYED_ANIMATIONS animations_[kIds];
    int engines_ = 1;
    int frames_ = 0;
    std::uint32_t lastFlags_ = 0;
    float lastTime_ = 0.0f;
    float lastRudder_ = 0.0f, lastElevator_ = 0.0f, lastAileron_ = 0.0f, lastFlaps_ = 0.0f;
    PROPELLER_STATE props_;
    int gearState_[PLANE_DRAW_STATE::kLegs] = {};
    float wheelAngle_[PLANE_DRAW_STATE::kLegs] = {};
    float suspension_[PLANE_DRAW_STATE::kLegs] = {};
    void AnimateSuspension(const PLANE_DRAW_STATE& s);
};

}  // namespace PLANES
