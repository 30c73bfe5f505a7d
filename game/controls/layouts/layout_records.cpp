/*
 * Edits and searches layouts held as plain arrays whose end is marked by a negative command.
 * AddKey, ReplaceKey and the removals keep the bindings contiguous and the terminator directly
 * behind them, which the scans rely on. The removals share RemoveWhere, and AddKey removes before
 * it appends. One clean flag covers all layouts, so an edit to any context's layout marks the
 * whole store as changed.
 */
#include "controls/layouts/layout_records.h"

#include <algorithm>

namespace GAME::KEYBOARD_LAYOUT {
namespace {

bool gClean = true;

constexpr KEY_RECORD kTerminator{};

bool Contains(const CORE::ARRAY<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A max of 0 or less is never reached, which makes the search unlimited.
bool Reached(const CORE::ARRAY<int>& list, int max) {
    return max > 0 && list.Count() >= max;
}

// Removes record i, moving the rest (terminator included) down one place.
void EraseAt(KEY_RECORD* layout, int i) {
    const int count = CountRecords(layout);
    // The end of the range is count + 1 so that the terminator moves too. Erasing record 1 of 3
    // moves record 2 and the terminator to places 1 and 2.
    std::copy(layout + i + 1, layout + count + 1, layout + i);
}

template <class MATCH>
void RemoveWhere(KEY_RECORD* layout, MATCH match) {
    for (int i = 0; i < kMaxBindings && layout[i].command >= 0;) {
        if (match(layout[i])) {
            // i stays put, because the next record has just moved into this place; advancing would
            // skip it.
            EraseAt(layout, i);
            MarkDirty();
        } else {
            ++i;
        }
    }
}

}  // namespace

std::uint32_t ChordOf(const KEY_RECORD& record) {
    // The first key is the lowest byte: keys 29, 33, 0, 0 give 29 + 33 * 256 = 8477. MakeRecord is
    // the exact inverse.
    return std::uint32_t{record.keys[0]} | std::uint32_t{record.keys[1]} << 8 |
           std::uint32_t{record.keys[2]} << 16 | std::uint32_t{record.keys[3]} << 24;
}

KEY_RECORD MakeRecord(std::uint32_t chord, std::int32_t command) {
    KEY_RECORD record;
    for (int i = 0; i < 4; ++i) record.keys[i] = static_cast<std::uint8_t>(chord >> (8 * i));
    record.command = command;
    return record;
}

int CountRecords(const KEY_RECORD* layout) {
    int count = 0;
    while (count < kMaxBindings && layout[count].command >= 0) ++count;
    return count;
}

bool IsClean() {
    return gClean;
}

void MarkClean() {
    gClean = true;
}

void MarkDirty() {
    gClean = false;
}

void AddKey(KEY_RECORD* layout, int command, std::uint32_t chord) {
    // Removing first prevents duplicates and moves an existing binding to the end. It also frees a
    // place, so adding a binding that is already present works even in a full layout.
    RemoveKey(layout, command, chord);
    const int count = CountRecords(layout);
    if (count >= kMaxBindings)
        return;  // full: the new binding is ignored
    layout[count] = MakeRecord(chord, command);
    layout[count + 1] = kTerminator;
    MarkDirty();
}

void ReplaceKey(KEY_RECORD* layout, int command, std::uint32_t oldChord, std::uint32_t newChord) {
    const int count = CountRecords(layout);
    for (int i = 0; i < count; ++i) {
        if (layout[i].command == command && ChordOf(layout[i]) == oldChord) {
            // Overwriting in place keeps the binding's position in the order that ChordsOf
            // reports.
            layout[i] = MakeRecord(newChord, command);
            MarkDirty();
            return;
        }
    }
    // The test keeps a full layout untouched; AddKey alone would first remove an existing newChord
    // binding and append it again.
    if (count < kMaxBindings)
        AddKey(layout, command, newChord);
}

void RemoveKey(KEY_RECORD* layout, int command, std::uint32_t chord) {
    RemoveWhere(layout, [&](const KEY_RECORD& r) { return r.command == command && ChordOf(r) == chord; });
}

void RemoveAction(KEY_RECORD* layout, int command) {
    RemoveWhere(layout, [&](const KEY_RECORD& r) { return r.command == command; });
}

void CopyLayout(KEY_RECORD* dst, const KEY_RECORD* src) {
    const int count = src != nullptr ? CountRecords(src) : 0;
    // Copying a layout onto itself skips the copy, but the terminator is still written and the
    // flag cleared.
    if (src != nullptr && dst != src)
        std::copy(src, src + count, dst);
    dst[count] = kTerminator;
    MarkDirty();
}

CORE::ARRAY<int> ChordsOf(const KEY_RECORD* layout, int command, int max) {
    CORE::ARRAY<int> chords;
    for (int i = 0; i < kMaxBindings && layout[i].command >= 0 && !Reached(chords, max); ++i) {
        // A chord whose top byte is 128 or more becomes a negative int here; callers cast it back
        // to unsigned to get the same bits.
        if (layout[i].command == command)
            chords.Add(static_cast<int>(ChordOf(layout[i])));
    }
    return chords;
}

CORE::ARRAY<int> CommandsWithChord(const KEY_RECORD* layout, std::uint32_t chord, int max) {
    CORE::ARRAY<int> commands;
    for (int i = 0; i < kMaxBindings && layout[i].command >= 0 && !Reached(commands, max); ++i) {
        if (ChordOf(layout[i]) == chord)
            commands.Add(layout[i].command);
    }
    return commands;
}

CORE::ARRAY<int> CommandsMissingFrom(const KEY_RECORD* a, const KEY_RECORD* b) {
    // With a naming 5, 7, 5, 9 and b naming 7, the result is 5, 9. A keyless record in b counts as
    // naming its command.
    CORE::ARRAY<int> inB;
    for (int i = 0; i < kMaxBindings && b[i].command >= 0; ++i)
        if (!Contains(inB, b[i].command))
            inB.Add(b[i].command);
    CORE::ARRAY<int> missing;
    for (int i = 0; i < kMaxBindings && a[i].command >= 0; ++i) {
        if (!Contains(inB, a[i].command) && !Contains(missing, a[i].command))
            missing.Add(a[i].command);
    }
    return missing;
}

void RemoveActionsOf(KEY_RECORD* layout, const KEY_RECORD* defaults) {
    // The list is complete before the first removal, so moving records down cannot disturb the
    // search.
    const CORE::ARRAY<int> unknown = CommandsMissingFrom(layout, defaults);
    for (int command : unknown) RemoveAction(layout, command);
}

void ShiftKeyCodes(KEY_RECORD* layout, int delta, int low, int high) {
    for (int i = 0; i < kMaxBindings && layout[i].command >= 0; ++i) {
        for (std::uint8_t& key : layout[i].keys) {
            // Keys fill a record from the front, so the first 0 ends the chord. The clean flag is
            // left alone here; LoadFile settles it after parsing.
            if (key == 0)
                break;
            if (key >= low && key <= high)
                key = static_cast<std::uint8_t>(key + delta);
        }
    }
}

}  // namespace GAME::KEYBOARD_LAYOUT
