#pragma once

// The crew of one gun. An AI::GUNNER sleeps on the timer queue, wakes, looks
// for a target, turns the gun toward the lead point plus an aiming error,
// fires bursts separated by pauses, walks its fire onto the target from
// burst to burst, and sleeps again when there is nothing to shoot. How well
// depends on the crew's quality q (0 to 7, the gun's quality bits). The unit
// kinds supply the target search. An AI::NETGUNNER fires only while its
// gun's trigger is held from outside (a remote player, the network).

#include <cstdint>

#include "ai/framework/alarm.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gun_target.h"

namespace AI {

class GUNNER : public REGULATOR<GUNBASE>,
               public ALARM,
               public GAME::RECEIVER<REMOVEGUNTGT>,
               public GAME::RECEIVER<GUNEVENT> {
public:
    // Listens to the gun and sleeps 10 to 15 s before its first wake.
    explicit GUNNER(GUNBASE& gun);
    ~GUNNER() override;

    void Start(GUNBASE& gun) override;
    void Stop(GUNBASE& gun) override { gun.StopFiring(); }
    void Regulate(GUNBASE& gun) override;
    virtual GUNTARGET* FindTarget(GUNBASE& gun) = 0;

    virtual std::uint32_t SearchInterval(int q) const;
    virtual std::uint32_t IdleDelay(int q) const;
    virtual std::uint32_t DisabledDelay(int q) const;
    virtual std::uint32_t BurstDelay(int q, int n) const;
    virtual int BurstLength(int q, int n) const;

    // Sleeps for delay plus 0-255 ms of jitter, detached from the gun.
    void ScheduleNext(GUNBASE& gun, std::uint32_t delay);
    void OnAlarm() override;
    void Receive(REMOVEGUNTGT& event) override;
    void Receive(GUNEVENT& event) override;

    GUNBASE& Gun() const { return gun_; }
    GUNTARGET* Target() const { return target_; }
    bool IsAsleep() const { return IsQueued(); }
    std::uint32_t SinceSearch() const { return sinceSearch_; }
    std::uint32_t FireDelay() const { return fireDelay_; }
    int Threat() const { return threat_; }
    int BurstCount() const { return burstCount_; }
    int RoundsLeft() const { return roundsLeft_; }
    const VECTOR3& AimError() const { return aimError_; }

protected:
    // Gun event 0: the gun is gone for good. The gunner deletes itself; an
    // owner that keeps its gunners otherwise overrides this.
    virtual void Dispose() { delete this; }
    // Watches the target's removal (null: none).
    void Watch(GUNTARGET* target);
    // For gunners with steps of their own (the flak's).
    std::uint32_t Elapsed() const { return ALARMSYSTEM::Tick() - lastTick_; }
    void Advance(std::uint32_t elapsed) { lastTick_ += elapsed; }
    void SetTarget(GUNTARGET* target) { target_ = target; }
    void AddTimeOnTarget(std::uint32_t ms) { sinceSearch_ += ms; }
    void ResetTimeOnTarget() { sinceSearch_ = 0; }

private:
    void Aim(GUNBASE& gun, std::uint32_t elapsed, bool& on);
    void FireOrPause(GUNBASE& gun, std::uint32_t elapsed);
    void TakeTarget(GUNBASE& gun, GUNTARGET* target, std::uint32_t elapsed);
    void OnHit(GUNBASE& gun, UNITI* attacker);

    GUNBASE& gun_;
    GUNTARGET* target_ = nullptr;
    std::uint32_t lastTick_ = 0;
    std::uint32_t sinceSearch_ = 0;
    std::uint32_t fireDelay_ = 0;
    int threat_ = 0;
    int burstCount_ = 0;
    int roundsLeft_ = 0;
    VECTOR3 aimError_{0.0f, 0.0f, 0.0f};
    float leadRange_ = 0.0f;
};

class NETGUNNER : public REGULATOR<GUNBASE>, public GAME::RECEIVER<GUNEVENT> {
public:
    // Listens to the gun and regulates it from now on.
    explicit NETGUNNER(GUNBASE& gun);

    void Start(GUNBASE& gun) override;
    void Stop(GUNBASE& gun) override { gun.StopFiring(); }
    void Regulate(GUNBASE& gun) override;
    void Receive(GUNEVENT& event) override;

protected:
    virtual void Dispose() { delete this; }

private:
    GUNBASE& gun_;
    std::uint32_t lastTick_ = 0;
};

// A unit vector perpendicular to v, turned a random way about it.
VECTOR3 RandomPerpendicular(const VECTOR3& v);

}  // namespace AI
