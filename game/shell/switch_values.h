#pragma once

// The numeric switches of the command line ("-framelimit=100", "-winw=800")
// are checked before the engine starts: a value that does not read whole as
// a number in its range is refused, naming the switch, instead of being read
// as 0 (which for "-framelimit" means a run without end).

#include <string>

// "" when every numeric switch among argv[1..argc-1] reads; else the message
// for the first one that does not, as
// "Bad value of the switch -framelimit: \"abc\" (a whole number from 0 up is expected)".
std::string CheckSwitchValues(int argc, const char* const* argv);
