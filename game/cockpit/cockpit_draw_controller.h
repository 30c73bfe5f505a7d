#pragma once

// CBN_DRAW_CNTRL ("C_CBN_DRAW"): the controller of the player's cockpit
// model. It works on the model's node table (built at attach from the
// cockpit description) and, only in the cockpit view while the model is
// shown, moves every frame the control surfaces, propellers, flaps, slats,
// canopy, cargo door and undercarriage seen from the seat with its lamps
// and wheels, the seventeen gauge needles, the stick, the throttle levers
// and the clock. At attach it
// switches off the parts of engines the plane lacks, the propeller discs
// when the video preferences want none, the dial face of the other unit
// system and the stores stations. It reads its plane through a
// CBN_DRAW_SOURCE and hides nodes with itself as the key; the node work is
// the plane draw controller's (planes/draw_nodes.h).

#include <cstdint>
#include <vector>

#include "cockpit/cockpit_elements.h"
#include "core/runtime/controller.h"
#include "planes/drawing/draw_nodes.h"
#include "planes/weapons/plane_payload.h"

namespace COCKPIT {

struct COCKPIT_DESCR;
struct COCKPIT_GAUGE_DESCR;

// What the cockpit controller reads each frame of its plane and the settings.
struct CBN_DRAW_STATE {
    static constexpr int kEngines = 4;
    static constexpr int kLegs = 3;
    static constexpr int kTanks = 4;
    // The frame's number: a second call in the same frame does nothing (0: always runs).
    std::uint32_t frame = 0;
    int viewMode = 0;
    bool metric = true;
    bool indicatedAirspeed = true;  // the airspeed setting 0
    bool propellerDiscs = true;     // the video preferences' propeller setting
    std::uint32_t stateFlags = 0;
    std::uint32_t secondFlags = 0;
    std::uint32_t checkedFlags = 0;  // the state check's copy of the flag word
    int flightState = 0;
    int role = 0;
    int finCount = 1;
    int engineCount = 1;
    float time = 0.0f;  // the flight model's simulated time (s)
    float rudder = 0.0f, elevator = 0.0f, aileron = 0.0f;
    float flapExtension = 0.0f, slatExtension = 0.0f;
    float flapAngle = 0.0f;  // radians, as the plane model's flaps turn
    // Doors: 0 open, 1 closed, 2 opening, 3 closing, 4 jammed or lost, 5 undecided.
    int canopy = 1, canopyCounter = 0;
    int cargoDoor = 1, cargoDoorCounter = 0;
    bool canopyLosable = false;                       // the type's canopy can be lost
    float gearExtension[kLegs] = {1.0f, 1.0f, 1.0f};  // 0 up .. 1 down
    int gearMotion[kLegs] = {};
    float wheelSpeed[kLegs] = {};  // rim speeds (m/s)
    bool fixedGear = false;
    bool hasUndercarriage = false;       // the flight model has an undercarriage element
    float strutCompression[kLegs] = {};  // 0 extended .. 1 compressed
    float suspensionScale = 0.0f;        // the type's suspension scale of the leg animations
    bool deepGearAnimations = false;     // the type collects 108 and 118 without descendants
    float diveBrake = 0.0f;              // 0 in .. 1 out
    // Gauges.
    float forwardAirVelocity = 0.0f;  // m/s in the plane's axes
    float airDensity = 1.225f;
    int altitude = 0;            // in display units, as the altimeter setting chooses
    float verticalSpeed = 0.0f;  // m/s
    float heading = 0.0f, bank = 0.0f, pitch = 0.0f;
    float sideslip = 0.0f;
    float indicatedSpeed = 0.0f, horizontalSpeed = 0.0f, trueAirspeed = 0.0f;
    float yawRate = 0.0f;  // the second component of the body angular velocity
    float fuelFraction = 0.0f;
    int tankLayout = 0;
    float tankContent[kTanks] = {}, tankCapacity[kTanks] = {};
    float dropTankContent = 0.0f;             // payload groups 0 .. 2 together
    int dropTankSlots = 0;                    // the drop-tank fields of the type's maximum rack words
    float propellerDirection[kEngines] = {};  // 0: by engine parity
    float propellerSpeed = 1.0f;
    bool catchingUp = false;
    float meanEnginePower = 0.0f;
    float enginePower[kEngines] = {};
    // The power an engine gauge or lever shows: 0 the mean, 1 .. the engine
    // (clamped to the count; four engines show the pairs 0 and 2, 1 and 3).
    float GaugePower(int index) const;
    bool anyEngineRunning = false;
    float meanSmoothedThrottle = 0.0f;
    bool engineRunning[kEngines] = {};
    float smoothedThrottle[kEngines] = {};
    float engineTemperature[kEngines] = {15.0f, 15.0f, 15.0f, 15.0f};
    float load = 1.0f;  // the newest entry of the load history
    // Controls and clock.
    float meanThrottle = 0.0f;
    float engineThrottle[kEngines] = {-1.0f, -1.0f, -1.0f, -1.0f};
    float leverBase = 0.0f;
    int hour = 12, minute = 0;  // the world clock
    // Weapons.
    static constexpr int kTurrets = 10;
    struct TURRET_AIM {
        bool fires = false;                 // bit 0 set and bit 2 clear in the gun's state
        float aim[3] = {0.0f, 1.0f, 0.0f};  // the gun's direction in model axes
    };
    TURRET_AIM turrets[kTurrets];    // by the type's turret description
    int typeNumber = 0;              // the first word of the plane's type record
    std::uint32_t firedGunMask = 0;  // bit g - 1 for the gun of number g that fires
    PLANES::PLANE_PAYLOAD payload;   // the stores still on the stations
};

// A turret description of the plane type with the turret gun it names
// (gun null: the description names none or the plane lacks that gun).
struct CBN_TURRET {
    int gunNumber = 0;
    int elevatingId = 0, traversingId = 0, muzzleId = 0;
    float rest[3] = {0.0f, 1.0f, 0.0f};
    const void* gun = nullptr;
    int barrels = 1;
    float calibre = 0.0f;
};

// A fixed gun as its muzzle fire needs it: the gun manager's number, the
// calibre (m) and its place across the plane (the left wing towards -x),
// which tells the section cuts whose fire goes with a wing or the nose.
struct CBN_FIXED_GUN {
    int number = 0;
    float calibre = 0.0f;
    float lateral = 0.0f;  // the gun's place across the span (left wing negative)
};

class CBN_DRAW_SOURCE {
public:
    virtual ~CBN_DRAW_SOURCE() = default;
    virtual const COCKPIT_DESCR& Header() const = 0;
    virtual void ReadCockpitState(CBN_DRAW_STATE& state) const = 0;
    // The plane's fixed guns, at most max of them; none by default.
    virtual int FixedGuns(CBN_FIXED_GUN*, int) const { return 0; }
    // The type's turret descriptions, at most max of them; none by default.
    virtual int Turrets(CBN_TURRET*, int) const { return 0; }
    // The preloaded models the controller copies under its nodes (not
    // owned; null: none): the muzzle fire of a size 0 .. 3, and the store
    // of a kind by class and country (a drop tank's by class and tank key).
    virtual const OBJECT* FireModel(int) const { return nullptr; }
    virtual const OBJECT* StoreModel(PLANES::PLOAD::KIND, int, int) const { return nullptr; }
    // A new model loaded from the file and a new point light (size,
    // kind), each owned by the caller (DeleteSceneObject); null when none
    // can be made.
    virtual OBJECT* LoadModel(const char*) const { return nullptr; }
    virtual OBJECT* CreateLight(float, int) const { return nullptr; }
};

// A turret seen from the seat: its gun's parts, muzzle fire and last aim.
struct CBN_3D_TURRET_DESCR {
    int gunNumber = 0;
    bool twoParts = false;
    bool fireShown = false;
    int barrels = 0;
    const void* turret = nullptr;
    std::vector<OBJECT*> elevating, traversing, fire;
    float rest[3] = {};
    float lastAim[3] = {};
};

class CBN_DRAW_CNTRL : public OBJECTCONTROLLERQ<CBN_DRAW_CNTRL>, private PLANES::DRAW_NODE_IDS {
public:
    static constexpr const char kClassName[] = "CBN_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_CBN_DRAW";
    static constexpr int kViewCockpit = 2;
    using NODES = std::vector<OBJECT*>;

