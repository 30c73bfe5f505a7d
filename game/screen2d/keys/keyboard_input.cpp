#include "screen2d/keys/keyboard_input.h"

#include <utility>

#include "console/output/edit_line.h"
#include "platform/devices/game_keys.h"
#include "platform/devices/key_map.h"
#include "screen2d/help/html_help.h"
#include "screen2d/keys/keyboard.h"

namespace {
constexpr int kConsoleKeyCharacter = '`';
}  // namespace

void QueueGameInput(const platform::WINDOW_EVENT& event) {
    using platform::WINDOW_EVENT_KIND;
    using namespace GAME;
    if (OfferScreenWindowInput(event))
        return;
    // The console key's character is the console's; an open console owns
    // the keyboard (the window's keys reach it on their own way).
    if (event.kind == WINDOW_EVENT_KIND::Character &&
        (event.a == kConsoleKeyCharacter || CONSOLE::IsOpen() != 0))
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
            // While the console is open a press stays out of the game, and so
            // does the release of a key the game never saw pressed; a key
            // held from before the console opened is still let go.
            if (CONSOLE::IsOpen() != 0 && (down || !known || pressed[event.a] == 0))
                return;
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
