#pragma once

// The game's last-resort report: "messages.log" in the writable folder,
// rewritten by every report with two lines, the version line and the
// message. WriteFatalErrorLog then ends the program through the core's fatal
// error (the message passed as data). A fault signal (platform/fault_signals.h) writes the same file from
// the signal handler, with the path and the version line prepared at start
// and only async-signal-safe calls, and the process then dies by the signal.

#include <cstddef>
#include <string>

#include "platform/system/fault_signals.h"

// "Skyrend 3.5".
const char* GetGameTitle();
// "Skyrend 3.5 v.109 04-APR-03 (Server protocol 157). Retail version\n".
std::string FatalLogVersionLine();

// Prepares the log's path (folder + "messages.log") and version line, and
// installs the fault-signal handlers.
void PrepareFatalLog(const std::string& folder);
// The prepared path ("" before PrepareFatalLog).
const char* GetFatalLogPath();

// Formats the message (2048 bytes at most), writes the log (skipped when it
// cannot be opened) and reports the message as a fatal error.
[[noreturn]] void WriteFatalErrorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The final text of a fatal report into the log (its last line breaks
// dropped), unless WriteFatalErrorLog already wrote this report's message.
void WriteFatalTextToLog(const char* text);

// A failed assertion of the on-screen window code, as a fatal error
// "ASSERT %s in file %s line %i".
[[noreturn]] void AssertFailed(const char* expression, const char* file, int line);

// The log line of a fault ("Integer divide by zero, address:0x401A2C"; the
// access violation with its type and address) into out, terminated; answers
// its length, 0 for a fault without a text. Async-signal-safe.
std::size_t DescribeFault(const platform::FAULT_INFO& fault, char* out, std::size_t size);
