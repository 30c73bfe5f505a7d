#pragma once

// The console state an input may change, put back after each input of the
// console targets so that every input starts alike.

#include "console/bindings.h"
#include "console/command_language.h"
#include "console/console_output.h"
#include "console/console_queue.h"

namespace FUZZ {

inline void ResetConsole() {
    CONSOLE::RunQueue();
    CONSOLE::Execute("unaliasall", 1);
    CONSOLE::UnbindAll();
    CONSOLE::SetBindFolder("game");
    CONSOLE::ClearLines();
}

}  // namespace FUZZ
