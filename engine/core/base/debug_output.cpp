/*
 * Sends text and breaks to the debugger, both governed by a single flag.
 */
#include "core/base/debug_output.h"

#include <cstdarg>
#include <cstdio>

#include "platform/system/process.h"

namespace CORE {

namespace {

int& DebuggerFlag() {
    // The system is asked once only; a debugger attached later goes unnoticed. Returning a
    // reference lets ForgetDebugger clear the flag for good.
    static int flag = platform::IsDebuggerPresent() ? 1 : 0;
    return flag;
}

}  // namespace

int DebugTrace(const char* format, ...) {
    int attached = DebuggerFlag();
    if (attached) {
        static char buffer[64 * 1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        platform::DebugOutput(buffer);
    }
    return attached;
}

void DebugBreak() {
    if (DebuggerFlag())
        platform::DebuggerBreak();
}

int IsDebuggerAttached() {
    return DebuggerFlag();
}

void ForgetDebugger() {
    DebuggerFlag() = 0;
}

}  // namespace CORE
