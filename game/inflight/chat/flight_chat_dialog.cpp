/*
 * Shows the arena's chat and players on the in-flight menu's chat page and turns the user's input
 * into messages, gags and settings. Each control holds a reference to the dialog and hands its
 * event to a dialog method. Incoming lines and player events go the other way, appending to or
 * updating the two lists in place. Stored switches are reached through ChatSetting, while
 * channels, range and transmit row all pass through ApplyChatFilter, which compares them with the
 * stored values before it sends. The constructor loads the layout first, then fills the lists,
 * then sets the controls from the stored state.
 */
#include "inflight/chat/flight_chat_dialog.h"

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hq/frames/hq_globals.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "inflight/chat/gag_list.h"
#include "inflight/pages/page_settings.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/records/game_log.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_client.h"
#include "prefs/game_config.h"
#include "ui/chat/chat_player_list.h"
#include "ui/chat/chat_rows.h"

namespace UI {
namespace {

// Camps 0 to 4. FillPlayers' fallback mask 0x1F has one bit for each, so the two change together.
constexpr int kCamps = 5;
constexpr int kDefaultChatDistance = 50000;
constexpr int kSliderMinimum = 10000;
constexpr std::uint32_t kHeardText = 1531;
constexpr std::uint32_t kGaggedText = 1532;
constexpr int kFirstAdminRowText = 1677;
constexpr int kSecondAdminRowText = 1678;
constexpr int kLocationText = 3;

// Returned by reference so SetAdminCommands can assign it. While it is null, SendLine treats "##"
// lines as ordinary chat.
MISSION_LOOP::ADMIN_COMMANDS*& AdminCommands() {
    static MISSION_LOOP::ADMIN_COMMANDS* commands = nullptr;
    return commands;
}

bool Privileged() {
    const NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && client->Lobby().privileged;
}

// Upper end of the range slider, in the unit ShowRange converts from; a fraction in the definition
// is cut off.
int ChatDistance() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? static_cast<int>(definition->rangeChat) : kDefaultChatDistance;
}

int CampColour(int camp) {
    return camp >= 0 && camp < 6 ? ActiveSideColours()[camp] : 15;
}

// The looked-up name stays null for the negative groups (-1 and -2) and without a definition or
// camp table; ChatGroupName gets the number as well and makes the final text.
const char* CampName(int camp) {
    const GAME_DEF* definition = CurrentGameDef();
    const char* name = camp >= 0 && definition != nullptr && definition->camps != nullptr
                           ? definition->camps->CampName(camp)
                           : nullptr;
    return ChatGroupName(camp, name);
}

int CampPlayers(int camp) {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr ? ChatGroupPlayers(client->Arena().players, camp) : 0;
}

// A live chat entry takes precedence over the stored channel. SetTransmitChannel writes both, so
// the choice survives when the entry goes away.
int TransmitChannel() {
    const MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current();
    return entry != nullptr ? entry->ChatChannel() : ChatSetting(&FLIGHT_CHAT_SETTINGS::transmitChannel);
}

void SetTransmitChannel(int channel) {
    ChatSetting(&FLIGHT_CHAT_SETTINGS::transmitChannel) = channel;
    if (MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current())
        entry->SetChatChannel(channel);
}

}  // namespace

// Callers read and assign through the returned reference. It points into whichever store is
// current at the call, so fetch it anew rather than keep it across a change of pilot.
std::int32_t& ChatSetting(std::int32_t FLIGHT_CHAT_SETTINGS::*setting) {
    PILOT_FILE* record = CurrentPilotRecord();
    if (record == nullptr)
        return FlightChatSettings().*setting;
    if (setting == &FLIGHT_CHAT_SETTINGS::messageLineMode)
        return record->messageLineMode;
    if (setting == &FLIGHT_CHAT_SETTINGS::squadronTags)
        return record->squadronTagShown;
    if (setting == &FLIGHT_CHAT_SETTINGS::hidePlayerEvents)
        return record->hidePlayerEvents;
    if (setting == &FLIGHT_CHAT_SETTINGS::hideHitEvents)
        return record->hideHitEvents;
    if (setting == &FLIGHT_CHAT_SETTINGS::hideUnitEvents)
        return record->hideUnitEvents;
    // Reached for transmitChannel, the one member not tested above. A new member without its own
    // test would land here and share the channel's word.
    return record->chatChannel;
}