    explicit CBN_DRAW_CNTRL(const CBN_DRAW_SOURCE* source = nullptr) : source_(source) {}

    void Attach(OBJECT& model) override;
    void OnDetach(OBJECT&) override;
    // Runs the channels in the cockpit view while the model is shown; 1.
    int Process(OBJECT& model) override;

    // Turns every node of the list by the value as the gauge record scales it.
    static void SetGauge(const NODES& nodes, const COCKPIT_GAUGE_DESCR& gauge, float value);
    // The angle SetGauge gives a value (limited, wrapped once, clamped).
    static float GaugeAngle(const COCKPIT_GAUGE_DESCR& gauge, float value);

    // The value a needle turned by the angle shows on the gauge's dial: the
    // inverse of GaugeAngle within the dial's range.
    static float GaugeReading(const COCKPIT_GAUGE_DESCR& gauge, float angle);

    // The hours the hour hand shows at a time of day (0 .. 12, 12 at noon).
    static float HourHandHours(int hour, int minute);

    // A gauge channel as the last frame set it: the gauge record that scaled
    // it, the value given and the angle its needles were turned by.
    static constexpr int kFirstGauge = 200;
    static constexpr int kLastGauge = 246;
    struct SHOWN_GAUGE {
        bool set = false;
        int record = 0;
        float value = 0.0f;
        float angle = 0.0f;
    };
    const SHOWN_GAUGE& ShownGauge(int id) const;

