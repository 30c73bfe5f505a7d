/*
 * Runs the Arenas tab as a set of small waits: a request sets a flag, ArmWait locks the list and
 * buttons, and the matching Receive clears the flag and goes on or reports why not. Selecting a
 * row makes its definition current, and the info panel, PLAY and the join all read that shared
 * selection. A join passes from Play through the optional password prompt and rank question to
 * JoinArena; the server's confirmation then sets a flag that closes the tab at the next idle step.
 * Quick start takes the same join without a click: list, arena name, selection, definition, join.
 */
#include "lobby/lists/arena_dialog.h"

#include "arena_setup/wizard/new_sel_arena.h"
#include "core/text/text.h"
#include "defs/game_def.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "lobby/lists/arena_info.h"
#include "lobby/lists/arena_password_dialog.h"
#include "lobby/lists/display_members_arena_dialog.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "ui/screen_session.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

constexpr int kOkText = 1500;
constexpr int kTimeOutText = 1521;

NET::VNET* Client() {
    return NET::VNET::Instance();
}

// The game clock as the toolkit's time-outs read it.
std::uint32_t Now() {
    return Host().GameTime();
}

LOBBY_ARENAS* Arenas() {
    return ARENA_LIST_BOX::Source();
}

// Null without a list or when currentIndex is outside it. The pointer refers to the element in the
// list itself, so fetch it again after the list may have changed rather than keeping it.
ARENA_STRUCT* SelectedArena() {
    LOBBY_ARENAS* arenas = Arenas();
    if (arenas == nullptr || arenas->currentIndex < 0 ||
        arenas->currentIndex >= static_cast<int>(arenas->arenas.size()))
        return nullptr;
    return &arenas->arenas[arenas->currentIndex];
}

void MessageBox(const char* text) {
    // The toolkit's stack owns the box from here on.
    new LOBBY_VARIABLE_DIALOG(text, GAME::GameText(kOkText), "");
}

std::int32_t PrivilegeLevel() {
    return Client() != nullptr ? Client()->Lobby().privilegeLevel : 0;
}

void ShowOrHide(CONTROL& control, int visible) {
    control.SetVisible(visible);
}

}  // namespace

// Codes -2 and -4 add a second line to the general heading, -3, -5 and -7 replace it, and an
// unknown code gives the heading alone.
std::string JoinRefusalText(std::int32_t code, std::int32_t seconds) {
    const std::string head = GAME::GameText(1614);
    switch (code) {
        case -2:
            return head + "\n" + GAME::GameText(1615);
        case -3:
            return GAME::GameText(1616);
        case -4: {
            // A ban of 125 seconds is given as 2 and 5 in text 1650; one of 45 seconds uses text
            // 1651 with 45 alone.
            const CORE::STRING ban = seconds >= 60 ? GAME::FillGameText(1650, {seconds / 60, seconds % 60})
                                                   : GAME::FillGameText(1651, {seconds});
            return head + "\n" + ban.c_str();
        }
        case -5:
            return GAME::GameText(1692);
        case -7:
            return GAME::GameText(1725);
        default:
            return head;
    }
}

void ARENA_DIALOG::SIGN_STATIC_TEXT::SetSign(int kind) {
    if (kind == 1) {
        SetText("+");
        textColour = 15;
    } else if (kind == 2) {
        SetText("|");
        textColour = 0;
    } else {
        SetText("");
    }
}

