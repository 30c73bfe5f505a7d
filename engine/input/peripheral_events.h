#pragma once

// Events of the input devices, sent on the engine's event channels
// (subscriber2<E>, core/events.h) from PERIPHERALS::Poll on the window thread.

// The stick moved, or fell back to (0, 0) when it stopped being active.
struct JOYSTICK_POSITION_EVENT {
    float x;
    float y;
};

struct RUDDER_POSITION_EVENT {
    float value;
};

struct THROTTLE_POSITION_EVENT {
    float value;
};

// The hat moved: whole degrees clockwise from forward, -1 when centred.
struct POV_POSITION_EVENT {
    int degrees;
};

// Mouse motion of one read (sent while any part is non-zero).
struct MOUSE_POSITION_EVENT {
    float x;
    float y;
    float wheel;
};

// A controller button went down (pressed 1) or up (pressed 0); buttons are
// numbered over the joystick, then the rudder, then the throttle device.
struct JOY_BUTTON_EVENT {
    int pressed;
    int button;
};

// Game events the force feedback answers: firing (non-zero while the guns
// fire) and a hit (a push in X and Y).
struct FF_FIRE {
    int firing;
};

struct FF_HIT {
    float x;
    float y;
};
