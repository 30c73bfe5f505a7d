/*
 * Keeps one process-wide list of strings to which test windows and the "guitest_event" console
 * item append; the item is registered when a logger is constructed and removed when it is
 * destroyed.
 */
#include "test_window.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"

namespace GUI_TESTING {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

EVENT_LOGGER::EVENT_LOGGER() {
    CONSOLE::RegisterVariable("guitest_event", "", CONSOLE::CAL_WRAPPER1([](const CORE::STRING& state) {
                                  Log().push_back(std::string("event ") + state.c_str());
                              }));
}

EVENT_LOGGER::~EVENT_LOGGER() {
    CONSOLE::UnregisterVariables("guitest_event");
}

}  // namespace GUI_TESTING