    const NODES& Nodes(int id) const;
    // Deletes the ids' nodes from the model and empties their lists.
    void RemoveNodes(int first, int count);
    // Empties the ids' node and animation lists; the nodes stay in the model.
    void ForgetNodes(int first, int count) { Empty(first, first + count - 1, false); }
    const CBN_ELEMENT_TABLE& Table() const { return table_; }
    int GearState(int leg) const { return gearState_[leg]; }
    int PropState(int engine) const { return props_.state[engine]; }
    int TailLampState() const { return tailLampState_; }
    float Suspension(int leg) const { return suspension_[leg]; }
    int Frames() const { return frames_; }
    // The muzzle-fire models under the muzzles of the gun of number g (list g - 1).
    const NODES& GunFire(int list) const;
    int GunFireLists() const { return static_cast<int>(gunFire_.size()); }
    // The fire models of the fixed guns placed across the plane within
    // [low, high] are taken off the model and deleted; their lists empty.
    void RemoveGunFire(float low, float high);
    const PLANES::PAYLOAD_GROUP& ShownLoads(int group) const { return shownLoads_[group]; }
    const std::vector<CBN_3D_TURRET_DESCR>& Turrets() const { return turrets_; }
    // Empties the turret list (the rear fuselage is gone).
    void ForgetTurrets() { turrets_.clear(); }
    // The program-wide smoothed sideslip and rotation-rate values (they
    // carry over from plane to plane and mission to mission).
    static float& SmoothedSideslip();
    static float& SmoothedRotationRate();

private:
    void ResetState();
    void Show(int id, bool shown);
    void Switch(int first, int last, bool shown);
    void Empty(int first, int last, bool hide);
    // Drops the nodes and animations of removed subtrees from every list
    // (both sorted).
    void ForgetRemoved(const std::vector<const void*>& nodes, const std::vector<const void*>& animations);
    bool Has(int id) const { return !Nodes(id).empty(); }
    bool HasAnimations(int id) const;
    // In place (needles, stick, levers, clock) or about the node's own pivot.
    void Rotate(int id, int axis, float angle);
    void TurnId(int id, int axis, float angle) override;
    void ShowId(int id, bool shown) override { Show(id, shown); }
    void AnimateEngines(const CBN_DRAW_STATE& s);
    // The id's key tracks set to the fraction of their range and run at the
    // rate (0: held there).
    void SetAnimations(int id, float fraction, float rate = 0.0f);
    void AnimateFlaps(const CBN_DRAW_STATE& s);
    void AnimateCanopy(const CBN_DRAW_STATE& s);
    void AnimateCargoDoor(const CBN_DRAW_STATE& s);
    // The door's key tracks (id and second, 0: none) by its state.
    void ApplyDoor(int id, int second, int state, int counter, float step);
    void AnimateRudders(const CBN_DRAW_STATE& s);
    void AnimateElevators(const CBN_DRAW_STATE& s);
    void AnimateAilerons(const CBN_DRAW_STATE& s);
    void AnimateGear(const CBN_DRAW_STATE& s);
    void AnimateTailLamps(const CBN_DRAW_STATE& s);
    void AnimateWheels(const CBN_DRAW_STATE& s);
    void AnimateSlats(const CBN_DRAW_STATE& s);
    void AnimateDiveBrakes(const CBN_DRAW_STATE& s);
    void AnimateSuspension(const CBN_DRAW_STATE& s);
    // The keyed animations driven by the engines' gauge power (260, 280).
    void AnimateGaugePower(const CBN_DRAW_STATE& s);
    void UpdateGauges(const CBN_DRAW_STATE& s);
    void UpdateFuel(const CBN_DRAW_STATE& s);
    void UpdateEngines(const CBN_DRAW_STATE& s);
    void UpdateThrottleGauges(const CBN_DRAW_STATE& s, bool filtered);
    void UpdateClock(const CBN_DRAW_STATE& s);
    void AnimateControls(const CBN_DRAW_STATE& s);
    void Gauge(int id, int record, float value);
    // Muzzle fire and stores (cockpit_weapons.cpp).
    void AttachGunFire(const CBN_DRAW_STATE& s);
    // A new fire model under the node for gun index i (type 69: its half-shot flash).
    OBJECT* AddFireModel(OBJECT& node, int size, int gunIndex, int typeNumber);
    void ShowGunFire(const CBN_DRAW_STATE& s);
    void AttachTurrets();
    void AimTurrets(const CBN_DRAW_STATE& s);
    // The fire model's place, level of detail, clock and switch as attach sets them.
    void PrepareFire(OBJECT& fire, double time);
    void UpdateStores(const CBN_DRAW_STATE& s, int group);
    // Exchanges the models of one station; true when a model was attached.
    bool UpdateStation(int id, PLANES::PLOAD::KIND kind, std::uint8_t slot, std::uint8_t& image);

