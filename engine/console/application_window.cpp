/*
 * Holds the window handle, the activity flag and an ordered list of borrowed parser pointers as
 * shared state, and runs messages through that list. Both message functions walk a snapshot but
 * check each entry against the live list just before the call, so a parser removed midway is
 * skipped and one added midway first sees the next message. A parser must be unregistered before
 * it is destroyed, since the list does not own it.
 */
#include "console/application_window.h"

#include <algorithm>
#include <vector>

#include "core/system/debug_output.h"

namespace APPLICATION {

namespace {

WINDOW_HANDLE g_window = nullptr;
int g_active = 1;

// Made on first use: parsers register from start-up holders and static objects.
std::vector<WINDOWS_MESSAGE_PARSER*>& Parsers() {
    static std::vector<WINDOWS_MESSAGE_PARSER*> parsers;
    return parsers;
}

}  // namespace

void SetApplicationWindow(WINDOW_HANDLE window) {
    g_window = window;
}

WINDOW_HANDLE GetMainWindow() {
    return g_window;
}

void SetActive(int active) {
    g_active = active != 0;
}

int IsActive() {
    return g_active;
}

void RegisterParser(WINDOWS_MESSAGE_PARSER* parser) {
    Parsers().push_back(parser);
}

// Removes one entry, the first; a parser registered twice stays listed once.
void UnregisterParser(WINDOWS_MESSAGE_PARSER* parser) {
    auto& parsers = Parsers();
    const auto found = std::find(parsers.begin(), parsers.end(), parser);
    if (found == parsers.end()) {
        CORE::DebugTrace("APPLICATION::UnregisterParser(%p): parser was not registered\n",
                         static_cast<void*>(parser));
        return;
    }
    parsers.erase(found);
}

int IsParserRegistered(const WINDOWS_MESSAGE_PARSER* parser) {
    const auto& parsers = Parsers();
    return std::find(parsers.begin(), parsers.end(), parser) != parsers.end();
}

int PreTranslateWindowMessage(const WINDOW_MESSAGE& message) {
    // A copy: a parser may unregister itself (or another) while it runs.
    const std::vector<WINDOWS_MESSAGE_PARSER*> parsers = Parsers();
    for (WINDOWS_MESSAGE_PARSER* parser : parsers)
        if (IsParserRegistered(parser) && parser->PreTranslate(message) != 0)
            return 1;
    return 0;
}

std::intptr_t DispatchWindowMessage(const WINDOW_MESSAGE& message, int& passOn) {
    passOn = 1;
    std::intptr_t result = 0;
    const std::vector<WINDOWS_MESSAGE_PARSER*> parsers = Parsers();
    for (WINDOWS_MESSAGE_PARSER* parser : parsers) {
        if (!IsParserRegistered(parser))
            continue;
        // Each parser gets a fresh flag, and clearing it does not stop the loop. If one handler
        // clears it and answers 5 and a later one clears it and answers 7, the result is 7.
        int flag = 1;
        const std::intptr_t answer = parser->HandleMessage(flag, message);
        if (!flag) {
            passOn = 0;
            result = answer;
        }
    }
    return result;
}

}  // namespace APPLICATION
