#pragma once

// What the game client asks of the lobby's tabs and their popups: the
// dialogs that wait for an answer (only while on top of the dialog stack),
// the news, and the squadrons' answers and lists. The lobby's screens
// answer it; the shell installs it.

#include <string>
#include <vector>

struct LOBBY_TABS {
    static constexpr const char* kInterfaceName = "LOBBY_TABS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~LOBBY_TABS();

    enum DIALOG {
        kNewsDialog,
        kCreateSquadronDialog,
        kEnterPasswordDialog,
        kDisplayMembersDialog,
        kLastRemoveMembersDialog,
        kRemoveMemberDialog,
        kLobbyTabFrame,
    };

    virtual bool IsOnTop(DIALOG dialog) = 0;
    virtual void ShowNews(const char* text, int length) = 0;
    // The squadron made (the dialog tells its id and all dialogs close), or
    // refused with one or two string-table texts (second -1: none).
    virtual void SquadronCreated(int squadronId) = 0;
    virtual void SquadronRefused(int firstText, int secondText) = 0;
    // 0: the password was wrong.
    virtual void PasswordAnswer(int squadronId) = 0;
    // The members dialog on top, when it shows that squadron, takes the names.
    virtual void SquadronMembers(int squadronId, const std::vector<std::string>& names) = 0;
    virtual void MemberRemovalAnswer(DIALOG dialog, int result) = 0;
    // The lobby state holder's squadron list: a listed squadron (an entry
    // with the id takes the flag, else a new entry is added and the
    // squadrons screen told its name) and a squadron's text (the screen
    // refreshes its lists when it changed). Nothing without the holder.
    virtual void SquadronListed(int squadronId, const std::string& name, const std::string& text,
                                bool flag) = 0;
    virtual void SquadronText(int squadronId, const std::string& text) = 0;
};
