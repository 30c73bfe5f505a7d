#pragma once

// The game's key command tables: one KEY_DEF per command with its name (a
// game text number), its group (a category of the keys page and the key help
// pages) and, while the table is attached, the command definition it uses
// and every chord of the current layout bound to it.
//
// A table ends at an entry whose id is negative. The key help pages read a
// table up to the first entry whose id or text number is negative; entries
// without a name (the mouse-button states) therefore stand last.

#include <cstdint>

#include "core/containers/array.h"
#include "screen2d/keys/keyboard.h"

namespace GAME {

// Flags of a command definition (KEY_COMMAND::flags) beside the press and
// release bits of the key bindings.
constexpr std::int32_t KEY_FLAG_KIND_1 = 0x01;
constexpr std::int32_t KEY_FLAG_PRESS = 0x02;
constexpr std::int32_t KEY_FLAG_RELEASE = 0x04;
// A flight command: the required mode mask in flight.
constexpr std::int32_t KEY_FLAG_FLIGHT = 0x08;
// Works only when the program runs as the AI host (excluded elsewhere).
constexpr std::int32_t KEY_FLAG_HOST_ONLY = 0x10;
constexpr std::int32_t KEY_FLAG_KIND_32 = 0x20;
// Listed on the paged key help list (with KEY_FLAG_FLIGHT).
constexpr std::int32_t KEY_FLAG_HELP_PAGES = 0x40;
// Listed in the two-column key overview (with KEY_FLAG_FLIGHT).
constexpr std::int32_t KEY_FLAG_HELP_OVERVIEW = 0x80;

// The mode masks of the key bindings while the flight table is attached.
constexpr std::int32_t kFlightRequiredModes = KEY_FLAG_FLIGHT;
constexpr std::int32_t kFlightExcludedModes = KEY_FLAG_HOST_ONLY;  // 0 on the AI host

// One chord bound to a command: keys packed as KEY_BINDING::SortKeys packs
// them, and the command id of the layout record it came from.
struct KEY_CHORD {
    std::uint32_t keys = 0;
    std::int32_t command = 0;
};

constexpr std::int32_t kKeyDefEnd = -1;

struct KEY_DEF {
    KEY_DEF() = default;
    KEY_DEF(std::int32_t id_, std::int32_t text_, std::int32_t group_)
        : id(id_), text(text_), group(group_) {}
    KEY_DEF(const KEY_DEF&) = delete;
    KEY_DEF& operator=(const KEY_DEF&) = delete;

    std::int32_t id = kKeyDefEnd;  // negative: end of the table
    std::int32_t text = -1;        // game text of the command's name; -1 none
    std::int32_t group = -1;       // -1 none
    // Filled while the table is attached.
    const KEY_COMMAND* command = nullptr;
    CORE::ARRAY<KEY_CHORD> chords;
};

// True for the entry that ends a table for the key help pages.
inline bool EndsKeyHelpTable(const KEY_DEF& def) {
    return def.id < 0 || def.text < 0;
}

// Group titles: (group number, text number) pairs, the title of group g at
// position g - 1; the list ends at (-1, -1).
struct KEY_GROUP {
    std::int32_t group = -1;
    std::int32_t text = -1;
};
using KEY_GROUP_LIST = const KEY_GROUP*;

// The groups of the flight (mission) table.
inline constexpr KEY_GROUP kMissionKeyGroups[] = {
    {1, 611}, {2, 620},  {3, 615},  {4, 612},  {5, 617},  {6, 613},  {7, 614}, {8, 616},
    {9, 618}, {10, 619}, {11, 621}, {12, 622}, {13, 623}, {14, 624}, {-1, -1},
};
// The groups of the lobby and of the film player's table.
inline constexpr KEY_GROUP kLobbyKeyGroups[] = {
    {1, 610}, {2, 620}, {3, 612}, {4, 617}, {5, 613}, {6, 614}, {7, 621}, {8, 622}, {9, 623}, {-1, -1},
};

}  // namespace GAME
