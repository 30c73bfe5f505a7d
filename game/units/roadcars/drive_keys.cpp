/*
 * Turns a numbered driving key into its event and sends it to that event type's receivers. Each
 * event is a local that ends with its case or helper call, so a receiver must copy the amount
 * instead of keeping the event's address.
 */
#include "units/roadcars/drive_keys.h"

#include "base/events/receivers.h"

namespace AI {

namespace {

// Fits only event types that can be built from a single amount.
template <class E>
void Raise(float step) {
    E event{step};
    GAME::RECEIVER<E>::Send(event);
}

}  // namespace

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
            // Brakes and fire carry no amount, so the step is dropped here.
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
        case 5:
            Raise<KEY666UP>(step);
            break;
        case 6:
            Raise<KEY666DOWN>(step);
            break;
        case 7:
            Raise<KEY666RIGHT>(step);
            break;
        case 8:
            Raise<KEY666LEFT>(step);
            break;
        case 9: {
            KEY666FIRE event;
            GAME::RECEIVER<KEY666FIRE>::Send(event);
            break;
        }
        // Other key numbers raise nothing.
        default:
            break;
    }
}

}  // namespace AI
