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
// The aiming and firing keys of the units with a main gun.
struct KEY666UP {
    float amount = 0.0f;
};
struct KEY666DOWN {
    float amount = 0.0f;
};
struct KEY666RIGHT {
    float amount = 0.0f;
};
struct KEY666LEFT {
    float amount = 0.0f;
};
struct KEY666FIRE {};

// Raises one driving key's event to its receivers: 0 forward, 1 backward,
// 2 brakes, 3 right, 4 left, then the gun's 5 up, 6 down, 7 right, 8 left
// and 9 fire (the step is the amount; none for the brakes and fire).
void RaiseDriveKey(int key, float step);

}  // namespace AI
