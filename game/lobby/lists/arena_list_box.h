#pragma once

// The Arenas tab's arena list: the lobby state's arenas grouped by lobby
// type, each group opened by a header (the type and text 1619, not
// selectable), groups in alphabetical order of type and arenas by name, both
// without regard to case. An arena row holds the name in column 3 and,
// online, "(count)" in column 4; its user value is the arena's id. An arena
// whose terrain is not installed is grey (colour 7) and cannot be chosen.
// Headers are drawn in the bold font 3, arena rows in the list's own font
// (the data's font table has no font 0, in which an arena row would draw
// nothing).

#include <cstdint>
#include <string>

#include "dialogs/controls/list_box.h"
#include "dialogs/texture_desc.h"

namespace UI {

struct ARENA_STRUCT;
class LOBBY_ARENAS;

class ARENA_LIST_BOX : public LIST_BOX {
public:
    static constexpr int kNameColumn = 3, kCountColumn = 4;
    static constexpr int kUnavailableColour = 7, kHeaderColour = 15;
    static constexpr int kHeaderFont = 3;
    static constexpr std::intptr_t kHeaderValue = -1;

    explicit ARENA_LIST_BOX(const char* controlName);

    // The list, then over the visible rows the padlock of a locked arena
    // (column 2) and the bar of a disabled or else the coin of a pay arena
    // (column 1).
    void Process(int flag) override;

    // Every arena of the lobby state in table order, sorted; the lobby's
    // selected arena's row selected again without notification.
    void Fill();
    // One arena's row at the end (and its group's header), sorted when asked.
    void AddArenaRow(std::uint32_t id, int sort);
    void SetPlayerCount(std::uint32_t id, int count);
    // The arena's row; the group's header goes with its last arena.
    void RemoveArenaRow(std::uint32_t id, const std::string& lobbyType);
    // The header row of the lobby type, or -1.
    int FindGroupHeader(const std::string& lobbyType) const;
    // 1 when row a may stay before row b.
    static int CompareRows(const LIST_BOX_ELEM& a, const LIST_BOX_ELEM& b);
    void SortRows();
    // The id of a row's arena, 0 for a header or an outside row.
    std::uint32_t RowArena(int row) const;

    // The arenas shown (null: the lobby state's; tests give their own).
    static LOBBY_ARENAS* Source();
    static void SetSourceForTests(LOBBY_ARENAS* arenas);

    TEXTURE_DESC lockPicture{"GUI_\\Lock.bmp", "GUI_\\LockA.bmp", 0.0f, 0.0f, 1.0f, 1.0f, 255};
    TEXTURE_DESC payPicture{"GUI_\\Valuta.bmp", "GUI_\\Valuta_A.bmp", 0.0f, 0.0f, 1.0f, 1.0f, 255};
    TEXTURE_DESC disabledPicture{
        "GUI_\\DisableArena.bmp", "GUI_\\DisableArena_A.bmp", 0.0f, 0.0f, 1.0f, 1.0f, 255};

private:
    void AddHeaderFor(const std::string& lobbyType);
};

// The group a header's text names (the text less text 1619 at its end).
std::string HeaderGroup(const char* headerText);
// "(count)", the count in column 4.
std::string PlayerCountText(int count);
// The quick start's arena: the one named so without regard to case, else one
// whose name cut at its last '/' is; 0 when none.
std::uint32_t QuickStartArena(const LOBBY_ARENAS& arenas, const char* name);

}  // namespace UI
