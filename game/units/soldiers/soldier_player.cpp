/*
 * Lets the player drive one soldier, or a legion through its leader, with one shared task object
 * for each. Key events only change stored values; Update passes throttle and steering to the
 * soldier, and Regulate passes aim and fire to the gun. Start links the events and Finish unlinks
 * them, while driven_ remembers who is under control so that a change of unit ends the former
 * control first.
 */
#include "units/soldiers/soldier_player.h"

#include <string_view>

#include "ai/framework/alarm.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_tasks.h"
#include "units/soldiers/soldier_unit.h"

namespace AI {

namespace {

std::uint32_t Now() {
    return ALARMSYSTEM::Tick();
}

template <class E>
void LinkOne(GAME::RECEIVER<E>& receiver, bool linked) {
    if (linked)
        receiver.LinkInto(GAME::EventRing<E>());
    else
        receiver.UnlinkReceiver();
}

template <class... E>
void LinkEach(SOLDIERUZER& task, bool linked) {
    (LinkOne<E>(task, linked), ...);
}

// Hands out the one shared task instead of a new one, so DeleteTask must leave it alone.
class SOLDIERUZERFACTORY final : public TASKFACTORY<SOLDIER> {
public:
    SOLDIERUZERFACTORY() : TASKFACTORY(kTaskKindUzer) {}
    int Refuse(UNITI* unit, void*) override { return AsSoldier(unit) != nullptr ? 0 : 2; }
    TASKI* CreateTask(UNITI* unit, void*) override {
        if (AsSoldier(unit) == nullptr)
            return nullptr;
        unit->PushTaskOfKind(kTaskKindNone, nullptr);
        return &TheSoldierUzer();
    }
    void DeleteTask(TASKI*) override {}
};

class LEGIONUZERFACTORY final : public TASKFACTORY<LEGION> {
public:
    LEGIONUZERFACTORY() : TASKFACTORY(kTaskKindUzer) {}
    int Refuse(UNITI* unit, void*) override {
        return unit != nullptr && std::string_view(unit->GetClassName()) == "LEGION" ? 0 : 2;
    }
    TASKI* CreateTask(UNITI* unit, void*) override {
        unit->PushTaskOfKind(kTaskKindNone, nullptr);
        return &TheLegionUzer();
    }
    void DeleteTask(TASKI*) override {}
};

}  // namespace

TASKFACTORYI& SoldierUzerFactory() {
    static SOLDIERUZERFACTORY factory;
    return factory;
}

TASKFACTORYI& LegionUzerFactory() {
    static LEGIONUZERFACTORY factory;
    return factory;
}

SOLDIERUZER& TheSoldierUzer() {
    // The object is never deleted, so no destructor runs on it at program exit.
    static SOLDIERUZER& task = *new SOLDIERUZER(SoldierUzerFactory());  // one to the end
    return task;
}

LEGIONUZER& TheLegionUzer() {
    static LEGIONUZER& task = *new LEGIONUZER(LegionUzerFactory());
    return task;
}

SOLDIERUZER::SOLDIERUZER(TASKFACTORYI& factory) : TASK<SOLDIER>(factory) {
    GAME::RECEIVER<GUNEVENT>::UnlinkReceiver();
    LinkKeys(false);
}

// A key event added to the class must be listed here too, or its link would not follow the
// driving.
void SOLDIERUZER::LinkKeys(bool linked) {
    LinkEach<KEY666FORWARD, KEY666BACKWARD, KEY666BRAKES, KEY666PRGT, KEY666PLFT, KEY666UP, KEY666DOWN,
             KEY666RIGHT, KEY666LEFT, KEY666FIRE>(*this, linked);
}

void SOLDIERUZER::Start(SOLDIER* s) {
    // The former control ends before anything is set up here, because Finish clears the fire
    // switch, unlinks the keys and detaches the gun; run later, it would undo the new control.
    if (driven_ != nullptr && driven_ != s)
        driven_->PushTaskOfKind(kTaskKindNone, nullptr);  // ends the control there
    driven_ = s;
    // Taking the present throttle keeps the soldier from jumping to the value left by the last one
    // driven.
    throttle_ = s->Motion().throttle;
    steeringStep_ = 0;
    s->Gun().AttachRegulatorAtTail(*this);
    Start(s->Gun());
    LinkKeys(true);
}

void SOLDIERUZER::Update(SOLDIER* s) {
    // Keeps what the soldier accepted, so the next key step builds on the value in force.
    throttle_ = s->SetThrottle(throttle_);
    const float steering = s->SetSteering(s->Motion().steering + steeringStep_);
    // Steering returns towards the centre when no turn key comes: 0.4 sets a step of -0.25, so
    // 0.15 is asked for next and then 0.025. A turn key overwrites this step.
    steeringStep_ = steering < 0 ? 0.05f - steering * 0.5f : steering > 0 ? -steering * 0.5f - 0.05f : 0.0f;
}

void SOLDIERUZER::Finish(SOLDIER* s) {
    if (driven_ == s)
        driven_ = nullptr;
    if (s != nullptr)
        s->Gun().StopFiring();
    fire_ = false;
    LinkKeys(false);
    GAME::RECEIVER<GUNEVENT>::UnlinkReceiver();
    REGULATOR<GUNBASE>::Detach();
}

// Control does not wait beneath another task: being suspended takes it off the stack, which is why
// Resume is empty.
void SOLDIERUZER::Suspend(SOLDIER* s) {
    s->PopTask();
}

void SOLDIERUZER::Start(GUNBASE& gun) {
    GAME::RECEIVER<GUNEVENT>::LinkInto(gun.Ring());
    // Starts the clock afresh, so the first Regulate does not count the time before this gun was
    // taken.
    lastGunTick_ = Now();
    raise_ = turn_ = 0;
    fire_ = false;
}

void SOLDIERUZER::Stop(GUNBASE& gun) {
    gun.StopFiring();
}

void SOLDIERUZER::Regulate(GUNBASE& gun) {
    const std::uint32_t now = Now();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFE to 3 gives 5.
    const std::uint32_t dt = now - lastGunTick_;
    if (fire_)
        gun.Fire(gun.Params().maxRange, dt, false);
    else
        gun.StopFiring();
    const float ms = static_cast<float>(dt);
    if (raise_ != 0)
        gun.RotatePitch(raise_ * ms * gun.Params().pitchRate);
    if (turn_ != 0)
        gun.RotateYaw(turn_ * ms * gun.Params().yawRate);
    // Each aim key event turns the gun for one frame only; continued turning needs further events.
    // Fire is a switch and stays on.
    raise_ = turn_ = 0;
    gun.Reload(dt);
    lastGunTick_ += dt;
}

void SOLDIERUZER::Receive(GUNEVENT& event) {
    if (event.gun == nullptr)
        return;
    // Codes 0 and 2 let go of the gun while the driving keys stay linked. Code 1 takes the event's
    // gun, and Start then clears pending turns and the fire switch.
    if (event.code == 0 || event.code == 2) {
        REGULATOR<GUNBASE>::Detach();
    } else if (event.code == 1) {
        event.gun->AttachRegulatorAtTail(*this);
        Start(*event.gun);
    } else if (event.code == 3 && (event.gun->flags & 2) == 0) {
        event.gun->flags &= ~(2 | 4);
    }
}

void LEGIONUZER::Start(LEGION* legion) {
    if (driven_ != nullptr && driven_ != legion)
        driven_->PushTaskOfKind(kTaskKindNone, nullptr);
    driven_ = legion;
    // Works on a copy, so the loop stays valid if a pushed task changes the membership. The
    // leader's push also ends the control of a soldier driven before.
    for (SOLDIER* s : std::vector<SOLDIER*>(legion->Members())) {
        if (s == legion->Leader())
            SoldierUzerFactory().PushTask(s, nullptr);
        else
            SoldierFollowFactory().PushTask(s, nullptr);
    }
}

void LEGIONUZER::Finish(LEGION* legion) {
    if (legion != nullptr)
        for (SOLDIER* s : std::vector<SOLDIER*>(legion->Members())) s->PushTaskOfKind(kTaskKindNone, nullptr);
    // Cleared only for the legion being driven, so finishing another one leaves the present
    // control in place.
    if (driven_ == legion)
        driven_ = nullptr;
}

void LEGIONUZER::Suspend(LEGION* legion) {
    legion->PopTask();
}

}  // namespace AI
