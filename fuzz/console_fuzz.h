#pragma once

// What the console targets share: running a script file as "exec" does,
// and putting back the console state an input may change, so that every
// input starts alike.

#include "console/bindings.h"
#include "console/command_language.h"
#include "console/console_output.h"
#include "console/console_queue.h"

namespace FUZZ {

// Runs "exec <name>" and the lines it queued (name: relative, in the memory
// folder that stands for the current directory).
inline void ExecScript(const char* name) {
    CONSOLE::Execute(CORE::STRING("exec ") + name, 1);
    CONSOLE::RunQueue();
}

inline void ResetConsole() {
    CONSOLE::RunQueue();
    CONSOLE::Execute("unaliasall", 1);
    CONSOLE::UnbindAll();
    CONSOLE::SetBindFolder("game");
    CONSOLE::ClearLines();
}

}  // namespace FUZZ
