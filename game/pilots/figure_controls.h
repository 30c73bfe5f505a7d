#pragma once

// What the aerobatic figures, the rolls and the working manoeuvres share:
// degrees, the hand-over to "recover level", the roll direction the type's
// engine torque favours and the inputs that hold a half roll on its line.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

constexpr float Deg(float degrees) {
    return degrees * 0.017453292f;
}

// In flight and not out of action.
bool InFlight(const PILOT_PLANE_STATE& s);
// The heading error to a heading, reduced to -pi .. pi.
float HeadingError(float heading, const PILOT_PLANE_STATE& s);
// An angle kept within 0 .. 2 pi.
float Keep360(float angle);
// 1 / cos bank, 10 when |cos bank| is at most 0.1.
float InverseCosBank(float bank);
// The negated torque direction of the type, 1 when it has none.
float TorqueRollDirection(const PILOT_PLANE_STATE& s);
// The bank error to the inverted target d x 180 degrees.
float InvertedBankError(const PILOT_PLANE_STATE& s, float d);
// Yaw input against the side axis's lean and the yaw rate, pitch input
// against the up axis's lean (k x its vertical component, or the product
// with the nose's when k is 0) and the pitch rate: a half roll held on line.
void HoldHalfRollLine(PILOT_PLANE& plane, float k);
// The figure given up: "recover level" takes the plane (the caller's
// manoeuvre is gone afterwards).
void StartRecovery(PILOT_PLANE& plane);
// The ground came too close: "avoid ground" takes the plane.
void StartGroundAvoidance(PILOT_PLANE& plane);

// The factory of a figure: the common check (in flight, in action), then
// the figure's own on the plane's state; the figure made from the record.
class FIGURE_FACTORY final : public MNVRFACTORY {
public:
    using CHECK = std::int32_t (*)(const PILOT_PLANE_STATE&);
    using CREATE = PLNMNVR* (*)(const MNVR_PARAMS&);
    constexpr FIGURE_FACTORY(const char* shortName, const char* help, CHECK check, CREATE create)
        : shortName_(shortName), help_(help), check_(check), create_(create) {}
    const char* GetShortName() const override { return shortName_; }
    const char* HelpText() const override { return help_; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& params) const override;
    PLNMNVR* Create(const MNVR_PARAMS& params) const override { return create_(params); }

private:
    const char* shortName_;
    const char* help_;
    CHECK check_;
    CREATE create_;
};

}  // namespace PILOTS
