#include "lobby/lobby_tabs.h"

#include "dialogs/dialog_stack.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/news/news_dialog.h"

namespace LOBBY {

bool PROGRAM_LOBBY_TABS::IsOnTop(DIALOG dialog) {
    const auto* tab = dynamic_cast<const UI::ZAK2_DIALOG*>(UI::TopDialog());
    if (tab == nullptr)
        return false;
    switch (dialog) {
        case kLobbyTabFrame:
            return true;
        case kNewsDialog:
            return tab->name == UI::LobbyTabName(UI::LOBBY_TAB::News);
        default:
            return false;
    }
}

void PROGRAM_LOBBY_TABS::ShowNews(const char* text, int length) {
    if (auto* news = dynamic_cast<UI::NEWS_DIALOG*>(UI::TopDialog()))
        news->OnNews(text, length);
}

}  // namespace LOBBY
