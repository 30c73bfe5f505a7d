// The checks, help texts and makers of the spins, spirals, ground runs and
// aerobatic figures.

#include "pilots/maneuver_family.h"

#include <algorithm>
#include <array>

#include "pilots/maneuver.h"
#include "pilots/spirals.h"
#include "pilots/stall_spin.h"
#include "pilots/takeoff/takeoff.h"
#include "pilots/takeoff/taxi_to_runway.h"
#include "pilots/top_figures.h"

namespace PILOTS {

namespace {

// Covers a family of manoeuvres with one factory class and a table: each row holds the name and
// help text, the flight state needed, a choice of further test, a stall-speed factor and the
// manoeuvre to make. Check compares the flight state, then whether the plane is out of action, and
// then runs the row's test; Create switches on the maker. A new kind of test or manoeuvre needs an
// enum value and its case in the matching switch. ManeuverFamilyFactories hands out the rows as
// base-class pointers.
enum OWN_TEST { kNone, kSpin, kTaxi, kTakeOff, kFigure };
// kNothing has no case in Create, so it yields null, which StartManeuver reports as
// kMnvrMissingParameter.
enum MAKES {
    kNothing,
    kUpward,
    kDownward,
    kSpinMaker,
    kBoot,
    kBootL,
    kBootR,
    kHammer,
    kHammerF,
    kHammerL,
    kHammerR,
    kTaxiRun,
    kTakeOffRun
};

class FAMILY_FACTORY final : public MNVRFACTORY {
public:
    constexpr FAMILY_FACTORY(const char* shortName, const char* help, int mode, OWN_TEST test, float factor,
                             MAKES makes)
        : shortName_(shortName), help_(help), mode_(mode), test_(test), factor_(factor), makes_(makes) {}
    const char* GetShortName() const override { return shortName_; }
    const char* HelpText() const override { return help_; }

    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        const PILOT_PLANE_STATE& s = plane.State();
        // mode_ is 1 for flight and 0 for the ground runs, so taxi2r is refused in the air before
        // its airfield spot is looked at.
        if (s.flightState != mode_)
            return kMnvrWrongState;
        if (s.outOfAction)
            return kMnvrOutOfAction;
        switch (test_) {
            case kSpin:
                if (s.indicatedAirspeed > 3.0f * s.stallSpeed)
                    return kMnvrTooFast;
                // planeClass 2 needs 1200 + 200 = 1400 above the ground; exactly 1400 passes.
                if (s.heightAboveGround < 1200.0f + 100.0f * static_cast<float>(s.planeClass))
                    return kMnvrTooLow;
                return kMnvrStarted;
            case kTaxi:
                // The condition groups as no spot or a floating airfield, and either one refuses.
                return !s.airfieldSpot || s.floatingAirfield ? kMnvrUnqualified : kMnvrStarted;
            case kTakeOff:
                if (!s.airfieldSpot)
                    return kMnvrUnqualified;
                // This comes before the floating-airfield test, so a plane there with its power
                // below 0.05 gets kMnvrWrongState and not kMnvrUnqualified.
                if (s.enginePower < 0.05f)
                    return kMnvrWrongState;
                return s.floatingAirfield ? kMnvrUnqualified : kMnvrStarted;
            case kFigure:
                if (s.planeClass > 1)
                    return kMnvrUnqualified;
                // hammer has the factor 2.5: at a stall speed of 100 it starts from 250, while
                // boot with 3.0 needs 300.
                return s.indicatedAirspeed < factor_ * s.stallSpeed ? kMnvrTooSlow : kMnvrStarted;
            default:
                return kMnvrStarted;
        }
    }

    PLNMNVR* Create(const MNVR_PARAMS& params) const override {
        // An H that was not given is -1 by default, so the flag decides and 200 takes its place.
        const float height = params.Has(MNVR_PARAMS::kHGiven) ? params.H : 200.0f;
        const bool classic = params.Has(MNVR_PARAMS::kClassic);
        switch (makes_) {
            case kUpward:
                return new PM_UPWARDSPIRAL(height);
            case kDownward:
                return new PM_DOWNWARDSPIRAL(height);
            case kSpinMaker:
                return new PM_SPIN(SpinRevolutions(params), classic);
            case kBoot:
                return new PM_BOOT(classic);
            case kBootL:
                return new PM_BOOT_LFT(classic);
            case kBootR:
                return new PM_BOOT_RGT(classic);
            case kHammer:
                return new PM_HAMMERHEAD(classic);
            case kHammerF:
                return new PM_HAMMERHEAD_FWD(classic);
            case kHammerL:
                return new PM_HAMMERHEAD_LFT(classic);
            case kHammerR:
                return new PM_HAMMERHEAD_RGT(classic);
            case kTaxiRun:
                return new PM_TAXI2RUNWAY(params.Has(MNVR_PARAMS::kStop));
            case kTakeOffRun:
                return new PM_TAKEOFF();
            default:
                return nullptr;
        }
    }

private:
    const char* shortName_;
    const char* help_;
    int mode_;
    OWN_TEST test_;
    // A multiple of the stall speed, read for kFigure rows only; the other rows carry 0.
    float factor_;
    MAKES makes_;
};

// clang-format off
const FAMILY_FACTORY kFamily[] = {
    {"spin", " - stall spin - params [classic,revnum]", 1, kSpin, 0.0f, kSpinMaker},
    {"uspiral", " - upward spiral - params [H(positive rel)]", 1, kNone, 0.0f, kUpward},
    {"dspiral", " - downward spiral - params [H(positive rel)]", 1, kNone, 0.0f, kDownward},
    {"taxi2r", " - taxito runway - params [stop]", 0, kTaxi, 0.0f, kTaxiRun},
    {"takeoff", " - takeoff", 0, kTakeOff, 0.0f, kTakeOffRun},
    {"boot", " - boot - params [classic]", 1, kFigure, 3.0f, kBoot},
    {"bootl", " - boot left - params [classic]", 1, kFigure, 2.9f, kBootL},
    {"bootr", " - boot right - params [classic]", 1, kFigure, 2.9f, kBootR},
    {"hammer", " - hammerhead - params [classic]", 1, kFigure, 2.5f, kHammer},
    {"hammerf", " - hammerhead forward - params [classic]", 1, kFigure, 2.9f, kHammerF},
    {"hammerl", " - hammerhead left - params [classic]", 1, kFigure, 2.8f, kHammerL},
    {"hammerr", " - hammerhead right - params [classic]", 1, kFigure, 2.8f, kHammerR},
};
// clang-format on

constexpr std::size_t kFamilyFactoryCount = sizeof(kFamily) / sizeof(kFamily[0]);

}  // namespace

std::span<const MNVRFACTORY* const> ManeuverFamilyFactories() {
    // Built once, on the first call; being static, it keeps the returned span valid afterwards.
    // The pointers follow the row order of kFamily.
    static const auto table = [] {
        std::array<const MNVRFACTORY*, kFamilyFactoryCount> t{};
        for (std::size_t i = 0; i < kFamilyFactoryCount; ++i) t[i] = &kFamily[i];
        return t;
    }();
    return table;
}

int SpinRevolutions(const MNVR_PARAMS& params) {
    // The default count of 0 gives one revolution and 9 gives five. The cast makes all three clamp
    // arguments int, as the template needs one common type.
    return std::clamp(static_cast<int>(params.counts[2]), 1, 5);
}

}  // namespace PILOTS
