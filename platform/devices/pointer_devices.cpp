// The pointing-device half of input_devices.h: the system mouse through SDL,
// or, without a window, the input script's mouse when it has one.

#include <SDL2/SDL.h>

#include "platform/devices/input_devices.h"
#include "platform/devices/scripted_input.h"

namespace platform {

namespace {

constexpr int kMouseAxes = 3;
constexpr int kMouseButtons = 5;
constexpr int kWheelNotch = 120;  // wheel units of one notch

// State of the single pointer. Reading needs both open and acquired; exclusive remembers whether
// relative mode has to be switched on and off with acquisition.
struct POINTER {
    bool open = false;
    bool acquired = false;
    bool exclusive = false;
    int wheel = 0;  // wheel units gathered from the event queue since the last read
};

// No window, and the input script has its mouse.
bool ScriptedMouseOnly() {
    return !SDL_WasInit(SDL_INIT_VIDEO) && ScriptedPointerAttached();
}

POINTER& Pointer() {
    static POINTER pointer;
    return pointer;
}

// SDL tells wheel steps only as events: gather them as they are queued.
int SDLCALL GatherWheel(void*, SDL_Event* event) {
    // Steps that arrive while the pointer is not acquired are ignored. A flipped wheel reports the
    // opposite sign, so y = -1 with the flipped direction adds +120. SDL ignores the return value
    // of an event watch.
    if (event->type == SDL_MOUSEWHEEL && Pointer().acquired)
        Pointer().wheel += kWheelNotch * (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y
                                                                                           : event->wheel.y);
    return 0;
}

// SDL's bit order is left, middle, right, while a reading wants left, right, middle, so each bit
// is mapped on its own.
std::uint32_t ButtonsFromSdl(Uint32 state) {
    std::uint32_t buttons = 0;
    if (state & SDL_BUTTON_LMASK)
        buttons |= 1u;
    if (state & SDL_BUTTON_RMASK)
        buttons |= 2u;
    if (state & SDL_BUTTON_MMASK)
        buttons |= 4u;
    if (state & SDL_BUTTON_X1MASK)
        buttons |= 8u;
    if (state & SDL_BUTTON_X2MASK)
        buttons |= 16u;
    return buttons;
}

}  // namespace

std::vector<std::string> EnumeratePointers() {
    std::vector<std::string> names;
    if (SDL_WasInit(SDL_INIT_VIDEO) || ScriptedMouseOnly())
        names.emplace_back("System mouse");
    return names;
}

bool OpenPointer(int index, bool exclusive, POINTER_CAPS& caps) {
    // Removes the event watch of an earlier open; a second one would count each notch twice.
    ClosePointer();
    if (index != 0 || (!SDL_WasInit(SDL_INIT_VIDEO) && !ScriptedMouseOnly()))
        return false;
    POINTER& pointer = Pointer();
    pointer.open = true;
    pointer.exclusive = exclusive;
    if (!ScriptedMouseOnly())
        SDL_AddEventWatch(GatherWheel, nullptr);
    caps.axes = kMouseAxes;
    caps.buttons = kMouseButtons;
    // When acquiring fails the result is false, but the pointer stays open and caps are already
    // filled, so AcquirePointer can be tried again.
    return AcquirePointer();
}

void ClosePointer() {
    POINTER& pointer = Pointer();
    if (!pointer.open)
        return;
    // This has to come before the reset below, because it consults the acquired and exclusive
    // flags to decide whether to leave relative mode.
    UnacquirePointer();
    if (!ScriptedMouseOnly())
        SDL_DelEventWatch(GatherWheel, nullptr);
    pointer = POINTER{};
}

bool AcquirePointer() {
    POINTER& pointer = Pointer();
    if (!pointer.open)
        return false;
    // Motion gathered while not acquired is dropped.
    if (ScriptedMouseOnly()) {
        // The values are thrown away; the read is made for its side effect of clearing the
        // script's gathered motion and wheel.
        int dx = 0, dy = 0, wheel = 0;
        std::uint32_t buttons = 0;
        ReadScriptedPointer(dx, dy, wheel, buttons);
    } else {
        if (pointer.exclusive && SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
            return false;
        // SDL restarts its motion count at each call, so this makes the first read after acquiring
        // begin at zero.
        SDL_GetRelativeMouseState(nullptr, nullptr);
    }
    pointer.wheel = 0;
    pointer.acquired = true;
    return true;
}

void UnacquirePointer() {
    POINTER& pointer = Pointer();
    // Relative mode is left only if this pointer entered it, so a shared pointer does not disturb
    // the mode. Calling this again is harmless, since acquired is then false.
    if (pointer.acquired && pointer.exclusive && !ScriptedMouseOnly())
        SDL_SetRelativeMouseMode(SDL_FALSE);
    pointer.acquired = false;
}

int ReadPointer(POINTER_READING& reading) {
    POINTER& pointer = Pointer();
    // A closed pointer or a vanished window system is reported as lost before acquisition is
    // considered. On either failure the reading is left as it was.
    if (!pointer.open || (!SDL_WasInit(SDL_INIT_VIDEO) && !ScriptedMouseOnly()))
        return kPointerInputLost;
    if (!pointer.acquired)
        return kPointerNotAcquired;
    if (ScriptedMouseOnly()) {
        ReadScriptedPointer(reading.dx, reading.dy, reading.wheel, reading.buttons);
        return kPointerOk;
    }
    int dx = 0;
    int dy = 0;
    const Uint32 state = SDL_GetRelativeMouseState(&dx, &dy);
    reading.dx = dx;
    reading.dy = dy;
    reading.wheel = pointer.wheel;
    reading.buttons = ButtonsFromSdl(state);
    // Wheel units are handed out once: two notches between reads give 240, and the next read gives
    // 0 if nothing moved.
    pointer.wheel = 0;
    return kPointerOk;
}

}  // namespace platform
