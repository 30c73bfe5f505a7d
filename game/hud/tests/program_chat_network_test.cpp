// The chat network's answers the administrator commands read from the
// program: whether the lobby's tab frame is the top dialog (a message to a
// player then goes as the lobby's 233, else as the arena's 97).

#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "hud/hosts/program_chat_network.h"
#include "net/hooks/lobby_tabs.h"

namespace {

// The lobby's tabs with the dialog on top set by the test.
struct TOP_DIALOG_TABS : LOBBY_TABS {
    bool IsOnTop(DIALOG dialog) override { return top == dialog; }
    void ShowNews(const char*, int) override {}
    void SquadronCreated(int) override {}
    void SquadronRefused(int, int) override {}
    void PasswordAnswer(int) override {}
    void SquadronMembers(int, const std::vector<std::string>&) override {}
    void MemberRemovalAnswer(DIALOG, int) override {}
    void SquadronListed(int, const std::string&, const std::string&, bool) override {}
    void SquadronText(int, const std::string&) override {}
    int top = -1;
};

TEST(ProgramChatNetwork, TheLobbyIsOnTopOnlyWhileItsTabFrameIs) {
    HUD::PROGRAM_CHAT_NETWORK network;
    EXPECT_FALSE(network.LobbyOnTop()) << "no lobby in the program";
    TOP_DIALOG_TABS tabs;
    GAME_TESTING::SCOPED_INTERFACE<LOBBY_TABS> installed{tabs};
    EXPECT_FALSE(network.LobbyOnTop());
    tabs.top = LOBBY_TABS::kLobbyTabFrame;
    EXPECT_TRUE(network.LobbyOnTop());
    tabs.top = LOBBY_TABS::kEnterPasswordDialog;
    EXPECT_FALSE(network.LobbyOnTop()) << "a popup over the frame";
}

}  // namespace