FLIGHT_CHAT_SETTINGS& FlightChatSettings() {
    static FLIGHT_CHAT_SETTINGS settings;
    return settings;
}

// The pointer is kept but not owned: the table must outlive its use here, or null must be set
// first.
void FLIGHT_CHAT_DIALOG::SetAdminCommands(MISSION_LOOP::ADMIN_COMMANDS* commands) {
    AdminCommands() = commands;
}

FLIGHT_CHAT_DIALOG::MESSAGES_LIST_BOX::MESSAGES_LIST_BOX() : FLIGHT_LIST_BOX_FORMATTED("MESSAGES_LIST_BOX") {
    paragraphIndent = 3;
    nonParagraphIndent = 0;
    ignoreEmptyParagraph = 1;
    useElementColours = 1;
}

// Column 0 is the 16 units left free for the gag mark; names go in column 1, starting at 16. The
// owner is still being constructed at this point, so its reference is only stored.
FLIGHT_CHAT_DIALOG::PLAYERS_LIST_BOX::PLAYERS_LIST_BOX(FLIGHT_CHAT_DIALOG& owner)
    : FLIGHT_LIST_BOX_FORMATTED("PLAYERS_LIST_BOX"),
      gagMark("GUI_\\Ear.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255),
      owner_(owner) {
    const int starts[2] = {0, 16};
    SetColumns(2, starts);
    useElementColours = 1;
    useElementAlignment = 1;
}

void FLIGHT_CHAT_DIALOG::PLAYERS_LIST_BOX::Process(int flag) {
    // The base list goes first, so the marks are drawn after its rows.
    FLIGHT_LIST_BOX_FORMATTED::Process(flag);
    NET::VNET* client = NET::VNET::Instance();
    if (flag != 0 || client == nullptr || !visible)
        return;
    // row counts from the top of the visible part, topIndex + row from the start of the list. With
    // topIndex 10 and 12 elements, only rows 0 and 1 are visited.
    for (int row = 0; row < visibleRows && topIndex + row < Count(); ++row) {
        const NET::REMOTE_PLAYER* player =
            client->Arena().players.Find(static_cast<std::int32_t>(elements[topIndex + row].userValue));
        // A shown value of 0 means gagged. A row whose value finds no player gets no mark.
        if (player != nullptr && player->shown == 0)
            DrawCellTexture(gagMark, row, 0, 0);
    }
}

int FLIGHT_CHAT_DIALOG::PLAYERS_LIST_BOX::OnSelChange(int) {
    owner_.RefreshGagButton();
    return 1;
}

// The edit box takes the key first, and a key it refuses goes no further. Enter sends only when it
// comes with isKey 0.
int FLIGHT_CHAT_DIALOG::EDIT_INPUT::OnKeyDown(int code, int isKey) {
    if (EDIT_BOX::OnKeyDown(code, isKey) == 0)
        return 0;
    if (isKey == 0 && code == '\r')
        owner_.SendLine();
    return 1;
}

int FLIGHT_CHAT_DIALOG::ACTION_BUTTON::OnClick() {
    (owner_.*action_)();
    return 1;
}

// The transmit box ignores the index here, because ApplyChatFilter reads the selected row from the
// list itself.
int FLIGHT_CHAT_DIALOG::CHAT_COMBO_BOX::OnSelChange(int index) {
    if (transmit_)
        owner_.ApplyChatFilter();
    else
        owner_.ChooseLocation(index);
    return 1;
}

int FLIGHT_CHAT_DIALOG::CHAT_CHECK_BOX::OnCheckChanged(int state) {
    owner_.OnCheck(*this, state);
    return 1;
}

FLIGHT_CHAT_DIALOG::DISTANCE_SLIDER::DISTANCE_SLIDER(FLIGHT_CHAT_DIALOG& owner)
    : SLIDER_HORIZONTAL("DISTANCE_SLIDER"), owner_(owner) {
    if (crawler != nullptr)
        crawler->thickness = 2;
}

void FLIGHT_CHAT_DIALOG::DISTANCE_SLIDER::Enable(int flag) {
    SLIDER_HORIZONTAL::Enable(flag);
    // Only the top byte changes: 0xFF112233 becomes 0x20112233 when disabled and gets 0xFF back
    // when enabled.
    colour = (colour & 0x00FFFFFFu) | (flag != 0 ? 0xFF000000u : 0x20000000u);
    thickness = flag != 0 ? 1 : 0;
    if (crawler != nullptr)
        crawler->thickness = flag != 0 ? 2 : 0;
}

// Moving only rewrites the shown distance; the filter, which may send a message, waits for
// OnPositionSettled.
int FLIGHT_CHAT_DIALOG::DISTANCE_SLIDER::OnPositionChanged() {
    owner_.ShowRange();
    return 1;
}

int FLIGHT_CHAT_DIALOG::DISTANCE_SLIDER::OnPositionSettled() {
    owner_.ApplyChatFilter();
    return 1;
}

FLIGHT_CHAT_DIALOG::FLIGHT_CHAT_DIALOG() {
    name = "FLIGHT_CHAT_DIALOG";
    LoadFromFile("FLIGHT_CHAT.txt");
    // The two administrator rows must be in before the Select below, so that a stored channel
    // naming one of them finds its row.
    if (Privileged()) {
        for (const int text : {kFirstAdminRowText, kSecondAdminRowText})
            if (transmitCombo.list != nullptr)
                transmitCombo.AddElem(transmitCombo.list->Count(), GAME::GameText(text),
                                      transmitCombo.list->backColour, transmitCombo.list->selectedBackColour,
                                      transmitCombo.list->textColour, transmitCombo.list->selectedTextColour,
                                      0);
        if (transmitCombo.list != nullptr)
            transmitCombo.SetListRows(transmitCombo.list->visibleRows + 2);
        transmitCombo.SetOpenUpwards(1);
    }
    ShowOwnTab(kChatTab);
    FillMessages();
    FillPlayers();
    RefreshGagButton();
    transmitCombo.Select(TransmitChannel(), 0);
    const int distance = ChatDistance();
    // The minimum is lowered to a short chat distance so it can't exceed the maximum: 50000 gives
    // 10000 to 50000, while 6000 gives 6000 to 6000.
    distanceSlider.SetRange(std::min(distance, kSliderMinimum), distance, 0);
    distanceSlider.SetPosition(static_cast<int>(ChatRange()), 1, 0);
    // Bit 0 is all, bit 1 team, bit 2 squadron: flags 5 check all and squadron and leave team
    // clear. ApplyChatFilter packs them the same way.
    const int flags = ChatFilterFlags();
    allCheck.SetChecked(flags & 1, 0);
    teamCheck.SetChecked((flags >> 1) & 1, 0);
    squadronCheck.SetChecked((flags >> 2) & 1, 0);
    playerEventsCheck.SetChecked(ChatSetting(&FLIGHT_CHAT_SETTINGS::hidePlayerEvents), 0);
    hitEventsCheck.SetChecked(ChatSetting(&FLIGHT_CHAT_SETTINGS::hideHitEvents), 0);
    aiEventsCheck.SetChecked(ChatSetting(&FLIGHT_CHAT_SETTINGS::hideUnitEvents), 0);
    rangeCheck.SetChecked(1, 0);
    locationCombo.Select(ChatSetting(&FLIGHT_CHAT_SETTINGS::messageLineMode), 1);
    squadronPrefixCheck.SetChecked(ChatSetting(&FLIGHT_CHAT_SETTINGS::squadronTags), 0);
    SetFocus(&editInput);
}

FLIGHT_CHAT_DIALOG::~FLIGHT_CHAT_DIALOG() = default;

int FLIGHT_CHAT_DIALOG::LineColour(int camp) {
    return camp >= 0 ? CampColour(camp) : 15;
}

// With tags on, secondText "TAG", name "ann", channel -1 and text "hi" give "TAG ann: hi"; another
// channel puts its letter in brackets before the colon. An empty name drops the colon.
std::string FLIGHT_CHAT_DIALOG::LineText(const chat_messages_accumulator::ENTRY& line) {
    std::string text;
    if (ChatSetting(&FLIGHT_CHAT_SETTINGS::squadronTags) != 0 && !line.secondText.empty())
        text += line.secondText + " ";
    text += line.name;
    if (line.channel != -1)
        text += " (" + AppendChatChannelLetter(line.channel) + ")";
    if (!line.name.empty())
        text += ": ";
    return text + line.text;
}

// The tags are part of each row's text, so switching them needs this full rebuild from the store.
void FLIGHT_CHAT_DIALOG::FillMessages() {
    messagesList.Clear();
    const chat_messages_accumulator& store = ChatMessages();
    for (int k = 0; k < store.Count(); ++k) {
        const chat_messages_accumulator::ENTRY& line = store.Line(k);
        const int colour = LineColour(line.camp);
        messagesList.AddWrappedText(LineText(line).c_str(), messagesList.backColour, messagesList.backColour,
                                    colour, colour, 0, -1);
    }
    messagesList.SetTopIndex(messagesList.Count(), 1);
}

// Appends the store's last entry without checking whether it is already listed, so it must run
// once for each line received.
void FLIGHT_CHAT_DIALOG::AddNewestLine() {
    const chat_messages_accumulator& store = ChatMessages();
    if (store.Count() == 0)
        return;
    // Asked before the new rows go in, as afterwards the last row would be a new one. A reader who
    // has scrolled up keeps the view from jumping to the end; an empty list counts as being at the
    // end.
    const bool lastShown = messagesList.Count() == 0 || messagesList.IsElemOnScreen(messagesList.Count() - 1);
    const chat_messages_accumulator::ENTRY& line = store.Line(store.Count() - 1);
    const int colour = LineColour(line.camp);
    // One line can wrap into several rows, so the cut below is a loop: 62 rows plus 3 make 65, and
    // the two oldest go.
    messagesList.AddWrappedText(LineText(line).c_str(), messagesList.backColour, messagesList.backColour,
                                colour, colour, 0, -1);
    while (messagesList.Count() > kMaxRows) messagesList.RemoveElem(0);
    if (lastShown)
        messagesList.SetTopIndex(messagesList.Count(), 1);
}

void FLIGHT_CHAT_DIALOG::FillPlayers() {
    playersList.Clear();
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr)
        return;
    client->Arena().players.ForEach([&](const NET::REMOTE_PLAYER& player) {
        AddPlayerRow(playersList, player, LineColour(player.camp));
    });
    const GAME_DEF* definition = CurrentGameDef();
    // Bit n stands for camp n, so a mask of 0x05 gives count rows for camps 0 and 2. Without a
    // camp table all five are listed.
    const std::uint32_t mask =
        definition != nullptr && definition->camps != nullptr ? definition->camps->presentMask : 0x1Fu;
    for (int camp = 0; camp < kCamps; ++camp)
        if ((mask >> camp) & 1u)
            AddCampCountRow(playersList, camp,
                            CampNameWithPlayerCount(CampName(camp), CampPlayers(camp)).c_str(),
                            CampColour(camp));
    // The two negative groups get their rows whatever the mask says.
    for (const int camp : {-1, -2})
        AddCampCountRow(playersList, camp, CampNameWithPlayerCount(CampName(camp), CampPlayers(camp)).c_str(),
                        15);
    SortPlayers();
}

