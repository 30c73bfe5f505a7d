/*
 * Creates an SDL virtual controller and feeds it axis, button and hat values. Construction opens
 * the joystick service, attaches the device and then opens it; destruction undoes this in reverse.
 * A failure at any step leaves joystick_ null, which turns the setters and Detach into no-ops.
 */
#include "platform/devices/virtual_joysticks.h"

#include <algorithm>

#include "platform/devices/sdl_joysticks.h"

namespace platform {

namespace {

SDL_JoystickType SdlTypeOf(JOYSTICK_KIND kind) {
    switch (kind) {
        case JOYSTICK_KIND::GAMEPAD:
            return SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        case JOYSTICK_KIND::WHEEL:
            return SDL_JOYSTICK_TYPE_WHEEL;
        case JOYSTICK_KIND::FLIGHT_STICK:
            return SDL_JOYSTICK_TYPE_FLIGHT_STICK;
        case JOYSTICK_KIND::THROTTLE:
            return SDL_JOYSTICK_TYPE_THROTTLE;
        case JOYSTICK_KIND::ARCADE:
            return SDL_JOYSTICK_TYPE_ARCADE_STICK;
        default:
            return SDL_JOYSTICK_TYPE_UNKNOWN;
    }
}

// The device index of the open virtual joystick (they move as others leave).
int DeviceIndexOf(SDL_Joystick* joystick) {
    // Device indices shift as controllers leave, but the instance ID stays the same while the
    // device is attached, so it is used for the search.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            return index;
    }
    return -1;
}

}  // namespace

VIRTUAL_JOYSTICK::VIRTUAL_JOYSTICK(const std::string& name, int axes, int buttons, int hats,
                                   JOYSTICK_KIND kind) {
    serviceOpen_ = OpenJoystickService();
    if (!serviceOpen_)
        return;
    // Zeroing the description leaves its optional callbacks null.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(SdlTypeOf(kind));
    desc.naxes = static_cast<Uint16>(std::clamp(axes, 0, kJoystickAxisCount));
    desc.nbuttons = static_cast<Uint16>(std::max(buttons, 0));
    desc.nhats = static_cast<Uint16>(std::max(hats, 0));
    desc.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return;
    joystick_ = SDL_JoystickOpen(index);
    // Without an open handle the destructor would not detach the device, so it is removed here.
    if (!joystick_)
        SDL_JoystickDetachVirtual(index);
}

VIRTUAL_JOYSTICK::~VIRTUAL_JOYSTICK() {
    // The device goes before the service is closed. The close is made only if the open succeeded,
    // which keeps the service's count balanced.
    Detach();
    if (serviceOpen_)
        CloseJoystickService();
}

void VIRTUAL_JOYSTICK::SetAxis(int axis, int raw) {
    // Shifts the unsigned raw range to SDL's signed one: 0 becomes -32768, 32768 becomes 0 and
    // 65535 becomes 32767. Values outside are clamped first so the cast cannot wrap.
    if (joystick_)
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::clamp(raw, 0, 65535) - 32768));
}

void VIRTUAL_JOYSTICK::SetButton(int button, bool down) {
    if (joystick_)
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VIRTUAL_JOYSTICK::SetHat(int hat, int pov) {
    if (joystick_)
        SDL_JoystickSetVirtualHat(joystick_, hat, sdl::HatBitsFromPov(pov));
}

void VIRTUAL_JOYSTICK::Detach() {
    if (!joystick_)
        return;
    // The index must be found before closing, because the lookup reads the instance ID through the
    // open handle.
    const int index = DeviceIndexOf(joystick_);
    SDL_JoystickClose(joystick_);
    // Makes a second Detach, such as the destructor's after an explicit call, return at once.
    joystick_ = nullptr;
    if (index >= 0)
        SDL_JoystickDetachVirtual(index);
}

}  // namespace platform
