/*
 * Asks the server once, on opening, who is in an arena and fills a list when the answer arrives as
 * an event. The dialog therefore opens with an empty list, and control returns through Receive,
 * which adds the names and sorts them. The sort is a free function that works on any list box.
 */
#include "lobby/lists/display_members_arena_dialog.h"

#include <algorithm>

#include "base/name_compare.h"
#include "lobby/lists/arena_list_box.h"
#include "lobby/state/lobby_arenas.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {

// Sorts a copy of the rows and writes it back over the same positions, so whole rows move with
// their colours and user values and the row count is unchanged. A row without cells compares as an
// empty name.
void SortRowsByNameNoCase(LIST_BOX& list) {
    std::vector<LIST_BOX_ELEM> rows;
    rows.reserve(static_cast<std::size_t>(list.Count()));
    for (int r = 0; r < list.Count(); ++r) rows.push_back(list.elements[r]);
    std::stable_sort(rows.begin(), rows.end(), [](const LIST_BOX_ELEM& a, const LIST_BOX_ELEM& b) {
        const char* x = a.texts.IsEmpty() ? "" : a.texts[0].c_str();
        const char* y = b.texts.IsEmpty() ? "" : b.texts[0].c_str();
        return GAME::CompareNamesNoCase(x, y) < 0;
    });
    for (int r = 0; r < list.Count(); ++r) list.elements[r] = rows[static_cast<std::size_t>(r)];
}

DISPLAY_MEMBERS_ARENA_DIALOG::DISPLAY_MEMBERS_ARENA_DIALOG(std::uint32_t id)
    : TIMEOUT_DIALOG("DISPLAY_MEMBERS_ARENA_DIALOG"), arenaId(id) {
    LoadFromFile("Arenas_dlg.txt");
    membersList.SetScroller(new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
    const LOBBY_ARENAS* arenas = ARENA_LIST_BOX::Source();
    const ARENA_STRUCT* arena = arenas != nullptr ? const_cast<LOBBY_ARENAS*>(arenas)->FindById(id) : nullptr;
    // Without a table or a record for the id the title is just a pair of quotation marks.
    arenaName.SetText(("\"" + (arena != nullptr ? arena->name : std::string()) + "\"").c_str());
    if (NET::VNET* client = NET::VNET::Instance())
        client->SendCodeValue(NET::GAME_MESSAGE::kArenaPilots, static_cast<std::int32_t>(id));
    MoveCursorToControl(&cancelButton);
    SetFocus(&cancelButton);
}

void DISPLAY_MEMBERS_ARENA_DIALOG::AddPilot(const std::string& name) {
    membersList.AddElem(membersList.Count(), name.c_str(), membersList.backColour,
                        membersList.selectedBackColour, membersList.textColour,
                        membersList.selectedTextColour, 0, 1, membersList.alignment, 0);
}

// The names join the rows already in the list, and sorting after the loop saves one sort per name.
void DISPLAY_MEMBERS_ARENA_DIALOG::AddPilots(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddPilot(name);
    SortRowsByNameNoCase(membersList);
}

void DISPLAY_MEMBERS_ARENA_DIALOG::Receive(NET::EVENT_ARENA_PILOTS& event) {
    // Answers about other arenas reach this receiver too and are dropped; the cast brings the
    // event's id to the unsigned type of arenaId.
    if (static_cast<std::uint32_t>(event.arenaId) != arenaId)
        return;
    AddPilots(event.names);
}

}  // namespace UI
