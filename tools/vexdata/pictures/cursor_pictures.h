#pragma once

// The game cursor's pictures (the arrow and the hand, each a colour and an
// alpha picture; the arming view's hourglass and four-way arrow), drawn in code and stored as BMP files
// through the engine's codec; and the quick-message file made from its plain list.

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

// (archive path, BMP bytes) of the cursor pictures.
std::vector<std::pair<std::string, std::string>> MakeCursorPictures();

// "Messages.txt" from the list: one message a line, '#' lines and empty
// lines left out, lines ended by CR LF. False with a message for a line
// holding a control character or a byte outside printable ASCII.
bool MakeQuickMessages(const std::string& list, std::string* file, std::string* message);

}  // namespace VEXDATA
