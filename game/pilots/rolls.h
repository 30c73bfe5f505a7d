#pragma once

// The rolls, each a phase machine with a deadline in flight-model steps
// (a roll not done in time is given up, to "recover level" when the plane
// is far from level): the full aileron roll (froll), the continuous or
// hesitation roll through its stops (roll), the snap roll the engine's
// torque favours (sroll), and the half roll into a dive, rolled and pulled
// out above a floor (droll).

#include <cstdint>

#include "pilots/maneuver.h"

namespace PILOTS {

class PM_FULL_ROLL final : public PLNMNVR {
public:
    PM_FULL_ROLL(bool rightRoll, bool classicForm) : right(rightRoll), classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "full roll"; }

    float startHeading = 0.0f;
    std::uint32_t deadline = 0;
    bool right;
    bool classic;

private:
    void Roll(PILOT_PLANE& plane);
};

class PM_ROLL final : public PLNMNVR {
public:
    // The counts checked: fixes 0, 2, 3, 4 or 8 (else 0), steps fitted to them.
    PM_ROLL(int steps, int fixes, bool rightRoll, bool classicForm);
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "roll"; }

    std::int32_t steps;
    std::int32_t fixes;
    std::uint32_t deadline = 0;
    float startHeading = 0.0f;
    float rollDirection;
    float stopAngle;   // A: the bank of the next stop
    float stepAngle;   // s: signed
    float finalAngle;  // F: 0 .. 2 pi
    float lastStopBank = 0.0f;
    std::uint32_t pauseCounter = 0;
    std::int32_t pauseLength;
    bool right;
    bool classic;

private:
    std::uint32_t Deadline(const PILOT_PLANE_STATE& s) const;
    // Phases 2 to 6: rolling from stop to stop.
    void RollToStops(PILOT_PLANE& plane);
};

class PM_SNAP_ROLL final : public PLNMNVR {
public:
    explicit PM_SNAP_ROLL(bool classicForm) : classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "snap roll"; }

    std::uint32_t deadline = 0;
    std::int16_t rollDirection = 1;
    bool classic;

private:
    std::uint32_t Deadline(const PILOT_PLANE_STATE& s) const;
    void Enter(PILOT_PLANE& plane);
    void Snap(PILOT_PLANE& plane);
    void Recover(PILOT_PLANE& plane);
};

class PM_DOWN_ROLL final : public PLNMNVR {
public:
    PM_DOWN_ROLL(float floor, bool classicForm) : H(floor), classic(classicForm) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    void End(PILOT_PLANE& plane) override;
    const char* GetManeuverName() const override { return "down roll"; }

    float H;  // the floor, absolute
    float rollDirection = 1.0f;
    float turn[3] = {0.0f, 0.0f, 1.0f};
    std::uint32_t deadline = 0;
    bool classic;

private:
    std::uint32_t Deadline(const PILOT_PLANE_STATE& s) const;
    // Phases 4 to 8: the rolling dive and the pull-out.
    void Dive(PILOT_PLANE& plane);
};

const MNVRFACTORY& FullRollFactory();
const MNVRFACTORY& RollFactory();
const MNVRFACTORY& SnapRollFactory();
const MNVRFACTORY& DownRollFactory();

// The rolls' End: the throttle, then the trim of a steady plane under the
// torque option or else the unheld inputs cleared.
void EndRoll(PILOT_PLANE& plane, float throttle);
// The pitch input that keeps the nose up while rolling.
float PitchKeeper(const PILOT_PLANE_STATE& s, float k, float rateShare = 1.0f);

}  // namespace PILOTS
