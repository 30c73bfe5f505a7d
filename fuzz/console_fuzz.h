#pragma once

// What the console targets share: running a script file as "exec" does,
// and putting back the console state an input may change, so that every
// input starts alike.

#include "console/keys/bindings.h"
#include "console/language/command_language.h"
#include "console/language/console_queue.h"
#include "console/output/console_output.h"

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
