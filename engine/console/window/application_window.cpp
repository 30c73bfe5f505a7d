/*
 * Keeps the application pointer, window handle and active flag in file-level variables, and passes
 * parser calls on to the shared list from Parsers(). Both message functions walk that list with
 * ForEach, so a parser may unregister itself while it handles a message.
 */
#include "console/window/application_window.h"

#include "console/window/application_parsers.h"
#include "core/base/fatal_error.h"

using APPLICATION_PARSERS::Parsers;

namespace {

APPLICATION* g_current = nullptr;
WINDOW_HANDLE g_window = nullptr;
int g_active = 1;

}  // namespace

void APPLICATION::SetCurrent(APPLICATION* application) {
    g_current = application;
}

void APPLICATION::ClearCurrent() {
    g_current = nullptr;
}

APPLICATION* APPLICATION::GetCurrent() {
    return g_current;
}

void APPLICATION::SetApplicationWindow(WINDOW_HANDLE window) {
    g_window = window;
}

WINDOW_HANDLE APPLICATION::GetMainWindow() {
    return g_window;
}

void APPLICATION::SetActive(int active) {
    // Stores exactly 0 or 1, so SetActive(5) makes IsActive answer 1.
    g_active = active != 0;
}

int APPLICATION::IsActive() {
    return g_active;
}

void APPLICATION::RegisterParser(WINDOWS_MESSAGE_PARSER* parser) {
    Parsers().Append(parser);
}

void APPLICATION::UnregisterParser(WINDOWS_MESSAGE_PARSER* parser) {
    // Remove takes out one node, so a parser registered twice has to be unregistered twice.
    if (!Parsers().Remove(parser))
        CORE::FatalError("APPLICATION::UnregisterParser(%p): parser was not registered\n",
                         static_cast<void*>(parser));
}

int APPLICATION::IsParserRegistered(const WINDOWS_MESSAGE_PARSER* parser) {
    return Parsers().Contains(parser);
}

int APPLICATION::GetParserBlockCount() {
    return Parsers().BlockCount();
}

int APPLICATION::PreTranslateMessage(const WINDOW_MESSAGE& message) {
    int answer = 0;
    // A non-zero answer does not end the walk: answers 1 and 2 both count and give 3.
    Parsers().ForEach([&](WINDOWS_MESSAGE_PARSER* parser) { answer |= parser->PreTranslate(message); });
    return answer;
}

std::intptr_t APPLICATION::DispatchWindowMessage(int& callDefault, const WINDOW_MESSAGE& message) {
    std::intptr_t result = 0;
    Parsers().ForEach([&](WINDOWS_MESSAGE_PARSER* parser) {
        const std::intptr_t answer = parser->Process(callDefault, message);
        // The word is shared by the whole walk. If one parser clears it and answers 5, and the
        // next leaves it at 0 and answers 0, the result is 0.
        if (callDefault == 0)
            result = answer;
    });
    return result;
}
