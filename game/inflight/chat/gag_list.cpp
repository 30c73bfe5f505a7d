/*
 * Turns a player's name into a line of the quiet list and adds or removes that line, doing nothing
 * when there is no list or the cleaned name is empty.
 */
#include "inflight/chat/gag_list.h"

#include "files/quiet_list.h"

namespace UI {

std::string GagListName(const std::string& name) {
    return GAME::QuietName(name.c_str());
}

bool WriteGagList(const std::string& name, bool gagged) {
    GAME::TEXT_LINES_FILE* list = GAME::QuietList().get();
    if (list == nullptr)
        return false;
    const std::string line = GagListName(name);
    if (line.empty())
        return false;
    if (gagged)
        list->Add(line.c_str());
    else
        list->Remove(line.c_str());
    return true;
}

}  // namespace UI
