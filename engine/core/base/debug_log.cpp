/*
 * Routes diagnostic texts to the installed log, or to a built-in one that forwards to the debugger
 * while none is installed.
 */
#include "core/base/debug_log.h"

#include <cstdarg>
#include <cstdio>

#include "core/base/debug_output.h"

namespace {

constexpr int kBufferSize = 16384;

class DEBUGGER_LOG final : public DEBUG_LOG {
public:
    // Passed as an argument, so percent signs in the text are not taken as format codes.
    void Write(const char* text) override { CORE::DebugTrace("%s", text); }
};

DEBUGGER_LOG debuggerLog;
DEBUG_LOG* installedLog = nullptr;
int debugLogLevel = 1;

}  // namespace

DEBUG_LOG* GetDebugLog() {
    return installedLog ? installedLog : &debuggerLog;
}

void SetDebugLog(DEBUG_LOG* log) {
    installedLog = log;
}

void DebugLogPrintf(DEBUG_LOG* log, const char* format, ...) {
    // Shared by all calls: the next one overwrites the text.
    static char text[kBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    (log ? log : GetDebugLog())->Write(text);
}

int GetDebugLogLevel() {
    return debugLogLevel;
}
