#pragma once

namespace CORE {

// Formats the text and sends it to the attached debugger; without a debugger
// nothing happens. Answers the debugger flag.
int DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Stops in the attached debugger; nothing without one.
void DebugBreak();

// The debugger flag, read once on first use from the operating system.
int IsDebuggerAttached();

// Clears the debugger flag (debug output and breaks stop).
void ForgetDebugger();

}  // namespace CORE