ARENA_DIALOG::ARENA_DIALOG() : ZAK2_DIALOG(LOBBY_TAB::Arenas) {
    name = LobbyTabName(LOBBY_TAB::Arenas);
    LoadFromFile("Arenas_dlg.txt");
    // The casts give the three different box classes one common pointer type, which the braced
    // list needs.
    for (LIST_BOX* list : {static_cast<LIST_BOX*>(&arenaList), static_cast<LIST_BOX*>(&commentList),
                           static_cast<LIST_BOX*>(&missionsList)})
        FitLobbyScroller(*list);
    missionsList.useElementColours = 1;
    missionsList.useElementFonts = 1;
    startOnArenas.SetChecked(GameConfig().arenaListSetting != 0 ? 1 : 0, 0);
    arenaList.Fill();
    NET::VNET* client = Client();
    // With a request pending the list is asked for again and a quick start may go on. Otherwise
    // the tab was reopened within the lobby, so quick start is dropped and the arena still
    // selected is shown again.
    if (ScreenSession().arenaListRequestPending != 0) {
        ScreenSession().arenaListRequestPending = 0;
        if (client != nullptr) {
            listPoll = 1;
            client->SendCode(NET::GAME_MESSAGE::kArenaList);
            lastListRequest = Now();
        }
    } else {
        StartOptions().quickStart = 0;
        if (ARENA_STRUCT* arena = client != nullptr ? SelectedArena() : nullptr) {
            Arenas()->MakeDefinitionCurrent(*arena);
            // MakeDefinitionCurrent may leave the arena without a definition; it is then
            // requested, and EVENT_LOBBY_NEW_GAME_DEF fills the panel.
            if (arena->gameDef == nullptr)
                client->SendCodeValue(NET::GAME_MESSAGE::kGameDefinition,
                                      static_cast<std::int32_t>(arena->id));
            client->SendCode213(static_cast<std::int32_t>(arena->id));
        }
    }
    // Read after the branch above, which may just have cleared quickStart.
    const int quick = client != nullptr && StartOptions().quickStart != 0;
    waitingText.Enable(quick);
    ShowOrHide(waitingText, quick);
    ShowArenaInfo();
    // Offline there are no player counts to show, so their column is hidden.
    if (client == nullptr) {
        ShowOrHide(playersHeader, 0);
        for (STATIC_TEXT& text : campPlayers) ShowOrHide(text, 0);
        for (SIGN_STATIC_TEXT& sign : playerSigns) ShowOrHide(sign, 0);
    }
}

ARENA_DIALOG::~ARENA_DIALOG() = default;

// Enabling ends with ShowArenaInfo, which takes PLAY and SHOW_PILOTS away again if no definition
// is current or a pay arena may not be joined. The order matters: the plain Enable calls would
// otherwise override that choice.
void ARENA_DIALOG::SetTabEnabled(int flag) {
    arenaList.Enable(flag);
    playButton.Enable(flag);
    showPilotsButton.Enable(flag);
    if (flag != 0)
        ShowArenaInfo();
}

// Locks the tab until an answer comes or OnTimeOut runs. Whoever handles the answer must clear
// timeoutActive and enable the tab again, or the time-out message would still appear.
void ARENA_DIALOG::ArmWait() {
    SetTabEnabled(0);
    StartTimeout(kWaitMs);
}

void ARENA_DIALOG::RefreshAll() {
    arenaList.Fill();
    missionsList.Clear();
    ShowArenaInfo();
}

void ARENA_DIALOG::ShowArenaInfo() {
    commentList.Clear();
    // Clears the camp texts even when no definition is current; the player counts follow with
    // EVENT_PLAYERS_CAMPS_COUNT.
    SetCampTexts(nullptr);
    GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr) {
        arenaName.SetText("");
        playButton.Enable(0);
        showPilotsButton.Enable(0);
        return;
    }
    commentList.AddWrappedText(definition->comment.c_str(), commentList.backColour,
                               commentList.selectedBackColour, commentList.textColour,
                               commentList.selectedTextColour, 0, -1);
    arenaName.SetText(definition->name.c_str());
    commentList.AddWrappedText(ArenaDescription(*definition).c_str(), commentList.backColour,
                               commentList.selectedBackColour, commentList.textColour,
                               commentList.selectedTextColour, 0, -1);
    const ARENA_STRUCT* selected = SelectedArena();
    // A hint only: the server decides on message 200 whether a pay arena may be joined.
    const bool mayPlay =
        Client() == nullptr || Client()->Lobby().valueB != 0 || selected == nullptr || selected->pay == 0;
    playButton.Enable(mayPlay ? 1 : 0);
    showPilotsButton.Enable(1);
}

