#pragma once

// A software game controller: SDL's virtual joystick, seen by the joystick
// service like a real device. Tests and tools drive the input path with it
// on machines without controllers.

#include <string>

#include "platform/devices/input_devices.h"

struct _SDL_Joystick;

namespace platform {

class VIRTUAL_JOYSTICK {
public:
    // Attaches a controller with that name and at most six axes (all centred),
    // buttons up and hats centred. IsAttached tells whether SDL took it.
    VIRTUAL_JOYSTICK(const std::string& name, int axes, int buttons, int hats,
                     JOYSTICK_KIND kind = JOYSTICK_KIND::FLIGHT_STICK);
    ~VIRTUAL_JOYSTICK();
    VIRTUAL_JOYSTICK(const VIRTUAL_JOYSTICK&) = delete;
    VIRTUAL_JOYSTICK& operator=(const VIRTUAL_JOYSTICK&) = delete;

    bool IsAttached() const { return joystick_ != nullptr; }
    // Raw value 0..65535 on the device's n-th axis.
    void SetAxis(int axis, int raw);
    void SetButton(int button, bool down);
    // Hundredths of a degree clockwise from forward, -1 centred (rounded to
    // the nearest of the eight directions).
    void SetHat(int hat, int pov);
    // Unplugs the controller (the destructor does it too).
    void Detach();

private:
    ::_SDL_Joystick* joystick_ = nullptr;
    bool serviceOpen_ = false;
};

}  // namespace platform
