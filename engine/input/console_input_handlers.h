#pragma once

// The console's input handlers: they turn the input devices' events and
// button words into the console's key and axis events (console/key_dispatch.h),
// so that mouse buttons and movement, joystick buttons, the hat, the stick, the
// throttle and the rudder can be bound like keys. The mouse handler also
// accumulates a mouse position that the GUI reads.
//
// Both handlers live from start-up level 0 to the calm-down. While the
// console input path is closed (con_ipathopen 0) they do nothing.

#include "core/maths/vector.h"
#include "core/runtime/events.h"
#include "input/peripheral_events.h"

namespace CONSOLE {

class MOUSE_HANDLER : public subscriber2<MOUSE_POSITION_EVENT> {
public:
    void OnEvent(MOUSE_POSITION_EVENT* event) override;
    // Mouse buttons and mouse axes of this frame.
    void Poll();

    int lastButtons = 0;                // bit 0 left, 1 right, 2 centre
    VECTOR3 previousMovement{0, 0, 0};  // sent with the last axis events
    VECTOR3 movement{0, 0, 0};          // of the latest event, scaled
    VECTOR3 position{0, 0, 0};          // accumulated, unbounded
    VECTOR3 clampedPosition{0, 0, 0};   // accumulated, each coordinate in [-1, 1]
};

class JOYSTICK_HANDLER : public subscriber2<POV_POSITION_EVENT>,
                         public subscriber2<RUDDER_POSITION_EVENT>,
                         public subscriber2<THROTTLE_POSITION_EVENT>,
                         public subscriber2<JOYSTICK_POSITION_EVENT> {
public:
    void OnEvent(POV_POSITION_EVENT* event) override;
    void OnEvent(RUDDER_POSITION_EVENT* event) override;
    void OnEvent(THROTTLE_POSITION_EVENT* event) override;
    void OnEvent(JOYSTICK_POSITION_EVENT* event) override;
    // Joystick buttons 0-9 of this frame.
    void Poll();

    int lastButtons = 0;
    float throttle = 0;
    float rudder = 0;
    VECTOR3 stick{0, 0, 0};
    int hatDirection = -1;  // 0-7, -1 centred
};

// Once per frame, from the application's frame.
void PollInput();

// The unbounded (clamped 0) or the clamped position of the mouse.
void GetMousePosition(VECTOR3& out, int clamped);

// The handlers of the start-up holders (null outside level 0).
MOUSE_HANDLER* GetMouseHandler();
JOYSTICK_HANDLER* GetJoystickHandler();

}  // namespace CONSOLE