// Everything is blanked first, so a missing definition leaves no camp of the previous arena on
// screen.
void ARENA_DIALOG::SetCampTexts(const int* counts) {
    for (STATIC_TEXT& text : campNames) text.SetText("");
    for (STATIC_TEXT& text : campPlayers) text.SetText("");
    for (SIGN_STATIC_TEXT& sign : campSigns) sign.SetSign(0);
    for (SIGN_STATIC_TEXT& sign : playerSigns) sign.SetSign(0);
    GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return;
    const CAMP_PANEL panel = ArenaCampPanel(*definition, counts);
    for (int j = 0; j < CAMP_PANEL::kPlaces; ++j) {
        campNames[j].SetText(panel.names[j].c_str());
        campPlayers[j].SetText(panel.players[j].c_str());
    }
    // The signs stand between neighbouring places, hence one fewer than the places.
    for (int j = 0; j < CAMP_PANEL::kPlaces - 1; ++j) {
        campSigns[j].SetSign(panel.campSigns[j]);
        playerSigns[j].SetSign(panel.playerSigns[j]);
    }
}

void ARENA_DIALOG::AddMissionLine(const char* text) {
    missionsList.AddWrappedText(text, missionsList.backColour, missionsList.selectedBackColour,
                                missionsList.textColour, missionsList.selectedTextColour, 0, -1);
}

// A password sends the player to the prompt first, online or offline; an accepted one comes back
// through OnUncovered, which goes on with the join without asking again.
int ARENA_DIALOG::Play() {
    GAME_DEF* definition = CurrentGameDef();
    ARENA_STRUCT* selected = SelectedArena();
    if (definition != nullptr && !definition->password.IsEmpty() && selected != nullptr) {
        // The toolkit's stack owns the prompt from here on.
        new ARENA_PASSWORD_DIALOG(selected->id);
        return 1;
    }
    if (Client() != nullptr) {
        StartJoin();
        return 1;
    }
    SetArenaEnabled();
    return 0;
}

int ARENA_DIALOG::ShowPilots() {
    if (ARENA_STRUCT* selected = SelectedArena())
        new DISPLAY_MEMBERS_ARENA_DIALOG(selected->id);
    return 1;
}

void ARENA_DIALOG::StartJoin() {
    GAME_DEF* definition = CurrentGameDef();
    if (Client() == nullptr || definition == nullptr)
        return;
    // A hint only: the server must check the rank on message 200.
    if ((PrivilegeLevel() & 2) == 0 && (definition->minRank > 0 || definition->maxRank < 8))
        QueryPilotRank(definition->lobbyIndex, definition->index);
    else
        JoinArena();
}

// Sets rankQuery so that the answer is taken; Receive ignores a rank that was not asked for. The
// two indexes come back with the answer and identify the definition.
void ARENA_DIALOG::QueryPilotRank(std::int32_t lobbyIndex, std::int32_t index) {
    if (Client() == nullptr)
        return;
    rankQuery = 1;
    ArmWait();
    Client()->SendCode229(lobbyIndex, index);
}

void ARENA_DIALOG::JoinArena() {
    NET::VNET* client = Client();
    ARENA_STRUCT* selected = SelectedArena();
    if (client == nullptr || selected == nullptr)
        return;
    joinSent = 1;
    ArmWait();
    // Kept apart from the selection, since the list can change before the server confirms and the
    // arena must then be found by its id.
    joinedArena = selected->id;
    if (LOBBY_DIALOGS_INIT_PARS* lobby = LobbyInitPars())
        lobby->squadrons.RememberOwnSquadronId();
    client->SendCode200(client->Arena().pilotName.c_str(), static_cast<std::int32_t>(joinedArena),
                        static_cast<int>(OwnSquadronId()));
    // The ping goes 300 ms later on the game clock; the window thread goes on.
    pingPending = 1;
    pingDue = Now() + kPingDelayMs;
}

void ARENA_DIALOG::SendJoinPing() {
    // Cleared before sending, so one join gives at most one ping although both drawing and idling
    // poll for it.
    pingPending = 0;
    if (NET::VNET* client = Client())
        client->SendCode(NET::GAME_MESSAGE::kKeepAlive);
}

void ARENA_DIALOG::PollPing() {
    // The signed difference keeps the test right when the 32-bit clock wraps. A join at 0xFFFFFF00
    // puts pingDue at 0x2C; the difference starts at -300 and reaches 0 exactly 300 ms later,
    // where a plain comparison would fire at once.
    if (pingPending != 0 && static_cast<std::int32_t>(Now() - pingDue) >= 0)
        SendJoinPing();
}

