#pragma once

// The program's word scrambler: a buffer is scrambled and unscrambled in
// place as little-endian 32-bit words, each by one fixed invertible transform
// of that word alone (whatever its place and the words around it, so a part
// of a buffer unscrambles on its own); a tail of length mod 4 bytes stays as
// it is. The game's prepared text files, the archive tables, the packed game
// definitions, the pilot file and the pilot names in the settings records
// pass through it. Its constants live in word_scrambler.cpp only.

#include <cstddef>

namespace GAME {

void ScrambleWords(void* buffer, std::size_t length);
void UnscrambleWords(void* buffer, std::size_t length);

}  // namespace GAME
