#pragma once

namespace CORE {

// Receives the final text of a fatal error; must not return (if it does, the
// process ends anyway).
using FATAL_HANDLER = void (*)(const char* text);

// Formats the text (at most 64 KB, '<' and '>' shown as '[' and ']'), shows
// it to an attached debugger and hands it to the fatal handler. Never
// returns: the process ends with exit code 3, or 6 when a second fatal error
// happens while the first is being reported. No static destructor runs.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats the text into a static buffer and answers it. With a non-zero stop
// flag the text is also reported (ReportPanic "core: panic (%s)\n"), an
// attached debugger is stopped, and the program ends through FatalError.
const char* Panic(int stop, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats the text, sends it to the debugger and shows it in a message box
// without caption.
void ReportPanic(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The default handler: the pre-fatal hook, the "Fatal" message box (unless
// suppressed), a debugger break, then exit code 3.
[[noreturn]] void DefaultFatalHandler(const char* text);

FATAL_HANDLER GetFatalHandler();
// Installs a handler (null restores the default); answers the previous one.
FATAL_HANDLER SetFatalHandler(FATAL_HANDLER handler);

// Non-zero while the renderer owns the screen in full-screen mode: fatal
// errors then show no message box.
int* GetNoMessageBoxFlag();

// Raised by the renderer while it tears down its device; nothing reads it.
int* GetTeardownFlag();

// Replaces '<' by '[' and '>' by ']' in place.
void SanitizeMessage(char* text);

}  // namespace CORE