void FLIGHT_CHAT_DIALOG::SortPlayers() {
    if (NET::VNET* client = NET::VNET::Instance())
        SortPlayerRows(playersList, client->Arena().players);
}

void FLIGHT_CHAT_DIALOG::UpdateCountRows() {
    for (int camp = -2; camp < kCamps; ++camp) {
        // Looked up for each camp because sorting moves the rows; a camp left out by the mask has
        // no row and is skipped.
        const int row = FindCampCountRow(playersList, camp);
        if (row >= 0)
            playersList.SetCellText(row, CampNameWithPlayerCount(CampName(camp), CampPlayers(camp)).c_str(),
                                    1);
    }
}

void FLIGHT_CHAT_DIALOG::OnPlayer(const NET::EVENT_DLG_PLAYER& event) {
    if (event.player == nullptr)
        return;
    // 0 is a player entering, 2 a change of camp; other values remove the player.
    if (event.what == 0) {
        AddPlayerRow(playersList, *event.player, LineColour(event.player->camp));
        UpdateCountRows();
        SortPlayers();
    } else if (event.what == 2) {
        // The colour comes from the event's camp, not from the player record.
        const int colour = LineColour(event.camp);
        for (int i = 0; i < playersList.Count(); ++i)
            if (playersList.elements[i].userValue == event.player->clientId) {
                playersList.elements[i].textColour = colour;
                playersList.elements[i].selectedTextColour = colour;
            }
        UpdateCountRows();
        SortPlayers();
    } else {
        // Left (or replaced by a newer record): his rows go.
        RemovePlayerRows(playersList, event.player->clientId);
        // The removed row may have been the selected one. No sort is needed, since removing rows
        // leaves the others in order.
        RefreshGagButton();
        UpdateCountRows();
    }
}

