#include "console/language/start_script.h"

#include "console/language/command_language.h"
#include "console/language/console_queue.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"

namespace CONSOLE {

namespace {

// Queues the script after the queue itself woke (level 0); the queue runs at
// the first frame.
class START_SCRIPT {
public:
    START_SCRIPT() {
        const CORE::STRING line = StartScriptLine();
        if (!line.IsEmpty())
            Enqueue(line, 1);
    }
};

WAKEUP<START_SCRIPT, 1> g_startScript;

}  // namespace

CORE::STRING StartScriptLine() {
    const CORE::STRING name = CORE::GetSetting("exec", "");
    if (name.IsEmpty())
        return CORE::STRING();
    return "exec \"" + QuoteString(name) + "\"";
}

}  // namespace CONSOLE
