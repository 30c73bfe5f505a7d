#pragma once

// The lobby's Arenas tab: the arena list by lobby type, the selected arena's
// name, rule description, comment, camps and missions, and the join. PLAY
// asks a locked arena's password first (the prompt only hints: the server
// must check access on message 200, which carries no password); online the
// rank question (229) comes before a rank-limited arena's join, then the
// join (200) and 300 ms later on the game clock the ping (67); the server's
// confirmation closes the tab, a refusal or 10 s without answer tells why.
// Offline PLAY closes the tab and the steps start the chosen definition.

#include <cstdint>

#include "base/events/receivers.h"
#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/static_text.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/lists/arena_list_box.h"
#include "net/client/arena_events.h"
#include "ui/lobby_events.h"

namespace UI {

class ARENA_DIALOG : public ZAK2_DIALOG,
                     public GAME::RECEIVER<EVENT_LOBBY_NEW_GAME_DEF>,
                     public GAME::RECEIVER<EVENT_LOBBY_ADD_GAMES>,
                     public GAME::RECEIVER<NET::EVENT_PLAYERS_CAMPS_COUNT>,
                     public GAME::RECEIVER<NET::EVENT_ARENAS_MISSION>,
                     public GAME::RECEIVER<EVENT_LOBBY_ADD_ONE_GAME_ARENA_DIALOG>,
                     public GAME::RECEIVER<EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG>,
                     public GAME::RECEIVER<NET::EVENT_DLG_PLAYER>,
                     public GAME::RECEIVER<NET::EVENT_CANT_JOIN_ARENA>,
                     public GAME::RECEIVER<NET::EVENT_LOBBY_PILOT_RANK>,
                     public GAME::RECEIVER<NET::EVENT_TAKE_PLAYER_INDEX>,
                     public GAME::RECEIVER<EVENT_LOBBY_CHANGE_DISABLE_GAME>,
                     public GAME::RECEIVER<NET::EVENT_QUICK_ARENA_NAME> {
public:
    static constexpr int kWaitMs = 10000;
    static constexpr int kPingDelayMs = 300;
    static constexpr int kListPollMs = 1000;
    static constexpr int kPasswordAccepted = 10;

    ARENA_DIALOG();
    ~ARENA_DIALOG() override;

    using ZAK2_DIALOG::Receive;
    void Receive(EVENT_LOBBY_NEW_GAME_DEF& event) override;
    void Receive(EVENT_LOBBY_ADD_GAMES& event) override;
    void Receive(NET::EVENT_PLAYERS_CAMPS_COUNT& event) override;
    void Receive(NET::EVENT_ARENAS_MISSION& event) override;
    void Receive(EVENT_LOBBY_ADD_ONE_GAME_ARENA_DIALOG& event) override;
    void Receive(EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG& event) override;
    void Receive(NET::EVENT_DLG_PLAYER& event) override;
    void Receive(NET::EVENT_CANT_JOIN_ARENA& event) override;
    void Receive(NET::EVENT_LOBBY_PILOT_RANK& event) override;
    void Receive(NET::EVENT_TAKE_PLAYER_INDEX& event) override;
    void Receive(EVENT_LOBBY_CHANGE_DISABLE_GAME& event) override;
    void Receive(NET::EVENT_QUICK_ARENA_NAME& event) override;

    void RefreshAll();
    void ShowArenaInfo();
    void SetCampTexts(const int* counts);
    // 0 closes the tab (offline play).
    int Play();
    int ShowPilots();
    // The chooser on top; the list is filled again when the tab is uncovered.
    int NewArena();
    void StartJoin();
    void QueryPilotRank(std::int32_t lobbyIndex, std::int32_t index);
    void JoinArena();
    void SetArenaEnabled();
    // The list, PLAY and SHOW_PILOTS answer again (or not) while a wait runs.
    void SetTabEnabled(int flag);
    void AddMissionLine(const char* text);

    void BeforeDraw(int flag) override;
    int OnIdlePost(int x, int y) override;
    void OnClose() override;
    int OnUncovered() override;
    int OnTimeOut() override;

    class ARENA_LIST : public ARENA_LIST_BOX {
    public:
        explicit ARENA_LIST(ARENA_DIALOG& owner) : ARENA_LIST_BOX("ARENA_LIST_BOX"), owner_(owner) {}
        int OnSelChange(int row) override;
        int OnElemDoubleClick(int row) override;

    private:
        ARENA_DIALOG& owner_;
    };
    class SIGN_STATIC_TEXT : public STATIC_TEXT {
    public:
        using STATIC_TEXT::STATIC_TEXT;
        // 1 "+" in colour 15, 2 "|" in colour 0, else no text.
        void SetSign(int kind);
    };

    ARENA_LIST arenaList{*this};
    LIST_BOX_FORMATTED commentList{"ARENA_COMMENT_LIST_BOX"};
    LIST_BOX_FORMATTED missionsList{"MISSIONS_LIST_BOX"};
    // Opens the saved-arena chooser, the new-arena wizard's door.
    LOBBY::OWNER_BUTTON<ARENA_DIALOG, BUTTON_SPEC_200x31> newArenaButton{"NEW_ARENA_BUTTON", *this,
                                                                         &ARENA_DIALOG::NewArena};
    LOBBY::OWNER_BUTTON<ARENA_DIALOG, BUTTON_SPEC_200x31> showPilotsButton{"SHOW_PILOTS_BUTTON", *this,
                                                                           &ARENA_DIALOG::ShowPilots};
    LOBBY::OWNER_BUTTON<ARENA_DIALOG, BUTTON_SPEC_200x62> playButton{"PLAY_BUTTON", *this,
                                                                     &ARENA_DIALOG::Play};
    CHECK_BOX startOnArenas{"CHECK_BOX_MAKE_DIALOG_DEFAUTL"};
    STATIC_TEXT arenaName{"ARENA_NAME_STATIC_TEXT"};
    STATIC_TEXT playersHeader{"HEADER_ARENA_PLAYERS_COUNT"};
    STATIC_TEXT campNames[5] = {STATIC_TEXT("ARENA_CAMP_NAME_1"), STATIC_TEXT("ARENA_CAMP_NAME_2"),
                                STATIC_TEXT("ARENA_CAMP_NAME_3"), STATIC_TEXT("ARENA_CAMP_NAME_4"),
                                STATIC_TEXT("ARENA_CAMP_NAME_5")};
    STATIC_TEXT campPlayers[5] = {STATIC_TEXT("ARENA_CAMP_PLAYERS_1"), STATIC_TEXT("ARENA_CAMP_PLAYERS_2"),
                                  STATIC_TEXT("ARENA_CAMP_PLAYERS_3"), STATIC_TEXT("ARENA_CAMP_PLAYERS_4"),
                                  STATIC_TEXT("ARENA_CAMP_PLAYERS_5")};
    SIGN_STATIC_TEXT campSigns[4] = {
        SIGN_STATIC_TEXT("ARENA_CAMP_SIGN_1"), SIGN_STATIC_TEXT("ARENA_CAMP_SIGN_2"),
        SIGN_STATIC_TEXT("ARENA_CAMP_SIGN_3"), SIGN_STATIC_TEXT("ARENA_CAMP_SIGN_4")};
    SIGN_STATIC_TEXT playerSigns[4] = {
        SIGN_STATIC_TEXT("ARENA_PLAYERS_SIGN_1"), SIGN_STATIC_TEXT("ARENA_PLAYERS_SIGN_2"),
        SIGN_STATIC_TEXT("ARENA_PLAYERS_SIGN_3"), SIGN_STATIC_TEXT("ARENA_PLAYERS_SIGN_4")};
    STATIC_TEXT waitingText{"WAITING_STATIC_TEXT"};

    int listPoll = 0;
    int listReceived = 0;
    int entered = 0;
    int joinSent = 0;
    int playAfterDefinition = 0;
    int rankQuery = 0;
    int waitPlayerIndex = 0;
    int stopKeepAlive = 0;
    int quickName = 0;
    std::uint32_t lastListRequest = 0;
    std::uint32_t joinedArena = 0;
    // The ping follows the join on the game clock (0: none due).
    int pingPending = 0;
    std::uint32_t pingDue = 0;
    // Offline play chosen outside PLAY's click: the tab closes at its next idle step.
    int closeAtIdle = 0;
    // The new-arena screens were opened over the tab.
    int newArenaOpened = 0;

private:
    void ArmWait();
    void EndQuickStart();
    void PollPing();
    void SendJoinPing();
};

// The refusal's message for the reason code and the seconds of a ban.
std::string JoinRefusalText(std::int32_t code, std::int32_t seconds);

}  // namespace UI