void FLIGHT_CHAT_DIALOG::SendLine() {
    const CORE::STRING typed = editInput.GetText();
    // Copied before the box is cleared, as the line is still needed below.
    const std::string line = typed.c_str();
    if (!line.empty()) {
        editInput.SetText("");
        NET::VNET* client = NET::VNET::Instance();
        // The privilege only decides what the page offers: the server must
        // authorise every administrator action for the sending session.
        if (Privileged() && line.size() > 2 && line.compare(0, 2, "##") == 0 && AdminCommands() != nullptr &&
            AdminCommands()->Execute(line.c_str() + 2) != 0) {
            // Reached only when the command was executed; if Execute returns 0, the line goes out
            // as ordinary chat, "##" included.
            const GAME_CONFIG& config = GameConfig();
            // The line is passed as an argument to "%s", so percent signs typed by the player stay
            // plain text.
            GAME_LOG::LogChatMessage(false, config.colourSchemes[CurrentColourSet()][4], "%s", line.c_str());
            const NET::GAMER_CLIENT* own = client != nullptr ? client->OwnGamerClient() : nullptr;
            const NET::REMOTE_PLAYER* self =
                own != nullptr ? client->Arena().players.Find(own->clientId) : nullptr;
            // This path calls no SendChat, so the player's own line is shown through a local
            // event, if his record is found.
            if (self != nullptr) {
                NET::EVENT_DLG_CHAT event{self, -1, line.c_str(), nullptr};
                GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(event);
            }
        } else if (client != nullptr) {
            // The row number itself is the recipient; with nothing selected kNoRecipient is sent.
            const int row = transmitCombo.list != nullptr ? transmitCombo.list->selected : -1;
            client->SendChat(row >= 0 ? row : kNoRecipient, line.c_str());
        }
    }
    SetFocus(&editInput);
}

