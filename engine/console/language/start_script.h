#pragma once

// The start script: the engine setting "exec" ("-exec=name" on the command
// line) names a console script that runs at the program's first frame, once
// the application has registered its console items. Without the setting
// nothing is queued.

#include "core/text/strings.h"

namespace CONSOLE {

// The console line that runs the script named by the setting; empty without one.
CORE::STRING StartScriptLine();

}  // namespace CONSOLE
