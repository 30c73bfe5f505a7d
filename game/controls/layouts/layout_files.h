#pragma once

// One layout file: a header line "ver<n>,ac=<count>" (ended by "\n" or
// "\r\n"; the writer writes version 2 and "\r\n"), then 8-byte records (four
// key bytes, the little-endian command id) to the end of the file, no
// terminator. A keyless record names a default command the player unbound.
// Reading keeps at most kMaxBindings records, drops commands the defaults do
// not know, gives each default command the file never names its default
// chords and then drops the keyless records; a version-1 file has its key
// codes 200-249 lowered by 10 and is rewritten as version 2.

#include <cstddef>
#include <cstdint>
#include <string>

#include "controls/layouts/layout_records.h"

namespace GAME::KEYBOARD_LAYOUT {

// The bytes a file may take that reading looks at: the header's 99 bytes and
// kMaxBindings records.
constexpr std::size_t kLayoutFileReadLimit = 99 + kMaxBindings * kRecordSize;

// Reads file bytes into layout (kLayoutRecords records); false, layout
// untouched, for a missing header or one whose version or count is 0.
// rewrite tells that the file is of version 1.
bool ParseLayoutFile(const void* data, std::size_t size, KEY_RECORD* layout, const KEY_RECORD* defaults,
                     bool& rewrite);
// One record's 8 bytes as a file holds them.
std::string RecordBytes(std::uint32_t chord, std::int32_t command);
// The bytes of a version-2 file of the layout with the command count.
std::string LayoutFileBytes(const KEY_RECORD* layout, const KEY_RECORD* defaults, int commandCount);

// 1 on success (the store then clean), 0 on failure. Paths are host paths.
int LoadFile(KEY_RECORD* layout, const std::string& path, const KEY_RECORD* defaults);
// Written aside and renamed into place, so a cut write leaves the old file.
int SaveFile(const KEY_RECORD* layout, const std::string& path, const KEY_RECORD* defaults);

// The command count the writer puts in the header.
int& FileCommandCount();

}  // namespace GAME::KEYBOARD_LAYOUT
