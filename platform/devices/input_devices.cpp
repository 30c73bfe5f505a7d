/*
 * Gives the engine polled joysticks on a fixed number of ports, on top of SDL. One shared service
 * record counts its users and holds the open SDL handle of each port. Enumeration is what binds
 * devices to ports; ranges, readings and the haptics code then find a device by its port number
 * alone. The service has to be opened before enumeration finds anything, and the last close
 * releases the ports.
 */
#include "platform/devices/input_devices.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/devices/sdl_joysticks.h"

namespace platform {

namespace {

struct HAT_DIRECTION {
    Uint8 bits;
    int pov;
};
// The order matters: entry n stands for n times 4500, and HatBitsFromPov uses that as an index.
constexpr HAT_DIRECTION kHatDirections[] = {
    {SDL_HAT_UP, 0},       {SDL_HAT_RIGHTUP, 4500},   {SDL_HAT_RIGHT, 9000}, {SDL_HAT_RIGHTDOWN, 13500},
    {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000}, {SDL_HAT_LEFTUP, 31500},
};

struct SERVICE {
    int openCount = 0;
    bool haptics = false;  // force feedback started too (it may be missing)
    bool virtualOnly = false;
    std::array<SDL_Joystick*, kJoystickPortCount> ports{};
};

SERVICE& Service() {
    static SERVICE service;
    return service;
}

void ClosePorts() {
    for (SDL_Joystick*& joystick : Service().ports) {
        if (joystick)
            SDL_JoystickClose(joystick);
        // Cleared so that a later open of the service does not find dead handles.
        joystick = nullptr;
    }
}

JOYSTICK_KIND KindOf(SDL_JoystickType type) {
    switch (type) {
        case SDL_JOYSTICK_TYPE_GAMECONTROLLER:
            return JOYSTICK_KIND::GAMEPAD;
        case SDL_JOYSTICK_TYPE_WHEEL:
            return JOYSTICK_KIND::WHEEL;
        case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
            return JOYSTICK_KIND::FLIGHT_STICK;
        case SDL_JOYSTICK_TYPE_THROTTLE:
            return JOYSTICK_KIND::THROTTLE;
        case SDL_JOYSTICK_TYPE_ARCADE_STICK:
        case SDL_JOYSTICK_TYPE_ARCADE_PAD:
            return JOYSTICK_KIND::ARCADE;
        case SDL_JOYSTICK_TYPE_UNKNOWN:
            return JOYSTICK_KIND::UNKNOWN;
        default:
            return JOYSTICK_KIND::OTHER;
    }
}

DEVICE_INSTANCE InstanceOf(SDL_Joystick* joystick) {
    DEVICE_INSTANCE instance;
    const SDL_JoystickGUID guid = SDL_JoystickGetGUID(joystick);
    // The first 12 GUID bytes are followed by the instance id, low byte first, so id 0x0102 is
    // stored as 02 01 00 00. The id keeps two pads of the same model apart.
    std::memcpy(instance.bytes, guid.data, 12);
    const auto id = static_cast<Uint32>(SDL_JoystickInstanceID(joystick));
    for (int i = 0; i < 4; ++i) instance.bytes[12 + i] = static_cast<std::uint8_t>(id >> (8 * i));
    return instance;
}

// The port of the joystick with this instance id, binding it to a free port
// (one never used, or one whose device has left) when it has none.
int BindPort(int deviceIndex) {
    auto& ports = Service().ports;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // All ports are searched for the device before a free one is taken; otherwise a device on port
    // 2 would be bound a second time once port 0 became free.
    for (int port = 0; port < kJoystickPortCount; ++port) {
        if (ports[port] && SDL_JoystickInstanceID(ports[port]) == id)
            return port;
    }
    for (int port = 0; port < kJoystickPortCount; ++port) {
        if (ports[port] && SDL_JoystickGetAttached(ports[port]))
            continue;
        // The new device is opened before the old handle is closed, so a failure leaves the port
        // as it was. The port count, which is no valid port, reports that nothing was bound.
        SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
        if (!joystick)
            return kJoystickPortCount;
        if (ports[port])
            SDL_JoystickClose(ports[port]);
        ports[port] = joystick;
        return port;
    }
    return kJoystickPortCount;
}

}  // namespace

namespace sdl {

SDL_Joystick* JoystickAtPort(int port) {
    if (port < 0 || port >= kJoystickPortCount)
        return nullptr;
    return Service().ports[port];
}

int PovFromHatBits(Uint8 bits) {
    for (const HAT_DIRECTION& direction : kHatDirections) {
        if (direction.bits == bits)
            return direction.pov;
    }
    // A centred hat is not in the table and so gives -1.
    return -1;
}

Uint8 HatBitsFromPov(int pov) {
    if (pov < 0)
        return SDL_HAT_CENTERED;
    // Adding half a step rounds to the nearest of eight directions: 4000 gives 1, right-up. The
    // remainder handles the wrap, as 34000 gives 8 and so 0, up.
    const int octant = ((pov + 2250) / 4500) % 8;
    return kHatDirections[octant].bits;
}

}  // namespace sdl

// Device axes map one to one onto slots; an axis past the last slot gives -1, and callers skip it.
int AxisForSlot(int deviceAxis) {
    return deviceAxis >= 0 && deviceAxis < kJoystickAxisCount ? deviceAxis : -1;
}

bool OpenJoystickService() {
    SERVICE& service = Service();
    if (service.openCount == 0) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return false;
        // Force feedback is optional: its failure is only remembered, so that the close does not
        // quit a subsystem that never started.
        service.haptics = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        // The state is polled, so SDL need not queue an event per change.
        SDL_JoystickEventState(SDL_IGNORE);
    }
    ++service.openCount;
    return true;
}

