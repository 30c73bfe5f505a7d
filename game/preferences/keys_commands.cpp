/*
 * Turns the key group, command and layout tables into what the keys page shows and prints. Nothing
 * is kept between calls, so a change of context or binding shows as soon as the page asks again.
 */
#include "preferences/keys_commands.h"

#include <cstring>

#include "controls/key_def.h"
#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "core/base/debug_output.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"

namespace UI {
namespace KL = GAME::KEYBOARD_LAYOUT;

// Both group tables end at a negative group number. Category 0 stands for a whole context, since
// the key list applies no group filter for it.
std::vector<KEY_CATEGORY_ITEM> KeyCategoryItems() {
    std::vector<KEY_CATEGORY_ITEM> items;
    for (const GAME::KEY_GROUP* g = GAME::kMissionKeyGroups; g->group >= 0; ++g)
        if (g->text != 619 && g->text != 623 && g->text != 624)
            items.push_back({GAME::GameText(g->text), KL::kFlightContext, g->group});
    items.push_back({GAME::GameText(2114), KL::kFlightContext, 0});
    items.push_back({GAME::GameText(624), KL::kMapContext, 0});
    // The film player's categories are the lobby's key groups.
    for (const GAME::KEY_GROUP* g = GAME::kLobbyKeyGroups; g->group >= 0; ++g) {
        CORE::STRING text = g->text == 610
                                ? CORE::STRING(GAME::GameText(g->text))
                                : CORE::STRING(GAME::GameText(2238)) + ": " + GAME::GameText(g->text);
        items.push_back({text, KL::kFilmContext, g->group});
    }
    items.push_back({GAME::GameText(2239), KL::kFilmContext, 0});
    return items;
}

// Flags 0x21 give 1 and flags 0x1F give 0. An unknown command is traced and gives 0, which keeps
// it out of the key list.
int InSetup(int context, int command) {
    if (context < 0 || context >= KL::kContexts)
        GAME::FatalError("InSetup(%d,%d) : bad first argument", context, command);
    for (const GAME::KEY_COMMAND* c = KL::ContextCommands(context); c != nullptr && c->id != -1; ++c)
        if (c->id == command)
            return (c->flags & 0x20) != 0 ? 1 : 0;
    CORE::DebugTrace("InSetup(%d,%d) : action code %d not found", context, command, command);
    return 0;
}

// The array may hold fewer than two chords, and none without a layout, so callers must check the
// count before reading a slot.
CORE::ARRAY<int> GetFirstTwoCommandKeys(int command) {
    const KL::KEY_RECORD* layout = KL::LiveLayout(KL::CurrentContext());
    return layout != nullptr ? KL::ChordsOf(layout, command, 2) : CORE::ARRAY<int>();
}

CORE::STRING KeysPrintHeader(const char* scheme, const char* category, const char* context) {
    // "Map screen" is printed as "Map screen context", while "Replay film context" already holds
    // the word and stays as it is.
    CORE::STRING header = CORE::STRING("     Keyboard layout (") + scheme + ") : \r\n       " + context;
    if (std::strstr(context, " context") == nullptr)
        header += " context";
    header += CORE::STRING(", ") + category + "\r\n\r\n";
    return header;
}

}  // namespace UI
