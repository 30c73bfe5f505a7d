/*
 * Runs the crews that aim and fire guns. A gunner is either asleep on the timer queue or attached
 * to its gun as a regulator: OnAlarm attaches it, and ScheduleNext detaches it and sets the next
 * alarm. While attached, each Regulate step either searches for a target or aims, fires and
 * reloads, with the time since lastTick_ as its measure. Gun events start, stop, stun or redirect
 * the gunner, and the removal event clears its target. The net gunner has no search and follows
 * the trigger flag alone.
 */
#include "ai/guns/gunner.h"

#include "ai/framework/unit.h"
#include "ai/guns/gun_maths.h"
#include "ai/guns/gun_scatter.h"
#include "base/sine_table.h"

namespace AI {
namespace {

using REMOVAL = GAME::RECEIVER<REMOVEGUNTGT>;
using GUN_EVENTS = GAME::RECEIVER<GUNEVENT>;

// The pause factors of bursts n mod 8, the aim error by quality and the
// share of the error kept from one burst to the next by quality.
constexpr float kBurstPause[8] = {0.9f, 0.8f, 0.7f, 0.6f, 0.4f, 0.2f, 0.1f, 0.0f};
// Aim takes a tenth of this as an offset to a unit direction: quality 0 is off by 0.09, about 5
// degrees, and quality 7 by nothing.
constexpr float kAimError[8] = {0.9f, 0.8f, 0.7f, 0.6f, 0.4f, 0.2f, 0.1f, 0.0f};
constexpr float kErrorKept[8] = {0.9f, 0.8f, 0.7f, 0.65f, 0.6f, 0.4f, 0.2f, 0.0f};

std::uint32_t Milliseconds(double seconds) {
    return static_cast<std::uint32_t>(seconds * 1000.0);
}

bool DisabledOrStunned(const GUNBASE& gun) {
    return (gun.flags & (GUNBASE::kDisabled | GUNBASE::kStunned)) != 0;
}

}  // namespace

// v must have unit length, since w is as long as v. A nearly upright v takes its first
// perpendicular from x and z, because one from x and y would be almost zero and could not be
// normalised.
VECTOR3 RandomPerpendicular(const VECTOR3& v) {
    VECTOR3 u = v.x * v.x + v.y * v.y < 0.1f ? VECTOR3{-v.z, 0.0f, v.x} : VECTOR3{-v.y, v.x, 0.0f};
    u = NormalisedFast(u);
    const VECTOR3 w = Cross(v, u);
    // This value is dropped, but the step still moves the ring that all guns share.
    GUN_SCATTER::Next();
    const std::uint32_t s = GUN_SCATTER::Next() >> 8;
    // The low 11 bits give 0 to about 0.72 radians and the lowest two add half turns, so the
    // result lies within about 41 degrees of u or of its opposite. For s = 1025 the angle is 0.359
    // + 3.142 = 3.50.
    const float angle = static_cast<float>(s & 0x7FFu) * 0.00035f + static_cast<float>(s & 3u) * 3.1416f;
    return Add(Scaled(u, GAME::TableCos(angle)), Scaled(w, GAME::TableSin(angle)));
}

// ---- GUNNER ----

GUNNER::GUNNER(GUNBASE& gun) : gun_(gun) {
    REMOVAL::UnlinkReceiver();
    GUN_EVENTS::LinkInto(gun.Ring());
    // Gives 10000 to 14999 ms, so gunners made together don't all wake in the same step: a draw of
    // 7300 leaves 2300 and sleeps 12300.
    Schedule(((GUN_SCATTER::Next() >> 8) & 0xFFFFu) % 5000u + 10000u);
}

GUNNER::~GUNNER() = default;  // every link leaves its ring, the alarm its queue

// From 4000 ms at quality 0 down to 1666 at quality 7.
std::uint32_t GUNNER::SearchInterval(int q) const {
    return Milliseconds(4.0 - q / 3.0);
}

std::uint32_t GUNNER::IdleDelay(int q) const {
    return Milliseconds(3.0 - q / 3.0);
}

std::uint32_t GUNNER::DisabledDelay(int q) const {
    return Milliseconds(3.0 - q / 3.0);
}

// Quality 0 pauses about 2.43 s after the count restarts at 0 (2.7 * 0.9). The factor shrinks with
// each burst to none at n = 7 and starts over at n = 8.
std::uint32_t GUNNER::BurstDelay(int q, int n) const {
    return Milliseconds((1.5 - q / 6.0 + 1.2) * static_cast<double>(kBurstPause[n & 7]));
}

// Bursts grow by a round every second time: n = 0 gives 3 rounds, 1 and 2 give 4, 5 gives 6.
int GUNNER::BurstLength(int /*q*/, int n) const {
    return (((n + 1) >> 1) & 15) + 3;
}

void GUNNER::Watch(GUNTARGET* target) {
    if (target != nullptr)
        REMOVAL::LinkInto(target->Ring());
    else
        REMOVAL::UnlinkReceiver();
}

void GUNNER::OnAlarm() {
    Cancel();
    target_ = nullptr;
    // Nothing reloads the gun while its gunner sleeps, so the whole sleep, kept in sinceSearch_ by
    // ScheduleNext, is credited here. It must come before Start, which zeroes that field.
    gun_.Reload(sinceSearch_);
    gun_.AttachRegulatorAtTail(*this);
    Start(gun_);
}

void GUNNER::Start(GUNBASE& gun) {
    threat_ = 0, burstCount_ = 0, sinceSearch_ = 0;
    lastTick_ = ALARMSYSTEM::Tick();
    const int q = gun.Quality();
    if (DisabledOrStunned(gun)) {
        ScheduleNext(gun, 2 * IdleDelay(q));
        return;
    }
    // A target is already set when gun event 5 names one; then no search is made.
    if (target_ == nullptr)
        target_ = FindTarget(gun);
    if (target_ == nullptr) {
        ScheduleNext(gun, IdleDelay(q));
        return;
    }
    Watch(target_);
    fireDelay_ = BurstDelay(q, 0);
    roundsLeft_ = BurstLength(q, 0);
    gun.flags &= ~(GUNBASE::kAimChosen | GUNBASE::kBurst);
}

// Also called for a gunner already asleep, whose alarm is only put off; detaching and ceasing fire
// are for an attached one.
void GUNNER::ScheduleNext(GUNBASE& gun, std::uint32_t delay) {
    if (IsAttached()) {
        Detach();
        Stop(gun);
    }
    delay += (GUN_SCATTER::Next() >> 8) & 0xFFu;
    Postpone(delay);
    REMOVAL::UnlinkReceiver();
    // Holds the length of the sleep, jitter included, for the reload in OnAlarm.
    sinceSearch_ = delay;
    target_ = nullptr;
}

void GUNNER::Aim(GUNBASE& gun, std::uint32_t elapsed, bool& on) {
    const int q = gun.Quality();
    VECTOR3 dir{0.0f, 1.0f, 0.0f};
    gun.ComputeLead(*target_, dir, leadRange_);
    // The error is drawn once and then kept, so the aim follows the moving lead point at a steady
    // offset instead of trembling from step to step.
    if ((gun.flags & GUNBASE::kAimChosen) == 0) {
        aimError_ = Scaled(RandomPerpendicular(dir), 0.1f * kAimError[q]);
        gun.flags |= GUNBASE::kAimChosen;
    }
    dir = NormalisedFast(Add(dir, aimError_));
    gun.TurnTowards(dir, elapsed);
    // Tests against the direction with the error in it: the gun counts as bearing when it points
    // where the crew aims, not where the target is.
    on = gun.IsOnTarget(dir, leadRange_, target_->GetRadius());
}

void GUNNER::FireOrPause(GUNBASE& gun, std::uint32_t elapsed) {
    const int q = gun.Quality();
    fireDelay_ = 0;
    if (roundsLeft_ > 0) {
        // Zeroed so that it holds just this step's rounds when they are taken off the burst below.
        gun.roundsFired = 0;
        gun.Fire(leadRange_, elapsed, false);
        gun.flags |= GUNBASE::kBurst;
        roundsLeft_ -= gun.roundsFired;
        return;
    }
    // At quality 2 the seventh burst ends the series: the count starts over and the next Aim draws
    // a fresh error.
    if (++burstCount_ > q + 4) {
        gun.flags &= ~GUNBASE::kAimChosen;
        burstCount_ = 0;
    }
    // The change of sign puts the next burst on the other side of the target, and closer: at
    // quality 0 an error of 0.09 becomes -0.065, then 0.047.
    aimError_ = Scaled(aimError_, -0.8f * kErrorKept[q]);
    fireDelay_ = BurstDelay(q, burstCount_);
    roundsLeft_ = BurstLength(q, burstCount_);
    gun.StopFiring();
    gun.flags &= ~GUNBASE::kBurst;
}

void GUNNER::TakeTarget(GUNBASE& gun, GUNTARGET* target, std::uint32_t elapsed) {
    const int q = gun.Quality();
    // Finding the same target again keeps the burst and the error already worked in; only a new
    // one starts from the beginning.
    if (target != target_) {
        burstCount_ = 0;
        fireDelay_ = BurstDelay(q, 0);
        roundsLeft_ = BurstLength(q, 0);
        gun.flags &= ~(GUNBASE::kAimChosen | GUNBASE::kBurst);
        gun.StopFiring();
    }
    Watch(target);
    target_ = target;
    threat_ = 0;
    sinceSearch_ = 0;
    gun.Reload(elapsed);  // lastTick stays: the next step counts this one too
}

void GUNNER::Regulate(GUNBASE& gun) {
    const std::uint32_t elapsed = ALARMSYSTEM::Tick() - lastTick_;
    const int q = gun.Quality();
    if (DisabledOrStunned(gun)) {
        ScheduleNext(gun, DisabledDelay(q));
        return;
    }
    // Hits also push sinceSearch_ on, so a gun under fire from elsewhere looks round sooner.
    if (sinceSearch_ > SearchInterval(q) || target_ == nullptr) {
        GUNTARGET* found = FindTarget(gun);
        if (found == nullptr)
            ScheduleNext(gun, IdleDelay(q));
        else
            TakeTarget(gun, found, elapsed);
        return;
    }
    bool on = true;
    const bool burstUnderWay = (gun.flags & GUNBASE::kBurst) != 0;
    // The early bursts are fired without correcting the aim, and on stays true: counts 0 to 3 at
    // quality 0, 0 and 1 at quality 7. In the pauses kBurst is clear and the gun is aimed again.
    if (!(burstUnderWay && burstCount_ <= 3 - ((q + 2) >> 2)))
        Aim(gun, elapsed, on);
    if (fireDelay_ > elapsed) {
        if (on)
            fireDelay_ -= elapsed;  // the pause runs down only while the gun bears
    } else {
        FireOrPause(gun, elapsed);
    }
    gun.Reload(elapsed);
    // Adds the measured time rather than reading the clock again, so no tick between the two
    // readings is lost.
    lastTick_ += elapsed;
    sinceSearch_ += elapsed;
}

void GUNNER::Receive(REMOVEGUNTGT& /*event*/) {
    // The pointer must not outlive the target; the next Regulate sees null and searches at once.
    target_ = nullptr;
    REMOVAL::UnlinkReceiver();
}

// Every hit not from the present target brings the next search nearer: 62 ms for an unknown
// attacker, 250 for an enemy that can be aimed at, 500 for others.
void GUNNER::OnHit(GUNBASE& gun, UNITI* attacker) {
    if (attacker == nullptr) {
        sinceSearch_ += 62;
        --threat_;
        return;
    }
    GUNTARGET* part = attacker->GetGunTarget();
    if (part != nullptr && part == target_) {
        threat_ += 2;
    } else if (part == nullptr) {
        sinceSearch_ += 500;
        --threat_;
    } else {
        const GUNOWNER* owner = gun.Owner();
        const std::uint32_t side = 1u << (static_cast<std::uint32_t>(attacker->GetSide()) & 31u);
        sinceSearch_ += owner != nullptr && (owner->GetEnemyMask() & side) != 0 ? 250 : 500;
    }
}

void GUNNER::Receive(GUNEVENT& event) {
    GUNBASE& gun = gun_;
    switch (event.code) {
        case 0:
            // May delete this gunner, so nothing of it may be touched afterwards.
            Dispose();
            return;
        case 1:
            gun.StopFiring();
            Detach();
            REMOVAL::UnlinkReceiver();
            // Neither attached nor queued from here on: the gunner rests until event 2 or 5.
            Cancel();
            return;
        case 2:
            Cancel();
            target_ = nullptr;
            gun.AttachRegulatorAtTail(*this);
            Start(gun);
            return;
        case 3:
            if (IsQueued() || IsAttached())
                ScheduleNext(gun, static_cast<std::uint32_t>(event.value));
            if ((gun.flags & GUNBASE::kDisabled) == 0)
                gun.flags &= ~(GUNBASE::kDisabled | GUNBASE::kStunned);
            return;
        case 4:
            if (IsAttached())
                OnHit(gun, event.attacker);
            return;
        case 5:
            Cancel();
            target_ = event.target;
            Watch(target_);
            if (!IsAttached()) {
                gun.AttachRegulatorAtTail(*this);
                // Start keeps the target set above, but a disabled or stunned gun goes to sleep
                // and drops it.
                Start(gun);
            }
            return;
        default:
            return;
    }
}

// ---- NETGUNNER ----

NETGUNNER::NETGUNNER(GUNBASE& gun) : gun_(gun) {
    GUN_EVENTS::LinkInto(gun.Ring());
    gun.AttachRegulatorAtTail(*this);
    Start(gun);
}

void NETGUNNER::Start(GUNBASE& /*gun*/) {
    lastTick_ = ALARMSYSTEM::Tick();
}

void NETGUNNER::Regulate(GUNBASE& gun) {
    const std::uint32_t elapsed = ALARMSYSTEM::Tick() - lastTick_;
    if ((gun.flags & GUNBASE::kTriggerHeld) != 0) {
        // No target gives a range here, so a fixed share stands in: a maxRange of 800 fires at
        // 600.
        if (gun.Fire(0.75f * gun.Params().maxRange, elapsed, false))
            gun.TriggerCheck(false);  // a round went: the trigger is let go
    } else if ((gun.flags & GUNBASE::kFired) != 0) {
        gun.StopFiring();
    }
    gun.Reload(elapsed);
    lastTick_ += elapsed;
}

void NETGUNNER::Receive(GUNEVENT& event) {
    switch (event.code) {
        case 0:
            Dispose();
            return;
        case 1:
            Detach();
            return;
        case 2:
            gun_.AttachRegulatorAtTail(*this);
            Start(gun_);
            return;
        case 3:
            if ((gun_.flags & GUNBASE::kDisabled) == 0)
                gun_.flags &= ~GUNBASE::kStunned;
            return;
        default:
            return;
    }
}

}  // namespace AI
