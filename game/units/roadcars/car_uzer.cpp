/*
 * Lets the player's keys drive one road car through a single shared task. Start links the key
 * receivers and Finish unlinks them; in between, key events change throttle and steeringStep, and
 * Update clamps them and passes them to the car. The factory hands out the same task each time,
 * first taking it away from the car that held it.
 */
#include "units/roadcars/car_uzer.h"

#include <algorithm>

#include "units/roadcars/road_car.h"

namespace AI {

namespace {

template <class E>
void LinkKeyAtFront(GAME::RECEIVER<E>& receiver) {
    receiver.LinkInto(GAME::EventRing<E>());
}

}  // namespace

CARUZER::CARUZER(TASKFACTORYI& factory) : TASK<ROADCAR>(factory) {
    UnlinkKeys();
}

void CARUZER::UnlinkKeys() {
    GAME::RECEIVER<KEY666FORWARD>::UnlinkReceiver();
    GAME::RECEIVER<KEY666BACKWARD>::UnlinkReceiver();
    GAME::RECEIVER<KEY666BRAKES>::UnlinkReceiver();
    GAME::RECEIVER<KEY666PRGT>::UnlinkReceiver();
    GAME::RECEIVER<KEY666PLFT>::UnlinkReceiver();
}

void CARUZER::Start(ROADCAR* car) {
    // Must come before car_ is set: ending the task on the old car runs Finish, which clears car_
    // and the key links.
    if (car_ != nullptr && car_ != car)
        car_->PushTaskOfKind(kTaskKindNone, nullptr);
    car_ = car;
    // Starts from the car's present throttle, so taking over causes no jump.
    throttle = car != nullptr ? car->throttle() : 0.0f;
    steeringStep = 0.0f;
    LinkKeyAtFront<KEY666FORWARD>(*this);
    LinkKeyAtFront<KEY666BACKWARD>(*this);
    LinkKeyAtFront<KEY666BRAKES>(*this);
    LinkKeyAtFront<KEY666PRGT>(*this);
    LinkKeyAtFront<KEY666PLFT>(*this);
}

void CARUZER::Update(ROADCAR* car) {
    if (car == nullptr)
        return;
    // The clamped value is kept, so held keys build up no excess: 1.3 becomes 1.0, and 0.1
    // backward then gives 0.9.
    throttle = std::clamp(throttle, -1.0f, 1.0f);
    car->throttle() = throttle;
    const float s = std::clamp(car->steering() + steeringStep, -1.0f, 1.0f);
    car->steering() = s;
    // Prepares the return to centre for the next update unless a key replaces it: a wheel at 1.0
    // goes to 0.45, then 0.175.
    steeringStep = s < 0.0f ? 0.05f - s * 0.5f : s > 0.0f ? -s * 0.5f - 0.05f : 0.0f;
}

void CARUZER::Finish(ROADCAR* /*car*/) {
    car_ = nullptr;
    UnlinkKeys();
}

void CARUZER::Suspend(ROADCAR* car) {
    if (car != nullptr)
        car->PopTask();
}

int CARUZERFACTORY::Refuse(UNITI* unit, void* /*param*/) {
    return AsRoadCar(unit) != nullptr ? 0 : 2;
}

TASKI* CARUZERFACTORY::CreateTask(UNITI* unit, void* /*param*/) {
    // The car driven so far lets go first: its stack still holds the task,
    // whose links the new car's stack is about to take.
    if (task_ != nullptr && task_->Car() != nullptr && task_->Car() != unit)
        task_->Car()->PushTaskOfKind(kTaskKindNone, nullptr);
    unit->PushTaskOfKind(kTaskKindNone, nullptr);
    if (task_ == nullptr)
        task_ = new CARUZER(*this);
    return task_;
}

void CARUZERFACTORY::EndTask(TASKI* task, UNITI* unit) {
    static_cast<CARUZER*>(task)->Finish(AsRoadCar(unit));
}

CARUZERFACTORY& CarUzerFactory() {
    // Allocated and never destroyed, so it stays valid while other statics are torn down at exit.
    static CARUZERFACTORY& factory = *new CARUZERFACTORY;
    return factory;
}

}  // namespace AI
