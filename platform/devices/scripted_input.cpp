#include "platform/devices/scripted_input.h"

#include <cstdlib>
#include <deque>
#include <sstream>

#include "platform/devices/mouse_cursor.h"
#include "platform/storage/whole_files.h"

namespace platform {
namespace {

struct SCRIPTED_EVENT {
    int frame = 0;
    bool move = false;
    WINDOW_EVENT event;
};

struct SCRIPT {
    std::deque<SCRIPTED_EVENT> events;
    int frame = 0;
};

SCRIPT& Script() {
    static SCRIPT script;
    return script;
}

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
        out.move = true;
        e.kind = WINDOW_EVENT_KIND::Other;
    } else if (word == "press" || word == "release") {
        if (!(in >> a) || a < 0 || a > 2)
            return false;
        e.kind = word == "press" ? WINDOW_EVENT_KIND::MouseButtonDown : WINDOW_EVENT_KIND::MouseButtonUp;
    } else if (word == "key" || word == "keyup") {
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

}  // namespace

bool LoadScriptedInput(const std::string& path, std::string* why) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        if (why != nullptr)
            *why = "cannot read " + path;
        return false;
    }
    std::deque<SCRIPTED_EVENT> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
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
    return true;
}

void SetScriptedFrame(int frame) {
    Script().frame = frame;
}

bool TakeScriptedEvent(WINDOW_EVENT& event) {
    SCRIPT& script = Script();
    if (script.events.empty() || script.events.front().frame > script.frame)
        return false;
    const SCRIPTED_EVENT next = script.events.front();
    script.events.pop_front();
    event = next.event;
    if (next.move)
        SetScriptedCursor(next.event.a, next.event.b);
    return true;
}

void ClearScriptedInput() {
    Script() = SCRIPT{};
}

}  // namespace platform
