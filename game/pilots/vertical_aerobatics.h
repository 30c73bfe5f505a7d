#pragma once

// The figures in the vertical plane, each a phase machine stepped once a
// frame, in a classic form (tighter tolerances, slower rates) and a looser
// one: the loop (loop), the Immelmann turn (immelm), the turn-over (tover:
// a half roll to inverted, then half a loop down), the climb-over (cover),
// the half Cuban eight (hcuban) and its downward form (hcubandn). A figure
// that ends well gives the plane back to its idle pilot; one that loses
// control hands it to "recover level". Phase -1 ends it on the next frame.

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_LOOP final : public PLNMNVR {
public:
    explicit PM_LOOP(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "loop"; }

    float startHeading = 0.0f;
    bool classic;
};

class PM_IMMELMAN final : public PLNMNVR {
public:
    explicit PM_IMMELMAN(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "immelman"; }

    float keepHeading = 0.0f;
    bool classic;
};

class PM_TURNOVER final : public PLNMNVR {
public:
    explicit PM_TURNOVER(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "turn-over"; }

    float finalPitch = 0.0f;
    float exitHeading = 0.0f;
    float rollDirection = 1.0f;
    bool classic;

private:
    // The entry speed band's floor: max(0.4 x reference, 1.4 x stall).
    static float BandFloor(const PILOT_PLANE_STATE& s);
    // Phase 0; false while it waits.
    bool Settle(PILOT_PLANE& plane);
    void PullInverted(PILOT_PLANE& plane);
};

class PM_CLIMBOVER final : public PLNMNVR {
public:
    explicit PM_CLIMBOVER(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "climb-over"; }

    float rollDirection = 1.0f;
    bool classic;

private:
    bool ClimbReached(const PILOT_PLANE_STATE& s) const;
};

class PM_HALFCUBAN final : public PLNMNVR {
public:
    explicit PM_HALFCUBAN(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "half-cuban"; }

    float keepHeading = 0.0f;
    float rollDirection = 1.0f;
    std::uint16_t counter = 0;
    bool classic;

private:
    // Phases 5 to 11: the inverted descent, the half roll and the exit.
    void Descend(PILOT_PLANE& plane);
};

class PM_HALFCUBAN_DOWN final : public PLNMNVR {
public:
    explicit PM_HALFCUBAN_DOWN(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "half-cuban down"; }

    float keepHeading = 0.0f;
    float rollDirection = 1.0f;
    std::uint16_t counter = 0;
    bool classic;

private:
    // Phases 6 to 14: the half loop up and the half roll out of it.
    void Climb(PILOT_PLANE& plane);
};

const MNVRFACTORY& LoopFactory();
const MNVRFACTORY& ImmelmanFactory();
const MNVRFACTORY& TurnoverFactory();
const MNVRFACTORY& ClimboverFactory();
const MNVRFACTORY& HalfCubanFactory();
const MNVRFACTORY& HalfCubanDownFactory();

}  // namespace PILOTS