// Flips shown and writes the gag by player name. A row that finds no player changes nothing, but
// the focus still returns to the input line.
void FLIGHT_CHAT_DIALOG::ToggleGag() {
    const LIST_BOX_ELEM* row = playersList.GetSelectedElem();
    NET::VNET* client = NET::VNET::Instance();
    NET::REMOTE_PLAYER* player = row != nullptr && client != nullptr
                                     ? client->Arena().players.Find(static_cast<std::int32_t>(row->userValue))
                                     : nullptr;
    if (player != nullptr) {
        player->shown = player->shown != 0 ? 0 : 1;
        WriteGagList(player->name, player->shown == 0);
        RefreshGagButton();
    }
    SetFocus(&editInput);
}

// Must run after a change of selection or of shown. Without a selection the button is disabled and
// falls back to the heard text.
void FLIGHT_CHAT_DIALOG::RefreshGagButton() {
    const LIST_BOX_ELEM* row = playersList.GetSelectedElem();
    if (row == nullptr) {
        gagButton.Enable(0);
        gagButton.SetText(GAME::GameText(kHeardText));
        return;
    }
    gagButton.Enable(1);
    NET::VNET* client = NET::VNET::Instance();
    const NET::REMOTE_PLAYER* player =
        client != nullptr ? client->Arena().players.Find(static_cast<std::int32_t>(row->userValue)) : nullptr;
    gagButton.SetText(GAME::GameText(player != nullptr && player->shown == 0 ? kGaggedText : kHeardText));
}

