/*
 * Lets the driving keys steer a ship through a single task object. The key receivers are linked
 * only between Start and Finish; key events in that time change the two commands, and Update
 * applies them to the ship. The factory accepts units whose class name is SHIP.
 */
#include "units/ships/ship_uzer.h"

#include <cstring>

namespace AI {

SHIPUZER::SHIPUZER(TASKFACTORYI& factory) : TASK<SHIP_MEMBER>(factory) {
    UnlinkKeys();
}

void SHIPUZER::UnlinkKeys() {
    GAME::RECEIVER<KEY666FORWARD>::UnlinkReceiver();
    GAME::RECEIVER<KEY666BACKWARD>::UnlinkReceiver();
    GAME::RECEIVER<KEY666BRAKES>::UnlinkReceiver();
    GAME::RECEIVER<KEY666PRGT>::UnlinkReceiver();
    GAME::RECEIVER<KEY666PLFT>::UnlinkReceiver();
}

void SHIPUZER::Start(SHIP_MEMBER* ship) {
    // Starting from the ship's present engine setting keeps its speed unchanged until a key is
    // pressed.
    engineCommand = ship->Ship().Motion().engine;
    rudderCommand = 0.0f;
    GAME::RECEIVER<KEY666FORWARD>::LinkInto(GAME::EventRing<KEY666FORWARD>());
    GAME::RECEIVER<KEY666BACKWARD>::LinkInto(GAME::EventRing<KEY666BACKWARD>());
    GAME::RECEIVER<KEY666BRAKES>::LinkInto(GAME::EventRing<KEY666BRAKES>());
    GAME::RECEIVER<KEY666PRGT>::LinkInto(GAME::EventRing<KEY666PRGT>());
    GAME::RECEIVER<KEY666PLFT>::LinkInto(GAME::EventRing<KEY666PLFT>());
}

void SHIPUZER::Update(SHIP_MEMBER* ship) {
    SHIP& s = ship->Ship();
    engineCommand = s.SetEngine(engineCommand);
    // From rudder 0, a step of 0.2 gives 0.2 and leaves -0.2, so the next keyless update returns
    // to 0.
    rudderCommand = -s.SetRudder(s.Motion().rudder + rudderCommand);
}

void SHIPUZER::Finish(SHIP_MEMBER*) {
    UnlinkKeys();
}

int SHIPUZERFACTORY::Refuse(UNITI* unit, void*) {
    return unit != nullptr && std::strcmp(unit->GetClassName(), "SHIP") == 0 ? 0 : 2;
}

TASKI* SHIPUZERFACTORY::CreateTask(UNITI* unit, void*) {
    if (task_ == nullptr)
        task_ = new SHIPUZER(*this);  // the program's one, kept to the end
    EmptyShipTasks(*unit);
    return task_;
}

SHIPUZERFACTORY& SHIPUZERFACTORY::Instance() {
    static SHIPUZERFACTORY factory;
    return factory;
}

}  // namespace AI
