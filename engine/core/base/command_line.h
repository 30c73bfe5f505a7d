#pragma once

namespace CORE {

// The program's arguments, entry 0 being the program path. The program hands
// its argv in at start; without that the arguments the process was started
// with are taken on first use. There is no limit on their number or length.

// Uses a copy of argv[0..argc-1].
void SetCommandLine(int argc, const char* const* argv);

// Splits a raw command line and uses its arguments: a double quote toggles
// quoting and is never copied; outside quotes a space ends an argument;
// spaces between arguments are skipped. ("a b" stays one argument a b.)
void SetCommandLine(const char* line);

int GetArgc();
// argv[0..GetArgc()-1], closed by a null entry. Valid until the next SetCommandLine.
const char* const* GetArgv();

// True when an argument after the program path equals the switch, ASCII
// letters compared without regard to case.
bool HasCommandLineSwitch(const char* name);

}  // namespace CORE
