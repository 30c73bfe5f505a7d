#pragma once

// Saved arenas (".gdf" in "NewArenas"): the text "Custom Arena" (12 bytes),
// the pack version as a little-endian 32-bit value, then the packed form to
// the end of the file. The files hold the arena's password, so they are
// written for their owner only.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "defs/game_def.h"

namespace ARENA_FILE {

inline constexpr int kHeadSize = 16;
// Larger files are refused before their form is read.
inline constexpr int kLargestFile = 64 * 1024;

enum RESULT {
    kRead = 0,
    kMissing,    // the file does not open
    kWrongHead,  // not "Custom Arena" with the pack version
    kBadForm,    // too large, or a form that does not unpack
};

// The file's bytes for a packed record.
CORE::ARRAY<std::uint8_t> Bytes(const GAME_DEF& definition);
// A record from a file's bytes (null with the reason on a fault).
std::unique_ptr<GAME_DEF> FromBytes(const std::uint8_t* bytes, int length, RESULT* result);

// Packs the record and writes the file aside, syncs it and puts it in place
// (mode 0600); false when any step fails, leaving an older file as it was.
bool Write(const char* path, GAME_DEF& definition);
std::unique_ptr<GAME_DEF> Read(const char* path, RESULT* result);

}  // namespace ARENA_FILE
