#pragma once

#include <string>

namespace platform {

// Ends the process at once with the exit code: no static destructors, no
// atexit handlers, no stream flushing.
[[noreturn]] void ExitImmediately(int code);

// True when a debugger (any tracer) is attached to the process.
bool IsDebuggerPresent();

// Text for an attached debugger (written to standard error).
void DebugOutput(const char* text);

// Stops in the attached debugger (SIGTRAP).
void DebuggerBreak();

// Full path of the running program; empty on failure (errno tells why).
std::string ExecutablePath();

// The program's message box for errors. For now the caption and the text go
// to standard error as "caption: text".
void ShowMessageBox(const char* caption, const char* text);

}  // namespace platform
