#pragma once

// The game's data at program start: the program's own folder becomes the
// current folder (the folder the program was started from is kept as the
// start folder), and the packed engine data "Data.o6" there is named to the
// file system. Files the game writes go to one writable folder.

#include <string>

// Runs before the engine starts up. programPath is the program's own file
// (the real executable; empty: the folder does not change). A missing "Data.o6" is fatal
// ("File %s not found").
void MountGameData(const std::string& programPath);

// The current folder at program start, ending with '/'.
const std::string& GetStartFolder();

// The folder the game writes its files to, ending with '/': the engine
// setting "writefolder" when given, else the program's folder (the current
// folder after MountGameData). Read after the engine started.
std::string GetWritableFolder();
