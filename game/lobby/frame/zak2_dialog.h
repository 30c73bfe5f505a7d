#pragma once

// The lobby's tab frame: six tab buttons (each opens its tab and closes the
// current one, so one lobby tab is open at a time), the back button that
// leaves the lobby for the pilot chooser, and the help, close and minimise
// buttons of the frame screens; Escape asks whether to quit. Without a
// network client the lobby chat and squadrons tabs cannot be chosen. A ban
// of the player closes the lobby and goes back to the pilot chooser.

#include "dialogs/buttons.h"
#include "ui/screens/art_hlp_dialog.h"
#include "ui/screens/can_banned_dialogs.h"

namespace UI {

enum class LOBBY_TAB { News, Lobby, Squadrons, Preferences, Arenas, Films };

// Opens the tab's screen on top of the dialog stack.
void OpenLobbyTab(LOBBY_TAB tab);
// The class name the tab's screen goes by.
const char* LobbyTabName(LOBBY_TAB tab);

class ZAK2_DIALOG : public ART_BTN_DIALOG, public CAN_BANNED_DIALOGS {
public:
    // Marks the tab's own button pressed and disabled.
    explicit ZAK2_DIALOG(LOBBY_TAB ownTab);

    // Escape opens the quit confirmation; the frame stays.
    int OnEscape() override;

    using ART_BTN_DIALOG::Receive;
    using CAN_BANNED_DIALOGS::Receive;

    class TAB_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        TAB_BUTTON(const char* controlName, LOBBY_TAB tab)
            : BUTTON_TEXTURED_DOWN_REACTION(controlName), tab_(tab) {}
        int OnClick() override;

    private:
        LOBBY_TAB tab_;
    };
    class ART_LOBBY_BACK_BUTTON : public BUTTON_TEXTURED_UP_REACTION {
    public:
        ART_LOBBY_BACK_BUTTON() : BUTTON_TEXTURED_UP_REACTION("ART_LOBBY_BACK_BUTTON") {}
        int OnClick() override;
        int IsTabStop() const override { return 0; }
    };

    TAB_BUTTON& TabButton(LOBBY_TAB tab);

    TAB_BUTTON newsButton{"NEWS_BUTTON", LOBBY_TAB::News};
    TAB_BUTTON lobbyButton{"LOBBY_BUTTON", LOBBY_TAB::Lobby};
    TAB_BUTTON squadronsButton{"SQUADRONS_BUTTON", LOBBY_TAB::Squadrons};
    TAB_BUTTON preferencesButton{"PREFERENCES_BUTTON", LOBBY_TAB::Preferences};
    TAB_BUTTON arenasButton{"ARENAS_BUTTON", LOBBY_TAB::Arenas};
    TAB_BUTTON filmsButton{"FILMS_BUTTON", LOBBY_TAB::Films};
    ART_LOBBY_BACK_BUTTON backButton;
};

}  // namespace UI
