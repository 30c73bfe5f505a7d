#pragma once

// The lobby's answer to what the game client asks of its tabs (LOBBY_TABS):
// whether a lobby tab (or the news tab) is the dialog on top, and the news
// handed to the News tab on top. The squadrons' answers and lists wait for
// their screens and are dropped until then. The shell installs it.

#include "net/hooks/lobby_tabs.h"

namespace LOBBY {

class PROGRAM_LOBBY_TABS : public LOBBY_TABS {
public:
    // kLobbyTabFrame: any lobby tab; kNewsDialog: the news tab; the
    // squadrons' popups are not made yet.
    bool IsOnTop(DIALOG dialog) override;
    // To the News tab on top; dropped otherwise.
    void ShowNews(const char* text, int length) override;
    void SquadronCreated(int) override {}
    void SquadronRefused(int, int) override {}
    void PasswordAnswer(int) override {}
    void SquadronMembers(int, const std::vector<std::string>&) override {}
    void MemberRemovalAnswer(DIALOG, int) override {}
    void SquadronListed(int, const std::string&, const std::string&, bool) override {}
    void SquadronText(int, const std::string&) override {}
};

}  // namespace LOBBY
