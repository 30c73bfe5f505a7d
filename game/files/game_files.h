#pragma once

// The game's own files beside the program (text lists, help pages, logs),
// read through the file system and written through the platform's
// whole-file writes. A path is a host path ('/'-separated, absolute or
// relative to the current folder) or a name of the file system.

#include "core/containers/array.h"

namespace GAME {

// The whole file; false (bytes empty) when it cannot be opened or read, or
// holds more than largest bytes (nothing is read then).
bool ReadGameFile(const char* path, CORE::ARRAY<char>& bytes, int largest = 0x7FFFFFFF);

}  // namespace GAME