    const CBN_DRAW_SOURCE* source_ = nullptr;
    const COCKPIT_DESCR* header_ = nullptr;
    OBJECT* model_ = nullptr;
    CBN_ELEMENT_TABLE table_;
    bool firstFrame_ = false;
    int frames_ = 0;
    std::uint32_t lastFrame_ = 0;
    int engines_ = 1;
    float prevRudder_ = -2.0f, prevElevator_ = -2.0f, prevAileron_ = -2.0f;
    float prevThrottle_ = -2.0f;
    float climbRate_ = 0.0f;
    SHOWN_GAUGE shownGauges_[kLastGauge - kFirstGauge + 1];
    float throttleShown_[CBN_DRAW_STATE::kEngines] = {};
    std::uint32_t lastFlags_ = 0;
    float lastFlaps_ = -1.0f;
    int lastCanopy_ = 5, lastCargoDoor_ = 5;
    int gearState_[2] = {5, 5};
    int tailLampState_ = 5;
    float lastTime_ = 0.0f;
    float wheelAngle_[2] = {};
    float suspension_[2] = {-1.0f, -1.0f};
    float lastDiveBrake_ = 0.0f;
    PLANES::PROPELLER_STATE props_;
    std::vector<NODES> gunFire_;
    std::vector<CBN_3D_TURRET_DESCR> turrets_;
    std::uint32_t lastFiring_ = 0;
    PLANES::PAYLOAD_GROUP shownLoads_[3];
};

}  // namespace COCKPIT