// The arena counts as unusable just when it is disabled and the player has no privilege at all;
// without a selection it counts as usable.
void ARENA_DIALOG::SetArenaEnabled() {
    const ARENA_STRUCT* selected = SelectedArena();
    const int usable = selected != nullptr && selected->disabled != 0 && PrivilegeLevel() == 0 ? 0 : 1;
    if (NET::VNET* client = Client())
        client->Arena().arenaUsable = usable;
}

void ARENA_DIALOG::EndQuickStart() {
    SetTabEnabled(1);
    StartOptions().quickStart = 0;
    waitingText.SetVisible(0);
}

void ARENA_DIALOG::BeforeDraw(int flag) {
    ZAK2_DIALOG::BeforeDraw(flag);
    PollPing();
    NET::VNET* client = Client();
    // The list is requested again after more than a second without an answer, until
    // EVENT_LOBBY_ADD_GAMES sets listReceived.
    if (client == nullptr || listPoll == 0 || listReceived != 0)
        return;
    if (Now() - lastListRequest > static_cast<std::uint32_t>(kListPollMs)) {
        client->SendCode(NET::GAME_MESSAGE::kArenaList);
        lastListRequest = Now();
    }
}

// A confirmed join or an offline double click closes the tab here by returning 0, after the base
// class has had its idle step.
int ARENA_DIALOG::OnIdlePost(int x, int y) {
    PollPing();
    const int result = ZAK2_DIALOG::OnIdlePost(x, y);
    return entered != 0 || closeAtIdle != 0 ? 0 : result;
}

void ARENA_DIALOG::OnClose() {
    GameConfig().arenaListSetting = startOnArenas.checked != 0 ? 1 : 0;
    ZAK2_DIALOG::OnClose();
}

int ARENA_DIALOG::NewArena() {
    newArenaOpened = 1;
    // The toolkit's stack owns the chooser from here on.
    new NEW_SEL_ARENA("");
    return 1;
}

// Runs when a screen above the tab has closed, and picks up what that screen left behind: a
// changed arena list, a keep-alive to stop after a refusal, or an accepted password.
int ARENA_DIALOG::OnUncovered() {
    if (ZAK2_DIALOG::OnUncovered() == 0)
        return 0;
    if (newArenaOpened != 0) {
        newArenaOpened = 0;
        RefreshAll();
    }
    if (stopKeepAlive != 0) {
        stopKeepAlive = 0;
        if (NET::VNET* client = Client())
            client->StopKeepAlive();
    }
    if (ScreenSession().screenExitCode == kPasswordAccepted) {
        // The code is used up here, so that a later uncovering does not start the join a second
        // time.
        ScreenSession().screenExitCode = 0;
        if (Client() == nullptr)
            return 0;
        StartJoin();
    }
    return 1;
}

// Clearing the request flags makes late answers harmless: the confirmation, rank and quick-name
// handlers each return when their flag is 0.
int ARENA_DIALOG::OnTimeOut() {
    MessageBox(GAME::GameText(kTimeOutText));
    StartOptions().quickStart = 0;
    joinSent = rankQuery = playAfterDefinition = quickName = 0;
    pingPending = 0;
    joinedArena = 0;
    waitingText.SetVisible(0);
    SetTabEnabled(1);
    return 1;
}

int ARENA_DIALOG::ARENA_LIST::OnSelChange(int row) {
    LOBBY_ARENAS* arenas = Arenas();
    ARENA_STRUCT* arena = arenas != nullptr ? arenas->FindById(RowArena(row)) : nullptr;
    if (arena == nullptr)
        return 1;
    // Both the definition and the current arena are set before ShowArenaInfo, which reads the two
    // of them.
    arenas->MakeDefinitionCurrent(*arena);
    arenas->SetCurrent(arena->id);
    owner_.ShowArenaInfo();
    NET::VNET* client = Client();
    if (client == nullptr)
        return 1;
    owner_.missionsList.Clear();
    if (arena->gameDef == nullptr)
        client->SendCodeValue(NET::GAME_MESSAGE::kGameDefinition, static_cast<std::int32_t>(arena->id));
    client->SendCode213(static_cast<std::int32_t>(arena->id));
    return 1;
}

