// The console items that choose and drive the input-method parser:
// "IMEParsers", "IMECurParser", "IMEOpen" and "IMEClose". The command line's
// "/Japan" chooses "MIN" through the same setter.

#include "screen2d/keys/ime_console_items.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/runtime/wakeup.h"
#include "screen2d/keys/ime_parsers.h"

namespace {

// Number of live INTERNATIONAL_CONSOLE_HELPER objects: the first one registers the items and the
// last one to go removes them.
int g_helpers = 0;

CORE::ARRAY<CORE::STRING> ParserNames() {
    CORE::ARRAY<CORE::STRING> names;
    for (const std::string& name : ImeParserNames()) names.Add(CORE::STRING(name.c_str()));
    return names;
}

void SetParser(const CORE::STRING& name) {
    // An empty name drops the current parser, while a name for which no parser can be created
    // leaves it in place.
    SetCurrentImeParser(name);
}

CORE::STRING GetParser() {
    const IME_MESSAGE_PARSER* parser = CurrentImeParser();
    // Reads as an empty string while no parser is chosen.
    return CORE::STRING(parser ? parser->GetName() : "");
}

void OpenIme() {
    // The parser is looked up at each call, so the command follows later changes of IMECurParser
    // and does nothing without one.
    if (IME_MESSAGE_PARSER* parser = CurrentImeParser())
        parser->Open();
}

void CloseIme() {
    if (IME_MESSAGE_PARSER* parser = CurrentImeParser())
        parser->Close();
}

}  // namespace

void RegisterImeConsoleItems() {
    // Clears earlier registrations first, so calling this twice does not register the same names
    // again.
    UnregisterImeConsoleItems();
    CONSOLE::RegisterVariable("IMEParsers", "Display available IME Parsers",
                              CONSOLE::FUNCTIONAL_STRING_ARRAY_WRAPPER(&ParserNames));
    CONSOLE::RegisterVariable("IMECurParser", "Acces 2 current IME Parser",
                              CONSOLE::BIFUNCTIONAL_WRAPPER(&SetParser, &GetParser));
    CONSOLE::RegisterVariable("IMEOpen", "Open IME Engine", CONSOLE::CALL_WRAPPER0(&OpenIme));
    CONSOLE::RegisterVariable("IMEClose", "Close IME Engine", CONSOLE::CALL_WRAPPER0(&CloseIme));
}

void UnregisterImeConsoleItems() {
    // Removal goes by the shared prefix, so a new item needs a name starting with IME to be
    // covered.
    CONSOLE::UnregisterVariables("IME*");
}

namespace {

class INTERNATIONAL_CONSOLE_HELPER {
public:
    INTERNATIONAL_CONSOLE_HELPER() {
        if (g_helpers++ == 0)
            RegisterImeConsoleItems();
    }
    ~INTERNATIONAL_CONSOLE_HELPER() {
        if (--g_helpers == 0)
            UnregisterImeConsoleItems();
    }
    INTERNATIONAL_CONSOLE_HELPER(const INTERNATIONAL_CONSOLE_HELPER&) = delete;
    INTERNATIONAL_CONSOLE_HELPER& operator=(const INTERNATIONAL_CONSOLE_HELPER&) = delete;
};

WAKEUP<INTERNATIONAL_CONSOLE_HELPER, 0> g_imeConsoleHelper;

}  // namespace
