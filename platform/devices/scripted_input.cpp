/*
 * Plays a text script as window events and device input. Loading parses the whole file into a
 * queue; the program then sets the frame and takes events until none is due. Taking an event also
 * applies its side effects to the scripted cursor, the virtual joysticks and the scripted mouse,
 * whose motion and wheel gather until they are read. All of it shares one SCRIPT object, which
 * lasts until it is cleared.
 */
#include "platform/devices/scripted_input.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/devices/mouse_cursor.h"
#include "platform/devices/virtual_joysticks.h"
#include "platform/storage/whole_files.h"

namespace platform {
namespace {

// What a line does besides handing out its window event.
enum class SCRIPTED_ACTION { NONE, MOVE, ATTACH, AXIS, BUTTON, MOUSE };

// One parsed line. Its arguments travel in event.a and event.b, also for actions that are not
// window events; those carry the kind Other.
struct SCRIPTED_EVENT {
    int frame = 0;
    SCRIPTED_ACTION action = SCRIPTED_ACTION::NONE;
    WINDOW_EVENT event;
    std::string name;  // the attached joystick's
};

// The script's system mouse: motion and wheel gathered until read.
struct SCRIPTED_MOUSE {
    bool attached = false;
    bool placed = false;  // a move gave the cursor a place to move from
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int wheel = 0;
    std::uint32_t buttons = 0;
};

constexpr int kScriptWheelNotch = 120;
constexpr int kScriptMostNotches = 1000;  // a line's notches are kept within this

// The whole playback state. It owns the joysticks, so replacing the object destroys them.
struct SCRIPT {
    std::deque<SCRIPTED_EVENT> events;
    int frame = 0;
    // The joysticks the script attached; axis and button lines act on the last.
    std::vector<std::unique_ptr<VIRTUAL_JOYSTICK>> joysticks;
    SCRIPTED_MOUSE mouse;
};

constexpr int kMostAxes = 6;
constexpr int kMostButtons = 32;
constexpr int kMostRaw = 65535;

SCRIPT& Script() {
    static SCRIPT script;
    return script;
}

// Parses one line into out, returning false on an unknown word, a missing number or a value out of
// range. Arguments the event does not use stay 0, and text after the last argument is ignored. For
// "15 joystick 4 2 Pad" it yields frame 15, a = 4, b = 2 and the name "Pad". On failure out may be
// partly filled.
bool ParseLine(const std::string& line, SCRIPTED_EVENT& out) {
    std::istringstream in(line);
    std::string word;
    int a = 0;
    int b = 0;
    if (!(in >> out.frame >> word) || out.frame < 0)
        return false;
    WINDOW_EVENT& e = out.event;
    if (word == "move") {
        if (!(in >> a >> b))
            return false;
        out.action = SCRIPTED_ACTION::MOVE;
        e.kind = WINDOW_EVENT_KIND::Other;
    } else if (word == "joystick") {
        if (!(in >> a >> b) || a < 1 || a > kMostAxes || b < 0 || b > kMostButtons)
            return false;
        // The name is the rest of the line, so it may contain spaces. Trailing blanks and the
        // carriage return of a CRLF file are trimmed, and a name that ends up empty is rejected.
        std::getline(in >> std::ws, out.name);
        while (!out.name.empty() && (out.name.back() == '\r' || out.name.back() == ' ')) out.name.pop_back();
        if (out.name.empty())
            return false;
        out.action = SCRIPTED_ACTION::ATTACH;
        e.kind = WINDOW_EVENT_KIND::Other;
    } else if (word == "axis" || word == "button") {
        const bool axis = word == "axis";
        // Both limits depend on the word: an axis takes index 0..5 and value 0..65535, a button
        // index 0..31 and value 0 or 1.
        if (!(in >> a >> b) || a < 0 || a >= (axis ? kMostAxes : kMostButtons) || b < 0 ||
            b > (axis ? kMostRaw : 1))
            return false;
        out.action = axis ? SCRIPTED_ACTION::AXIS : SCRIPTED_ACTION::BUTTON;
        e.kind = WINDOW_EVENT_KIND::Other;
    } else if (word == "mouse") {
        out.action = SCRIPTED_ACTION::MOUSE;
        e.kind = WINDOW_EVENT_KIND::Other;
    } else if (word == "press" || word == "release") {
        // The limit also keeps the shift in MouseButtonOrWheel within the three button bits.
        if (!(in >> a) || a < 0 || a > 2)
            return false;
        e.kind = word == "press" ? WINDOW_EVENT_KIND::MouseButtonDown : WINDOW_EVENT_KIND::MouseButtonUp;
    } else if (word == "key" || word == "keyup") {
        // The bound matches the scancode table, which holds 512 entries.
        if (!(in >> a) || a < 0 || a > 511)
            return false;
        e.kind = word == "key" ? WINDOW_EVENT_KIND::KeyDown : WINDOW_EVENT_KIND::KeyUp;
    } else if (word == "char") {
        if (!(in >> a) || a < 0 || a > 255)
            return false;
        e.kind = WINDOW_EVENT_KIND::Character;
    } else if (word == "wheel") {
        if (!(in >> a))
            return false;
        e.kind = WINDOW_EVENT_KIND::MouseWheel;
    } else {
        return false;
    }
    e.a = a;
    e.b = b;
    return true;
}

// Turns absolute positions into motion. The first move only sets the starting place: "move 400
// 300" gives no motion, and a following "move 410 295" adds 10 and -5.
void MoveScriptedMouse(SCRIPTED_MOUSE& mouse, int x, int y) {
    if (mouse.placed) {
        mouse.dx += x - mouse.x;
        mouse.dy += y - mouse.y;
    }
    mouse.placed = true;
    mouse.x = x;
    mouse.y = y;
}

// Updates the buttons and wheel from a window event; other kinds change nothing. Notches are
// clamped before multiplying, so a single line adds at most 1000 * 120 = 120000 units and the
// product cannot overflow.
void MouseButtonOrWheel(SCRIPTED_MOUSE& mouse, const WINDOW_EVENT& event) {
    if (event.kind == WINDOW_EVENT_KIND::MouseButtonDown)
        mouse.buttons |= 1u << event.a;
    else if (event.kind == WINDOW_EVENT_KIND::MouseButtonUp)
        mouse.buttons &= ~(1u << event.a);
    else if (event.kind == WINDOW_EVENT_KIND::MouseWheel)
        mouse.wheel += kScriptWheelNotch * std::clamp(event.a, -kScriptMostNotches, kScriptMostNotches);
}

}  // namespace

bool LoadScriptedInput(const std::string& path, std::string* why) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        if (why != nullptr)
            *why = "cannot read " + path;
        return false;
    }
    // Events are collected in a local queue, so a bad line leaves the previously loaded script
    // untouched.
    std::deque<SCRIPTED_EVENT> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in the error message
        // is the line's place in the file.
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        SCRIPTED_EVENT event;
        if (!ParseLine(line, event)) {
            if (why != nullptr)
                *why = path + ":" + std::to_string(number) + ": not an input event: " + line;
            return false;
        }
        events.push_back(event);
    }
    Script().events = std::move(events);
    // A new script starts with fresh mouse state, but the current frame and the joysticks already
    // attached are kept.
    Script().mouse = SCRIPTED_MOUSE{};
    // The whole queue is searched now, so a "mouse" line counts from loading on, whatever its
    // frame.
    for (const SCRIPTED_EVENT& event : Script().events)
        Script().mouse.attached = Script().mouse.attached || event.action == SCRIPTED_ACTION::MOUSE;
    return true;
}

