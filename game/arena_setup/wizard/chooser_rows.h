#pragma once

// The saved-arena chooser's rows: a heading (text 1528) over the lobby's
// definitions, then, when there are files, a heading (text 1529) over the
// saved arena files. Each group is sorted by name without letter case;
// names equal but for case keep their order. A lobby row keeps its entry's
// key (looked up again when chosen), so the list may change under it.

#include <string>
#include <vector>

namespace UI::NEW_ARENA_CHOOSER {

inline constexpr int kLobbyHeading = 1528;
inline constexpr int kFilesHeading = 1529;

enum class ROW_KIND { kHeading, kLobby, kFile };

struct LOBBY_ENTRY {
    std::string name;
    int key = 0;
};

struct ROW {
    ROW_KIND kind = ROW_KIND::kHeading;
    std::string text;    // empty for a heading
    int key = 0;         // lobby rows: the entry's key
    int textNumber = 0;  // headings
};

std::vector<ROW> BuildRows(const std::vector<LOBBY_ENTRY>& lobby, const std::vector<std::string>& files);
// The first selectable row whose text is exactly text; -1 when none.
int FindRow(const std::vector<ROW>& rows, const std::string& text);

}  // namespace UI::NEW_ARENA_CHOOSER
