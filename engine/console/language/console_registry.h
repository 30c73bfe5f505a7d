#pragma once

// The console registry: the one table of every console variable and command
// of the program, keyed by name (case-sensitive). Each part registers its
// entries at start-up and removes them by name pattern at shut-down:
//
//     CONSOLE::RegisterVariable("lens_size", "lens flare size", CONSOLE::FP_NUMERIC_WRAPPER<float>(&size), 1,
//     0);
//     ...
//     CONSOLE::UnregisterVariables("lens_*");
//
// The registry is made on first use (any time, also from static
// initialisers) and lives to the end of the process. One thread only.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace CONSOLE {

class FUNCTION_WRAPPER;
class VARIABLE_WRAPPER;

// One entry. Pointers to entries stay valid until the entry is removed.
struct REGISTER_VARIABLE {
    CORE::STRING name;
    // One-line help; a leading '+' is a display mark of "help".
    CORE::STRING description;
    // The registry's own copy of the caller's wrapper.
    FUNCTION_WRAPPER* wrapper = nullptr;
    // 1: written by "saveall".
    int saved = 0;
    int reserved = 0;

    // The wrapper as a variable, or null for a command.
    VARIABLE_WRAPPER* AsVariable() const;
    bool IsVariable() const { return AsVariable() != nullptr; }
    // The value text of a variable; empty for a command.
    CORE::STRING GetValue() const;
    // Sets a variable from the text or runs a command with it.
    void Invoke(const CORE::STRING& text) const;
};

using VARIABLE_LIST = CORE::ARRAY<REGISTER_VARIABLE*>;

// Adds an entry holding wrapper.Clone(). A name that is already registered
// is a fatal error "<name>: variable is already registered".
void RegisterVariable(const CORE::STRING& name, const CORE::STRING& description,
                      const FUNCTION_WRAPPER& wrapper, int saved = 0, int reserved = 0);
// Removes every entry whose name matches the pattern ('*' and '?',
// case-sensitive; a name without wildcards matches itself only).
void UnregisterVariables(const CORE::STRING& pattern);
// Every entry whose name matches the pattern, in a fixed order: buckets from
// the highest down, each bucket newest first.
VARIABLE_LIST FindVariables(const CORE::STRING& pattern);
// The entry with exactly that name, or null.
REGISTER_VARIABLE* FindVariable(const CORE::STRING& name);
// Removes every entry (the console's last shut-down step).
void UnregisterAllVariables();

}  // namespace CONSOLE
