#include "preferences/misc_page.h"

#include <algorithm>
#include <string>

#include "base/interfaces.h"
#include "defs/game_definitions.h"
#include "files/game_texts.h"
#include "hud/chat_log.h"
#include "hud/hosts/mission_chat_log.h"
#include "mission/core/mission_runtime.h"
#include "prefs/game_config.h"
#include "world/world_queries.h"

namespace UI {
namespace {

bool MissionExists() {
    MISSION_RUNTIME* runtime = GAME::Installed<MISSION_RUNTIME>();
    return runtime != nullptr && runtime->Exists();
}

// The log's head: the arena the player is in, when a definition names one.
std::string CurrentArenaLine() {
    std::string name;
    GAME_DEFINITIONS* definitions = GAME::Installed<GAME_DEFINITIONS>();
    if (definitions == nullptr || !definitions->GameName(name) || name.empty())
        return "";
    return "      Current Arena: \"" + name + "\"\n";
}

}  // namespace

PREF_MISCELLANEOUS::PREF_MISCELLANEOUS(PREF_CONTEXT& where) : PREF_PAGE(where) {
    // The row step is this page's own, whatever page was built before.
    SUBDIALOG::s_cursor = {200, 200, 34};
    PlaceLabel(SaveLogPromptTYPE, 2120, 200, 200, 140, 27, true);
    PlaceLabel(LogScreenPromptTYPE, 2121, 200, 234, 140, 27, true);
    PlaceLabel(MetricSystemPromptTYPE, 2122, 200, 268, 140, 27, true);
}

void PREF_MISCELLANEOUS::OnShow() {
    SetPageHelp(owner, "pref_other.doc", "The Other Screen.htm");
}

PREF_MISCELLANEOUS::SaveLogTYPE::SaveLogTYPE() {
    Place(*this, 340, 200, 160, 27);
    LoadValue();
}

void PREF_MISCELLANEOUS::SaveLogTYPE::LoadValue() {
    ClearItems(*this);
    const int texts[] = {1880, 2124, 2125, 2126};
    for (int i = 0; i < 4; ++i) AddItem(*this, GAME::GameText(texts[i]), i);
    SizeComboList(*this);
    GAME_CONFIG& c = GameConfig();
    c.writeLogs = std::clamp(c.writeLogs, 0, list->Count() - 1);
    if (list->IsElemSelectable(c.writeLogs))
        Select(c.writeLogs, 0);
}

// Turned on during a mission the log starts now, once, with the mission's
// log window so far as the new setting filters it (the arena line first);
// before the window has its first line, with the arena line alone.
int PREF_MISCELLANEOUS::SaveLogTYPE::OnSelChange(int index) {
    GameConfig().writeLogs = std::clamp(index, 0, 3);
    if (GameConfig().writeLogs == 0 || !MissionExists() || ArenaLogOpen() || !OpenArenaLog())
        return 1;
    if (const CHAT_LOG* log = HUD::MissionChatLogIfMade()) {
        std::string lines;
        log->Dump(lines);
        WriteArenaLog(lines);
    } else {
        WriteArenaLog(CurrentArenaLine());
    }
    return 1;
}

PREF_MISCELLANEOUS::LogScreenTYPE::LogScreenTYPE() {
    Place(*this, 340, 234, 308, 27);
    LoadValue();
}

void PREF_MISCELLANEOUS::LogScreenTYPE::LoadValue() {
    ClearItems(*this);
    AddItem(*this, GAME::GameText(2127), 0);
    AddItem(*this, GAME::GameText(2128), 1);
    SizeComboList(*this);
    const int element = GameConfig().showLog != 0 ? 0 : 1;
    if (list->IsElemSelectable(element))
        Select(element, 0);
}

int PREF_MISCELLANEOUS::LogScreenTYPE::OnSelChange(int index) {
    GameConfig().showLog = index == 0 ? 1 : 0;
    return 1;
}

PREF_MISCELLANEOUS::MetricSystemTYPE::MetricSystemTYPE() {
    MoveTo(340, 268);  // the box sits two units below its row
    bound = &GameConfig().metric;
    SetChecked(GameConfig().metric != 0 ? 1 : 0, 0);
}

}  // namespace UI
