#pragma once

// The editing of one key layout: a fixed array of kLayoutRecords records,
// at most kMaxBindings bindings followed by the terminator (keys 0, command
// -1). Every scan stops at the first negative command. A chord is the
// record's four key bytes read as one little-endian word; 0 is keyless.
// The operations that change a layout clear the store's clean flag.

#include <cstdint>

#include "core/containers/array.h"
#include "screen2d/keys/keyboard.h"

namespace GAME::KEYBOARD_LAYOUT {

constexpr int kMaxBindings = 512;
constexpr int kLayoutRecords = kMaxBindings + 1;

std::uint32_t ChordOf(const KEY_RECORD& record);
KEY_RECORD MakeRecord(std::uint32_t chord, std::int32_t command);
// The bindings before the terminator (at most kMaxBindings are looked at).
int CountRecords(const KEY_RECORD* layout);

// True while the live layouts are as last loaded, saved or reset.
bool IsClean();
void MarkClean();
void MarkDirty();

// Removes (chord, command), then appends it unless the layout is full.
void AddKey(KEY_RECORD* layout, int command, std::uint32_t chord);
// The first (oldChord, command) takes newChord in place; without one the
// binding is added unless the layout is full.
void ReplaceKey(KEY_RECORD* layout, int command, std::uint32_t oldChord, std::uint32_t newChord);
// Every (chord, command) record, the rest moved down.
void RemoveKey(KEY_RECORD* layout, int command, std::uint32_t chord);
// Every record of the command.
void RemoveAction(KEY_RECORD* layout, int command);
// src's bindings (at most kMaxBindings) and the terminator; null src empties dst.
void CopyLayout(KEY_RECORD* dst, const KEY_RECORD* src);
// max 0: no limit.
CORE::ARRAY<int> ChordsOf(const KEY_RECORD* layout, int command, int max);
CORE::ARRAY<int> CommandsWithChord(const KEY_RECORD* layout, std::uint32_t chord, int max);
// The distinct commands of a, in order of first appearance, that b never names.
CORE::ARRAY<int> CommandsMissingFrom(const KEY_RECORD* a, const KEY_RECORD* b);
// Drops the commands the defaults do not know.
void RemoveActionsOf(KEY_RECORD* layout, const KEY_RECORD* defaults);
// Each key byte (up to the first 0) within low .. high gets delta, 8-bit wrap.
void ShiftKeyCodes(KEY_RECORD* layout, int delta, int low, int high);

}  // namespace GAME::KEYBOARD_LAYOUT
