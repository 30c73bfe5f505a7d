/*
 * Turns chat ring entries into coloured, wrapped rows of a list box. A full fill and a single
 * append share the same formatting step. Ring lines and rows do not match one to one, since a long
 * line can wrap into several rows.
 */
#include "hq/chat/chat_lines.h"

#include <algorithm>

#include "dialogs/controls/formatted_list_box.h"
#include "prefs/game_config.h"
#include "ui/chat/chat_rows.h"

namespace UI {
namespace {

constexpr int kColouredCamps = 5;

void AddLine(LIST_BOX_FORMATTED& list, const chat_messages_accumulator::ENTRY& entry, int prefixShown) {
    const std::string line = FormatChatLine(entry, prefixShown);
    const int colour = CampColourNumber(entry.camp);
    list.AddWrappedText(line.c_str(), list.backColour, list.selectedBackColour, colour, colour, 0, -1);
}

void ShowLastRow(LIST_BOX_FORMATTED& list) {
    list.SetTopIndex(list.Count(), 1);
}

}  // namespace

// An unnamed line gets no colon, so with no name, no prefix and channel -1 the result is the text
// alone.
std::string FormatChatLine(const chat_messages_accumulator::ENTRY& entry, int prefixShown) {
    std::string line;
    if (prefixShown != 0 && !entry.secondText.empty())
        line = entry.secondText + " ";
    line += entry.name;
    if (entry.channel != -1)
        line += " (" + AppendChatChannelLetter(entry.channel) + ")";
    if (!entry.name.empty())
        line += ": ";
    return line + entry.text;
}

int CampColourNumber(int camp) {
    return camp >= 0 && camp < kColouredCamps ? ActiveSideColours()[camp] : kNoCampColour;
}

void FillChatMessages(LIST_BOX_FORMATTED& list, const chat_messages_accumulator& ring, int prefixShown) {
    list.Clear();
    for (int k = 0; k < ring.Count(); ++k) AddLine(list, ring.Line(k), prefixShown);
    ShowLastRow(list);
}

void AppendChatMessage(LIST_BOX_FORMATTED& list, const chat_messages_accumulator& ring, int prefixShown) {
    if (ring.Count() == 0)
        return;
    // Asked before the new rows go in: afterwards the last index belongs to a new row and no
    // longer tells whether the reader was at the end.
    const bool lastShown = list.Count() > 0 && list.IsElemOnScreen(list.Count() - 1);
    AddLine(list, ring.Line(ring.Count() - 1), prefixShown);
    int dropped = 0;
    // One message can add several rows: 62 rows and a message of three make 65, so two go from the
    // top.
    while (list.Count() > kMostChatRows) {
        list.RemoveElem(0);
        ++dropped;
    }
    if (lastShown) {
        ShowLastRow(list);
    } else if (dropped > 0) {
        // Scrolled back: the rows in view stay where they are.
        list.SetTopIndex(std::max(0, list.topIndex - dropped), 1);
    }
}

}  // namespace UI
