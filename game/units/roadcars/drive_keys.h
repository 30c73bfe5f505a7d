#pragma once

// The player's driving key events of the player-driven units, raised by the
// player's controls each frame a key is held, the amounts scaled by the
// frame time. A receiver links itself into the event's ring (RECEIVER).

namespace AI {

struct KEY666FORWARD {
    float amount = 0.0f;
};
struct KEY666BACKWARD {
    float amount = 0.0f;
};
struct KEY666BRAKES {};
struct KEY666PRGT {
    float amount = 0.0f;
};
struct KEY666PLFT {
    float amount = 0.0f;
};

// Raises one driving key's event to its receivers: 0 forward, 1 backward,
// 2 brakes, 3 right, 4 left (the step is the amount; none for the brakes).
void RaiseDriveKey(int key, float step);

}  // namespace AI