// Online without a definition the double click is remembered in playAfterDefinition, and Play runs
// once the definition arrives. Play's 0 cannot be passed on from here, so closeAtIdle carries it
// to the idle step.
int ARENA_DIALOG::ARENA_LIST::OnElemDoubleClick(int) {
    if (CurrentGameDef() != nullptr || Client() == nullptr) {
        if (owner_.Play() == 0)
            owner_.closeAtIdle = 1;
        return 1;
    }
    owner_.playAfterDefinition = 1;
    owner_.ArmWait();
    return 1;
}

void ARENA_DIALOG::Receive(EVENT_LOBBY_NEW_GAME_DEF&) {
    bool joinStarted = false;
    ARENA_STRUCT* selected = SelectedArena();
    // The definition is used if the highlighted row and the current arena are the same; otherwise
    // a waiting quick start is ended below.
    if (arenaList.selected >= 0 && selected != nullptr &&
        arenaList.RowArena(arenaList.selected) == selected->id) {
        Arenas()->MakeDefinitionCurrent(*selected);
        ShowArenaInfo();
        if (Client() != nullptr && StartOptions().quickStart != 0) {
            JoinArena();
            joinStarted = true;
        } else if (playAfterDefinition != 0) {
            playAfterDefinition = 0;
            timeoutActive = 0;
            SetTabEnabled(1);
            if (Play() == 0)
                closeAtIdle = 1;
        }
    }
    if (!joinStarted && Client() != nullptr && StartOptions().quickStart != 0)
        EndQuickStart();
}

void ARENA_DIALOG::Receive(EVENT_LOBBY_ADD_GAMES&) {
    RefreshAll();
    // Stops the repeated list requests in BeforeDraw.
    listReceived = 1;
    NET::VNET* client = Client();
    // Quick start goes on by asking which arena to take; unlike ArmWait, this wait leaves the tab
    // enabled.
    if (client != nullptr && StartOptions().quickStart != 0) {
        quickName = 1;
        client->SendCode(NET::GAME_MESSAGE::kQuickArenaName);
        StartTimeout(kWaitMs);
    }
}

void ARENA_DIALOG::Receive(NET::EVENT_PLAYERS_CAMPS_COUNT& event) {
    int total = 0;
    // The camps' counts add up to the arena's total: 4 and 3 with the rest 0 give 7. The total
    // goes to the stored list and the visible row, the camp texts change for the highlighted arena
    // alone.
    for (int count : event.counts) total += count;
    const auto id = static_cast<std::uint32_t>(event.arenaId);
    if (LOBBY_ARENAS* arenas = Arenas())
        arenas->SetPlayerCount(id, total);
    arenaList.SetPlayerCount(id, total);
    if (arenaList.selected >= 0 && arenaList.RowArena(arenaList.selected) == id)
        SetCampTexts(event.counts);
}

void ARENA_DIALOG::Receive(NET::EVENT_ARENAS_MISSION& event) {
    missionsList.Clear();
    for (const std::string& text : event.texts) AddMissionLine(text.c_str());
}

void ARENA_DIALOG::Receive(EVENT_LOBBY_ADD_ONE_GAME_ARENA_DIALOG& event) {
    arenaList.AddArenaRow(event.id, 1);
}

void ARENA_DIALOG::Receive(EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG& event) {
    arenaList.RemoveArenaRow(event.id, event.lobbyType);
    ShowArenaInfo();
}

void ARENA_DIALOG::Receive(NET::EVENT_DLG_PLAYER&) {
    // A confirmation that comes after a refusal or time-out finds joinSent at 0 and does not close
    // the tab.
    if (joinSent == 0)
        return;
    entered = 1;
    joinSent = 0;
    LOBBY_DIALOGS_INIT_PARS* lobby = LobbyInitPars();
    if (lobby != nullptr)
        lobby->squadrons.RememberOwnSquadronId();
    if (Client() == nullptr)
        return;
    // If the selection was lost during the wait, the joined arena is made current again by its id,
    // so that the definition and SetArenaEnabled refer to the arena entered.
    if (SelectedArena() == nullptr && Arenas() != nullptr) {
        if (ARENA_STRUCT* arena = Arenas()->FindById(joinedArena)) {
            Arenas()->MakeDefinitionCurrent(*arena);
            Arenas()->SetCurrent(arena->id);
            ShowArenaInfo();
            const int row = arenaList.FindElemByData(static_cast<std::intptr_t>(arena->id));
            if (row >= 0)
                arenaList.Select(row, 0);
        }
    }
    SetArenaEnabled();
}

