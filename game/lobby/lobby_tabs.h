#pragma once

// The lobby's answer to what the game client asks of its tabs (LOBBY_TABS):
// whether a lobby tab, the news tab or a squadron popup is the dialog on
// top, the news handed to the News tab on top, and the squadrons' answers:
// the join (209), the members (217) and the removal (219) go to the popup on
// top, the listed squadrons (207) and mottos (215) to the lobby state's table
// and the Squadrons tab, a squadron's refusal in a message box. The made
// squadron's answer waits for its screen and is dropped until then. The
// shell installs it.

#include "net/hooks/lobby_tabs.h"

namespace LOBBY {

class PROGRAM_LOBBY_TABS : public LOBBY_TABS {
public:
    bool IsOnTop(DIALOG dialog) override;
    // To the News tab on top; dropped otherwise.
    void ShowNews(const char* text, int length) override;
    void SquadronCreated(int) override {}
    // The refusal in a lobby message box: the first text; the text that asks
    // for a reason (1643) is followed by a blank and the reason's text, when
    // one is named.
    void SquadronRefused(int firstText, int secondText) override;
    void PasswordAnswer(int squadronId) override;
    void SquadronMembers(int squadronId, const std::vector<std::string>& names) override;
    void MemberRemovalAnswer(DIALOG dialog, int result) override;
    void SquadronListed(int squadronId, const std::string& name, const std::string& text, bool flag) override;
    void SquadronText(int squadronId, const std::string& text) override;
};

}  // namespace LOBBY
