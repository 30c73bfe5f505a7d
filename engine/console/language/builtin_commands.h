#pragma once

// The built-in commands of the console language (cls, push, pop, var,
// setvar, exec, help, varlist, toggle, +toggle, inc, dec, add, sub,
// bindlist, testinput, saveall, savebindings, bind, unbind, unbindfolder,
// unbindall, unaliasall, quit, echo, error). Messages name their subject
// first; missing arguments are reported whatever the activate flag.

#include "core/text/strings.h"

namespace CONSOLE {

struct TOKENIZER;

// Runs the built-in command of that name (exact bytes) with the arguments
// that follow in the tokenizer; false when no built-in has the name.
bool RunBuiltinCommand(const CORE::STRING& name, TOKENIZER& tokenizer, int activate);

}  // namespace CONSOLE
