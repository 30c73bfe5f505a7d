/*
 * Installs the performance monitor's typed words, and at shut-down removes them before it empties
 * the chat history.
 */
#include "controls/hosts/perf_monitor_flight_setup.h"

#include "hud/chat_line.h"
#include "hud/hosts/program_chat_network.h"

namespace GAME {

void PERF_MONITOR_FLIGHT_SETUP::InstallTypedWords() {
    HUD::InstallPerfMonitorWords();
}

void PERF_MONITOR_FLIGHT_SETUP::ClearTypedWordsAndChat() {
    HUD::RemovePerfMonitorWords();
    ::ClearChatHistory();
}

}  // namespace GAME
