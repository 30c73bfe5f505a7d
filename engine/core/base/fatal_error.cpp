/*
 * Formats fatal errors and panics, shows them to the debugger and the user, and ends the process.
 * FatalError passes its text to a replaceable handler; the default one runs the pre-fatal hook
 * first, then the message box, then the break. Panic with a stop flag reports the text itself
 * before it enters FatalError.
 */
#include "core/base/fatal_error.h"

#include <cstdarg>
#include <cstdio>

#include "core/base/debug_output.h"
#include "core/base/pre_fatal_hook.h"
#include "platform/system/process.h"

namespace CORE {

namespace {

constexpr int kExitFatal = 3;
constexpr int kExitFatalWhileReporting = 6;
constexpr int kBigBufferSize = 64 * 1024;

FATAL_HANDLER fatalHandler = &DefaultFatalHandler;
int fatalInProgress = 0;
int noMessageBox = 0;
int teardown = 0;

// Formats into the buffer (cut to its size) and sanitises the text.
template <int SIZE>
void FormatText(char (&buffer)[SIZE], const char* format, va_list args) {
    std::vsnprintf(buffer, SIZE, format, args);
    SanitizeMessage(buffer);
}

}  // namespace

void SanitizeMessage(char* text) {
    for (; *text; ++text) {
        if (*text == '<')
            *text = '[';
        if (*text == '>')
            *text = ']';
    }
}

void FatalError(const char* format, ...) {
    // Tested before the static buffer is touched, so an error raised inside the handler cannot
    // overwrite the text being reported.
    if (fatalInProgress)
        platform::ExitImmediately(kExitFatalWhileReporting);
    fatalInProgress = 1;

    static char text[kBigBufferSize];
    va_list args;
    va_start(args, format);
    FormatText(text, format, args);
    va_end(args);

    if (IsDebuggerAttached()) {
        platform::DebugOutput("\n\n\n");
        platform::DebugOutput(text);
        platform::DebugOutput("\n\n");
    }
    // A handler that raises (tests, fuzz targets) ends this report: the next
    // fatal error is reported, not taken for one raised while reporting.
    struct REPORT_ENDED {
        // Runs when an exception leaves the handler. If the handler returns, the process exits
        // below without reaching this destructor.
        ~REPORT_ENDED() { fatalInProgress = 0; }
    } reportEnded;
    fatalHandler(text);
    platform::ExitImmediately(kExitFatal);
}

const char* Panic(int stop, const char* format, ...) {
    // Separate from the buffers of ReportPanic and FatalError, which read this text while they
    // format into their own. The answer holds until the next Panic.
    static char text[16 * 1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (stop) {
        ReportPanic("core: panic (%s)\n", text);
        DebugBreak();
        FatalError("%s", text);
    }
    return text;
}

void ReportPanic(const char* format, ...) {
    static char text[kBigBufferSize];
    va_list args;
    va_start(args, format);
    FormatText(text, format, args);
    va_end(args);
    DebugTrace("%s", text);
    platform::ShowMessageBox("", text);
}

void DefaultFatalHandler(const char* text) {
    // Comes first, so the hook has run before the message box appears. A FatalError raised in the
    // hook exits with code 6.
    CallPreFatalHook();
    if (!noMessageBox)
        platform::ShowMessageBox("Fatal", text);
    DebugBreak();
    platform::ExitImmediately(kExitFatal);
}

FATAL_HANDLER GetFatalHandler() {
    return fatalHandler;
}

FATAL_HANDLER SetFatalHandler(FATAL_HANDLER handler) {
    FATAL_HANDLER previous = fatalHandler;
    fatalHandler = handler ? handler : &DefaultFatalHandler;
    return previous;
}

// Hands out the address, so callers change the flag directly.
int* GetNoMessageBoxFlag() {
    return &noMessageBox;
}

int* GetTeardownFlag() {
    return &teardown;
}

}  // namespace CORE
