#pragma once

// The manoeuvre framework: the parameter record MNVR_PARAMS, the manoeuvre
// base PLNMNVR (a pilot of the planes that flies one figure through
// Begin, Tick and End), the factory base MNVRFACTORY and StartManeuver,
// the one way a manoeuvre is started.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

#include "core/maths/vector.h"
#include "pilots/pilot_plane.h"
#include "planes/crew/plane_pilot.h"

namespace AI {
class UNITI;
}

namespace PILOTS {

// The reason codes of Check and StartManeuver.
enum MNVR_RESULT : std::int32_t {
    kMnvrStarted = 0,
    kMnvrUnqualified = 2,
    kMnvrWrongState = 3,
    kMnvrTooFast = 4,
    kMnvrTooSlow = 5,
    kMnvrTooLow = 6,
    kMnvrOutOfAction = 7,
    kMnvrMissingParameter = 8,
    kMnvrNoOrdnance = 9,
    kMnvrEndedAtOnce = 10,
};

struct MNVR_PARAMS {
    static constexpr std::uint32_t kRight = 0x1;
    static constexpr std::uint32_t kClassic = 0x2;
    static constexpr std::uint32_t kReleaseBombs = 0x8;
    static constexpr std::uint32_t kDiveOption = 0x10;
    static constexpr std::uint32_t kEmergencyPower = 0x20;
    static constexpr std::uint32_t kEngineIdle = 0x40;
    static constexpr std::uint32_t kStop = 0x80;
    static constexpr std::uint32_t kTetGiven = 0x10000;
    static constexpr std::uint32_t kEtaGiven = 0x20000;
    static constexpr std::uint32_t kTargetGun = 0x80000;
    static constexpr std::uint32_t kTargetPoint = 0x100000;
    static constexpr std::uint32_t kHGiven = 0x200000;

    std::uint32_t flags = 0;
    // A gun target (with kTargetGun) or a scene-frame point (with kTargetPoint).
    std::variant<std::monostate, AI::UNITI*, VECTOR3> target;
    float gam = 0.0f;
    float tet = 0.0f;
    float eta = 0.0f;
    float routeang = 0.0f;
    float H = -1.0f;  // -1: hold the present altitude
    float radius = 0.0f;
    float speed = 0.0f;
    std::uint8_t counts[3] = {};

    bool Has(std::uint32_t bit) const { return (flags & bit) != 0; }
    // The gun target when flag kTargetGun names one, else null.
    AI::UNITI* GunTarget() const;
    // The point when flag kTargetPoint names one, else null.
    const VECTOR3* TargetPoint() const;
};

class PLNMNVR : public PLANES::PLNPILOT {
public:
    ~PLNMNVR() override = default;

    // The planes' pilot slots, each over the adapter of the plane.
    const char* GetShortName() const final { return GetManeuverName(); }
    const char* GetTitle() const override { return GetManeuverTitle(); }
    bool IsManeuver() const final { return true; }
    void Start(PLANES::PLANE& plane) final;
    void ApplyControls(PLANES::PLANE& plane, const PLANES::PLN_CONTROLS& controls) final;
    void Update(PLANES::PLANE& plane) final;
    void Finish(PLANES::PLANE& plane) final;

    virtual void Begin(PILOT_PLANE& plane) = 0;
    virtual void Tick(PILOT_PLANE& plane) = 0;
    // Hands the player's controls back where the manoeuvre left them (on the
    // player's plane), then deletes the manoeuvre.
    virtual void End(PILOT_PLANE& plane);
    // The player's inputs of this frame (the player's plane only).
    virtual void ApplyInputs(PILOT_PLANE& /*plane*/, const PLANES::PLN_CONTROLS& /*controls*/) {}
    virtual const char* GetManeuverName() const = 0;
    // "name (phase) " in the one title buffer the manoeuvres share.
    virtual const char* GetManeuverTitle() const;
    // The triggers the manoeuvre holds (AI::PILOT_TRIGGERS codes).
    virtual int HeldTriggers() const { return -1; }

    int phase = 0;

protected:
    // The shared title buffer of 80 characters.
    static char* TitleBuffer();
    static constexpr int kTitleSize = 80;
    // The base End's hand-back of the player's controls, without the delete.
    static void HandBackPlayerInputs(PILOT_PLANE& plane);
};

class MNVRFACTORY {
public:
    virtual ~MNVRFACTORY() = default;
    virtual const char* GetShortName() const = 0;
    virtual std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& params) const = 0;
    // A new manoeuvre, or null when none could be made.
    virtual PLNMNVR* Create(const MNVR_PARAMS& params) const = 0;
    // Two blanks, the short name and the help text, then a line end.
    virtual void PrintName(std::ostream& out) const;
    virtual const char* HelpText() const { return ""; }
};

// Check, Create, install; 0 when the manoeuvre flies, 10 when its Begin
// ended it at once, else the refusal.
std::int32_t StartManeuver(const MNVRFACTORY& factory, PILOT_PLANE& plane, const MNVR_PARAMS& params);
std::int32_t StartManeuver(const MNVRFACTORY& factory, PLANES::PLANE& plane, const MNVR_PARAMS& params);

// The common check of flight manoeuvres: 3 when not airborne, 7 when out of
// action, else 0.
std::int32_t CheckInFlight(const PILOT_PLANE& plane);
bool Airborne(const PILOT_PLANE& plane);

}  // namespace PILOTS
