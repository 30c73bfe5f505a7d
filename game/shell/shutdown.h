#pragma once

// The game's orderly shut-down, run once when the frame object is deleted:
// everything the start-up and the later steps built is taken down (each part
// only when it exists), the player's files are saved and the program returns
// to the folder it was started from.

#include <string>

// Run by the frame object's deletion once the program's start armed it
// (applications started by tests without the game's start leave it off).
void ShutdownGame();
void ArmGameShutdown(bool armed);
bool GameShutdownArmed();

// Makes startFolder (ending with '/') the current folder again when the
// current folder differs from it (compared without case); an empty start
// folder changes nothing.
void RestoreStartFolder(const std::string& startFolder);
