#include "units/roadcars/drive_keys.h"

#include "base/events/receivers.h"

namespace AI {

void RaiseDriveKey(int key, float step) {
    switch (key) {
        case 0: {
            KEY666FORWARD event{step};
            GAME::RECEIVER<KEY666FORWARD>::Send(event);
            break;
        }
        case 1: {
            KEY666BACKWARD event{step};
            GAME::RECEIVER<KEY666BACKWARD>::Send(event);
            break;
        }
        case 2: {
            KEY666BRAKES event;
            GAME::RECEIVER<KEY666BRAKES>::Send(event);
            break;
        }
        case 3: {
            KEY666PRGT event{step};
            GAME::RECEIVER<KEY666PRGT>::Send(event);
            break;
        }
        case 4: {
            KEY666PLFT event{step};
            GAME::RECEIVER<KEY666PLFT>::Send(event);
            break;
        }
        default:
            break;
    }
}

}  // namespace AI