void SetScriptedFrame(int frame) {
    Script().frame = frame;
}

bool TakeScriptedEvent(WINDOW_EVENT& event) {
    SCRIPT& script = Script();
    // Only the front event is examined and the queue keeps file order. A line for frame 20
    // therefore holds back a line for frame 10 written after it.
    if (script.events.empty() || script.events.front().frame > script.frame)
        return false;
    // Copied because pop_front destroys the element, while its name and arguments are still needed
    // below.
    const SCRIPTED_EVENT next = script.events.front();
    script.events.pop_front();
    event = next.event;
    // The most recently attached joystick. Axis and button lines that come before any joystick
    // line are handed out but move nothing.
    VIRTUAL_JOYSTICK* last = script.joysticks.empty() ? nullptr : script.joysticks.back().get();
    switch (next.action) {
        case SCRIPTED_ACTION::MOVE:
            SetScriptedCursor(next.event.a, next.event.b);
            MoveScriptedMouse(script.mouse, next.event.a, next.event.b);
            break;
        case SCRIPTED_ACTION::ATTACH:
            // Script joysticks have no hat. The object is kept even if attaching fails, and its
            // setters then do nothing.
            script.joysticks.push_back(
                std::make_unique<VIRTUAL_JOYSTICK>(next.name, next.event.a, next.event.b, 0));
            break;
        case SCRIPTED_ACTION::AXIS:
            if (last != nullptr)
                last->SetAxis(next.event.a, next.event.b);
            break;
        case SCRIPTED_ACTION::BUTTON:
            if (last != nullptr)
                last->SetButton(next.event.a, next.event.b != 0);
            break;
        case SCRIPTED_ACTION::MOUSE:
        case SCRIPTED_ACTION::NONE:
            break;
    }
    // Runs for every event; the kind Other matches no branch, so joystick and move lines pass
    // through unchanged.
    MouseButtonOrWheel(script.mouse, event);
    return true;
}

void ClearScriptedInput() {
    // Destroying the old joysticks detaches them. The frame returns to 0 and the queue and mouse
    // are emptied too.
    Script() = SCRIPT{};
}

bool ScriptedPointerAttached() {
    return Script().mouse.attached;
}

void ReadScriptedPointer(int& dx, int& dy, int& wheel, std::uint32_t& buttons) {
    SCRIPTED_MOUSE& mouse = Script().mouse;
    dx = mouse.dx;
    dy = mouse.dy;
    wheel = mouse.wheel;
    buttons = mouse.buttons;
    // Motion and wheel are consumed by the read, while the buttons stay, since they describe what
    // is held now.
    mouse.dx = mouse.dy = mouse.wheel = 0;
}

}  // namespace platform