void CloseJoystickService() {
    SERVICE& service = Service();
    if (service.openCount == 0)
        return;
    if (--service.openCount == 0) {
        // The handles belong to the joystick subsystem, so they are closed before it is shut down.
        ClosePorts();
        if (service.haptics)
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        service.haptics = false;
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

void UseOnlyVirtualJoysticks(bool only) {
    // Only enumeration looks at this flag; devices already bound to ports stay readable.
    Service().virtualOnly = only;
}

std::vector<JOYSTICK_DESCRIPTION> EnumerateJoysticks() {
    std::vector<JOYSTICK_DESCRIPTION> devices;
    if (Service().openCount == 0)
        return devices;
    // Lets SDL notice devices that came or went before they are counted.
    SDL_JoystickUpdate();
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (Service().virtualOnly && !SDL_JoystickIsVirtual(index))
            continue;
        JOYSTICK_DESCRIPTION device;
        const char* name = SDL_JoystickNameForIndex(index);
        device.name = name ? name : "";
        device.kind = KindOf(SDL_JoystickGetDeviceType(index));
        device.port = BindPort(index);
        // A device that got no port is still listed, but without instance, button count or hat
        // count.
        if (SDL_Joystick* joystick = sdl::JoystickAtPort(device.port)) {
            device.instance = InstanceOf(joystick);
            device.buttonCount = std::min(SDL_JoystickNumButtons(joystick), kJoystickMaxButtons);
            device.hatCount = std::max(SDL_JoystickNumHats(joystick), 0);
        }
        devices.push_back(std::move(device));
    }
    return devices;
}

bool GetJoystickRanges(int port, JOYSTICK_RANGES& ranges) {
    SDL_Joystick* joystick = sdl::JoystickAtPort(port);
    if (!joystick || !SDL_JoystickGetAttached(joystick))
        return false;
    // Starts from the defaults, so slots without a device axis do not keep the caller's old
    // values.
    ranges = JOYSTICK_RANGES{};
    const int axes = SDL_JoystickNumAxes(joystick);
    for (int axis = 0; axis < axes; ++axis) {
        const int slot = AxisForSlot(axis);
        if (slot >= 0)
            ranges.maximum[slot] = kJoystickAxisMaximum;
    }
    return true;
}

int ReadJoystick(int port, JOYSTICK_READING& reading) {
    SDL_Joystick* joystick = sdl::JoystickAtPort(port);
    if (!joystick)
        return kJoystickBadPort;
    // Refreshes both the state and the attachment, so an unplugged device is noticed in this same
    // call.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick))
        return kJoystickUnplugged;
    // Filled locally, so the caller's reading stays untouched when an error is returned.
    JOYSTICK_READING now;
    const int axes = SDL_JoystickNumAxes(joystick);
    for (int axis = 0; axis < axes; ++axis) {
        const int slot = AxisForSlot(axis);
        // Shifts SDL's -32768..32767 to 0..65535, which puts the centre at 32768.
        if (slot >= 0)
            now.axes[slot] = SDL_JoystickGetAxis(joystick, axis) + 32768;
    }
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), kJoystickMaxButtons);
    for (int button = 0; button < buttons; ++button) {
        if (SDL_JoystickGetButton(joystick, button))
            now.buttons |= 1u << button;
    }
    // Only the first hat is read; without one the default position stays.
    if (SDL_JoystickNumHats(joystick) > 0)
        now.pov = sdl::PovFromHatBits(SDL_JoystickGetHat(joystick, 0));
    reading = now;
    return kJoystickOk;
}

}  // namespace platform
