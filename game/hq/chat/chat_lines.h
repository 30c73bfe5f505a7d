#pragma once

// The chat pages' messages list: the ring's lines as text ("JG5 Ace (S): hi":
// the squadron prefix when shown, the sender, the channel's letter, the
// text), each in its sender's camp colour, at most 63 rows kept, the view
// following the newest line only while it showed the last row.

#include <string>

#include "ui/chat/chat_accumulator.h"

namespace UI {

class LIST_BOX_FORMATTED;

inline constexpr int kMostChatRows = 63;
inline constexpr int kNoCampColour = 15;

std::string FormatChatLine(const chat_messages_accumulator::ENTRY& entry, int prefixShown);
// The camp's colour number (CampColorNumbers), 15 for none.
int CampColourNumber(int camp);

// The list emptied and filled from the oldest line to the newest, the
// last row at the top of the view.
void FillChatMessages(LIST_BOX_FORMATTED& list, const chat_messages_accumulator& ring, int prefixShown);
// The ring's newest line added; rows beyond 63 dropped from the top.
void AppendChatMessage(LIST_BOX_FORMATTED& list, const chat_messages_accumulator& ring, int prefixShown);

}  // namespace UI