void FLIGHT_CHAT_DIALOG::ApplyChatFilter() {
    const int flags = (allCheck.checked != 0 ? 1 : 0) | (teamCheck.checked != 0 ? 2 : 0) |
                      (squadronCheck.checked != 0 ? 4 : 0);
    const float range = static_cast<float>(distanceSlider.position);
    const int channel = transmitCombo.list != nullptr ? transmitCombo.list->selected : -1;
    // Nothing changed, nothing sent. Exact comparison of the ranges works because the stored one
    // came from the same int to float conversion.
    if (flags == ChatFilterFlags() && range == ChatRange() && channel == TransmitChannel())
        return;
    SetTransmitChannel(channel);
    ChatRange() = range;
    ChatFilterFlags() = flags;
    if (MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current())
        entry->SetPlayerFlags(flags);
    NET::VNET* client = NET::VNET::Instance();
    // The filter goes with the pilot's camp, as the arena's pages send it; a
    // program without pilot records (tests) sends nothing.
    PILOT_RECORDS* pilots = GAME::Installed<PILOT_RECORDS>();
    PILOT_CHOICE* pilot = pilots != nullptr ? pilots->CurrentPilot() : nullptr;
    if (client != nullptr && pilot != nullptr)
        client->Batches().SendCode32(pilot->side, range, flags);
}

void FLIGHT_CHAT_DIALOG::ShowRange() {
    std::int64_t distance = distanceSlider.position;
    // Converted for display only; the slider and the sent range keep their unit. 10000 becomes
    // 32808, the fraction cut off.
    if (GameConfig().metric == 0)
        distance = static_cast<std::int64_t>(static_cast<double>(distance) * 3.28084);
    char text[64];
    std::snprintf(text, sizeof text, "%u %s", static_cast<unsigned>(distance), DistanceUnitText());
    rangeText.SetText(text);
}

void FLIGHT_CHAT_DIALOG::ChooseLocation(int row) {
    ChatSetting(&FLIGHT_CHAT_SETTINGS::messageLineMode) = row;
    // The mission's message lines move (and clear when the mode changes).
    HUD::MissionScreenMessages().SetMode(row, GAME::GameText(kLocationText));
}

// The boxes share one class and are told apart by address, so a new check box needs its own branch
// here.
void FLIGHT_CHAT_DIALOG::OnCheck(CHAT_CHECK_BOX& box, int state) {
    if (&box == &allCheck || &box == &teamCheck || &box == &squadronCheck) {
        ApplyChatFilter();
    } else if (&box == &rangeCheck) {
        if (state != 0) {
            distanceSlider.Enable(1);
        } else {
            // Range switched off means the full chat distance, so the slider goes to its maximum
            // before it is disabled. Switching it on again leaves it there.
            if (distanceSlider.position != distanceSlider.maximum)
                distanceSlider.SetPosition(distanceSlider.maximum, 1, 1);
            distanceSlider.Enable(0);
        }
    } else if (&box == &squadronPrefixCheck) {
        // Stored before the refill, because LineText reads this setting for each line.
        ChatSetting(&FLIGHT_CHAT_SETTINGS::squadronTags) = state;
        FillMessages();
    } else if (&box == &playerEventsCheck) {
        ChatSetting(&FLIGHT_CHAT_SETTINGS::hidePlayerEvents) = state;
    } else if (&box == &hitEventsCheck) {
        ChatSetting(&FLIGHT_CHAT_SETTINGS::hideHitEvents) = state;
    } else if (&box == &aiEventsCheck) {
        ChatSetting(&FLIGHT_CHAT_SETTINGS::hideUnitEvents) = state;
    }
}

}  // namespace UI
