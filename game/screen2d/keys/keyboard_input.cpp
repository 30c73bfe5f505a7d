#include "screen2d/keys/keyboard_input.h"

#include <utility>

#include "platform/devices/game_keys.h"
#include "platform/devices/key_map.h"
#include "screen2d/help/html_help.h"
#include "screen2d/keys/keyboard.h"

void QueueGameInput(const platform::WINDOW_EVENT& event) {
    using platform::WINDOW_EVENT_KIND;
    using namespace GAME;
    if (OfferScreenWindowInput(event))
        return;
    switch (event.kind) {
        case WINDOW_EVENT_KIND::KeyDown:
        case WINDOW_EVENT_KIND::KeyUp: {
            const bool down = event.kind == WINDOW_EVENT_KIND::KeyDown;
            if (down && event.repeat)
                return;
            // A release takes the code of its press (Pause pressed with Ctrl is Break).
            static int pressed[platform::SCANCODE_COUNT] = {};
            const bool known = event.a >= 0 && event.a < platform::SCANCODE_COUNT;
            int code = platform::GameKeyFromScancode(event.a, (event.b & 2) != 0);
            if (known && down)
                pressed[event.a] = code;
            else if (known && pressed[event.a] != 0)
                code = std::exchange(pressed[event.a], 0);
            if (code != 0)
                KEYBOARD::QueueKey(code, down ? 1 : 0);
            return;
        }
        case WINDOW_EVENT_KIND::Character:
            KEYBOARD::QueueChar(event.a);
            return;
        case WINDOW_EVENT_KIND::MouseButtonDown:
        case WINDOW_EVENT_KIND::MouseButtonUp:
            KEYBOARD::QueueKey(kMouseLeftKey + event.a,
                               event.kind == WINDOW_EVENT_KIND::MouseButtonDown ? 1 : 0);
            return;
        case WINDOW_EVENT_KIND::MouseWheel:
            if (event.a != 0) {
                const int code = event.a > 0 ? kWheelForwardKey : kWheelBackwardKey;
                KEYBOARD::QueueKey(code, 1);
                KEYBOARD::QueueKey(code, 0);
            }
            return;
        default:
            return;
    }
}
