#pragma once

// The figures that climb vertically to the top. The boots (PM_BOOT "boot",
// PM_BOOT_LFT "bootl", PM_BOOT_RGT "bootr") dive for speed, climb
// vertically, roll about the vertical (half a turn, or a quarter to either
// side), go over the top, dive vertically, pull out and settle on a heading
// reversed or a quarter turn to the side. The hammerheads (PM_HAMMERHEAD
// "hammer", PM_HAMMERHEAD_FWD "hammerf", PM_HAMMERHEAD_LFT "hammerl",
// PM_HAMMERHEAD_RGT "hammerr") climb until nearly stopped and swing the nose
// over at the top; the plain form comes back reversed, the rolling forms
// first roll about the vertical and come out forward, left or right. A
// figure hands over to ground avoidance when the ground comes near.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

// What tells the three boots apart.
struct BOOT_FORM {
    const char* name;
    float classicSpeed[2], plainSpeed[2];  // x stall speed, x reference speed
    float climbPitch[3], climbRate[3];     // phases 1 to 3
    float verticalFrom;                    // pitch that ends phase 3
    std::uint32_t topSteps;                // steps above 88 degrees before the pivot (twice, classic)
    int pivotTurn;                         // 0 half a turn, -1 a quarter left, +1 right
    float exitTurn;                        // added to the exit heading at the pull-out
    float levelLimit;                      // phase 14's bank and pitch limit (not classic)
};

class PM_BOOT : public PLNMNVR {
public:
    explicit PM_BOOT(bool classic) : PM_BOOT(kForm, classic) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return form_.name; }

    static const BOOT_FORM kForm;
    float exitHeading = 0.0f;
    VECTOR3 pivotDirection{1.0f, 0.0f, 0.0f};
    std::uint32_t topCounter = 0;
    bool classic;

protected:
    PM_BOOT(const BOOT_FORM& form, bool classic) : classic(classic), form_(form) {}

private:
    void Climb(PILOT_PLANE& plane);
    void Descend(PILOT_PLANE& plane);
    float SlowAtTop(const PILOT_PLANE_STATE& s) const;
    const BOOT_FORM& form_;
};

class PM_BOOT_LFT final : public PM_BOOT {
public:
    explicit PM_BOOT_LFT(bool classic) : PM_BOOT(kForm, classic) {}
    static const BOOT_FORM kForm;
};

class PM_BOOT_RGT final : public PM_BOOT {
public:
    explicit PM_BOOT_RGT(bool classic) : PM_BOOT(kForm, classic) {}
    static const BOOT_FORM kForm;
};

// What tells the four hammerheads apart.
struct HAMMERHEAD_FORM {
    const char* name;
    float entrySpeed;                      // x stall speed, asked at the start
    float diveTerm;                        // phase 0: |TAS / reference - diveTerm|
    float classicSpeed[2], plainSpeed[2];  // x stall speed, x reference speed
    float exitOffset;                      // the exit heading at phase 0: heading + this
    float verticalFrom;                    // pitch that ends phase 3
    std::uint32_t topSteps;                // 0: no roll about the vertical
    int pivotTurn;                         // 0 half a turn, -1 a quarter left, +1 right
    float pullOutTurn;                     // added to the exit heading at the pull-out
    float headingLimit, bankGain, headingExit, classicHeadingExit;
    bool throttleInTurn;  // the swing's pitch nudge and throttle commands
};

class PM_HAMMERHEAD : public PLNMNVR {
public:
    explicit PM_HAMMERHEAD(bool classic) : PM_HAMMERHEAD(kForm, classic) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return form_.name; }

    static const HAMMERHEAD_FORM kForm;
    float exitHeading = 0.0f;
    VECTOR3 turnDirection{0.0f, 1.0f, 0.0f};
    VECTOR3 wingDirection{1.0f, 0.0f, 0.0f};
    std::uint32_t topCounter = 0;
    bool classic;

protected:
    PM_HAMMERHEAD(const HAMMERHEAD_FORM& form, bool classic) : classic(classic), form_(form) {}

private:
    bool Rolls() const { return form_.topSteps != 0; }
    // The plain form's phases 4 to 9 (the rolling forms' 6 to 11).
    void OverTheTop(PILOT_PLANE& plane, int step);
    const HAMMERHEAD_FORM& form_;
};

class PM_HAMMERHEAD_FWD final : public PM_HAMMERHEAD {
public:
    explicit PM_HAMMERHEAD_FWD(bool classic) : PM_HAMMERHEAD(kForm, classic) {}
    static const HAMMERHEAD_FORM kForm;
};

class PM_HAMMERHEAD_LFT final : public PM_HAMMERHEAD {
public:
    explicit PM_HAMMERHEAD_LFT(bool classic) : PM_HAMMERHEAD(kForm, classic) {}
    static const HAMMERHEAD_FORM kForm;
};

class PM_HAMMERHEAD_RGT final : public PM_HAMMERHEAD {
public:
    explicit PM_HAMMERHEAD_RGT(bool classic) : PM_HAMMERHEAD(kForm, classic) {}
    static const HAMMERHEAD_FORM kForm;
};

// A horizontal direction turned about the vertical: half a turn (0), a
// quarter to the left (-1) or to the right (+1), as seen from above with
// the flight frame's x east and z north.
VECTOR3 TurnAboutVertical(const VECTOR3& v, int turn);
// The plane's wing axis laid level and made unit ((1, 0, 0) when upright on end).
VECTOR3 LevelWingAxis(const PILOT_PLANE_STATE& s);

}  // namespace PILOTS