// Ends the join and any quick start, then waits for a new player index, which reloads the lobby
// lists. The keep-alive is stopped when the message box closes and uncovers the tab.
void ARENA_DIALOG::Receive(NET::EVENT_CANT_JOIN_ARENA& event) {
    // The code is the answer's second value, the seconds its negated index.
    const std::int32_t code = event.value;
    joinSent = 0;
    pingPending = 0;
    SetTabEnabled(1);
    waitingText.SetVisible(0);
    timeoutActive = 0;
    joinedArena = 0;
    StartOptions().quickStart = 0;
    waitPlayerIndex = 1;
    stopKeepAlive = 1;
    MessageBox(JoinRefusalText(code, event.reason).c_str());
    // For -7 the keep-alive goes on, and the tab is locked again until the player index arrives or
    // the wait runs out.
    if (code == -7) {
        stopKeepAlive = 0;
        ArmWait();
    }
}

void ARENA_DIALOG::Receive(NET::EVENT_LOBBY_PILOT_RANK& event) {
    if (rankQuery == 0)
        return;
    rankQuery = 0;
    timeoutActive = 0;
    SetTabEnabled(1);
    const ARENA_STRUCT* selected = SelectedArena();
    const GAME_DEF* definition = selected != nullptr ? selected->gameDef : nullptr;
    // An answer for another definition is dropped, as the selection may have changed since the
    // question.
    if (definition == nullptr || definition->lobbyIndex != event.values[0] ||
        definition->index != event.values[1])
        return;
    // The limits are inclusive: with 3 to 6, rank 2 names the minimum, 7 names the maximum, and 3
    // or 6 joins. A rank of -1 has its own message.
    const std::int32_t rank = event.values[2];
    if (rank == -1)
        MessageBox(GAME::GameText(1686));
    else if (rank < definition->minRank)
        MessageBox(GAME::FillGameText(1687, {GAME::GetRankName(definition->minRank, 1)}).c_str());
    else if (rank > definition->maxRank)
        MessageBox(GAME::FillGameText(1688, {GAME::GetRankName(definition->maxRank, 1)}).c_str());
    else
        JoinArena();
}

void ARENA_DIALOG::Receive(NET::EVENT_TAKE_PLAYER_INDEX&) {
    if (waitPlayerIndex == 0)
        return;
    waitPlayerIndex = 0;
    timeoutActive = 0;
    SetTabEnabled(1);
    NET::VNET* client = Client();
    if (client == nullptr)
        return;
    // The stored arenas and players are emptied before RefreshAll, so the visible list is emptied
    // too and then filled from the server's new answers.
    if (LOBBY_DIALOGS_INIT_PARS* lobby = LobbyInitPars()) {
        lobby->arenas.Clear();
        lobby->messages.ResetPlayers();
    }
    RefreshAll();
    client->SendCode(NET::GAME_MESSAGE::kArenaList);
    client->SendCode(NET::GAME_MESSAGE::kLobbyPlayers);
    client->SendCode(NET::GAME_MESSAGE::kLobbyReset);
}

void ARENA_DIALOG::Receive(EVENT_LOBBY_CHANGE_DISABLE_GAME&) {
    ShowArenaInfo();
}

// Finds the named arena's row; ids 0 and 0xFFFFFFFF count as not found. A selectable row is
// selected with quickStart still set, so EVENT_LOBBY_NEW_GAME_DEF makes the join; in the other
// cases quick start ends and the player chooses by hand.
void ARENA_DIALOG::Receive(NET::EVENT_QUICK_ARENA_NAME& event) {
    if (quickName == 0)
        return;
    quickName = 0;
    timeoutActive = 0;
    LOBBY_ARENAS* arenas = Arenas();
    const std::uint32_t id = arenas != nullptr ? QuickStartArena(*arenas, event.name.c_str()) : 0;
    const int row =
        id != 0 && id != 0xFFFFFFFFu ? arenaList.FindElemByData(static_cast<std::intptr_t>(id)) : -1;
    if (row >= 0 && arenaList.IsElemSelectable(row) != 0) {
        arenaList.Select(row, 1);
        return;
    }
    EndQuickStart();
}

}  // namespace UI
