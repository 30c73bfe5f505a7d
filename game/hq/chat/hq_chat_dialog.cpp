/*
 * Runs the headquarters chat page, where the player's reception settings are shown and changed.
 * The constructor loads the layout, fills the lists through the shared chat page object and then
 * shows the stored values. From then on the filter boxes, the transmit combo and a settled slider
 * all end in ApplyChatSettings, which compares the controls with the stored flags, range and
 * channel and acts only on a difference. The event boxes take a separate path and write their
 * switch directly.
 */
#include "hq/chat/hq_chat_dialog.h"

#include <algorithm>
#include <cstdio>

#include "defs/game_def.h"
#include "dialogs/controls/combo_box.h"
#include "files/game_texts.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/plane_rules.h"
#include "net/client/batches.h"
#include "net/client/game_client.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

constexpr double kFeetPerMetre = 3.28084;

int FullChatRange() {
    const GAME_DEF* definition = CurrentGameDef();
    return static_cast<int>(definition != nullptr ? definition->rangeChat : 50000.0f);
}

}  // namespace

HQ_CHAT_DIALOG::HQ_CHAT_DIALOG(int entering) : ART_HQ_DIALOG(entering) {
    name = "HQ_CHAT_DIALOG";
    LoadFromFile("Hq_CHAT.txt");
    chat.SetTransmitBox(&transmitCombo);
    rangeText.borderColour = 0xFF000000u;
    rangeText.thickness = 0;
    if (PrivilegeLevel() != 0)
        AddAdminChannels();
    ShowOwnTab(chatButton);
    chat.FillMessages();
    chat.FillPlayers();
    chat.UpdateGagButton();
    SetUpRange();
    ShowSettings();
    chat.FocusInput();
}

// The two extra entries go behind those of the layout, so their indices continue from the list's
// count. The growth by 2 rows matches the size of kAdminChannelTexts and must change with it.
void HQ_CHAT_DIALOG::AddAdminChannels() {
    LIST_BOX_FOR_COMBO_BOX* list = transmitCombo.list;
    if (list == nullptr)
        return;
    for (const int text : kAdminChannelTexts)
        transmitCombo.AddElem(list->Count(), GAME::GameText(text), list->backColour, list->selectedBackColour,
                              list->textColour, list->selectedTextColour, 0);
    transmitCombo.SetListRows(list->maximumRows + 2);
    transmitCombo.SetOpenUpwards(1);
}

// The range from the least of 10000 and the game's chat distance up to it;
// the position shown without applying anything.
void HQ_CHAT_DIALOG::SetUpRange() {
    transmitCombo.Select(ChatChannel(), 0);
    const int full = FullChatRange();
    // With a chat distance of 50000 the slider runs from 10000 to 50000; with 6000 both ends are
    // 6000, so the minimum never exceeds the maximum.
    distanceSlider.SetRange(std::min(full, kLeastChatRange), full, 0);
    distanceSlider.SetPosition(static_cast<int>(ChatRange()), 1, 0);
}

void HQ_CHAT_DIALOG::ShowSettings() {
    const int flags = ChatFilterFlags();
    allCheck.SetChecked((flags & 1) != 0 ? 1 : 0, 0);
    teamCheck.SetChecked((flags & 2) != 0 ? 1 : 0, 0);
    squadronCheck.SetChecked((flags & 4) != 0 ? 1 : 0, 0);
    playerEventsCheck.SetChecked(ChatEventSwitch(CHAT_EVENTS::Player), 0);
    hitEventsCheck.SetChecked(ChatEventSwitch(CHAT_EVENTS::Hit), 0);
    aiEventsCheck.SetChecked(ChatEventSwitch(CHAT_EVENTS::Ai), 0);
    // The range box has no stored state: it starts checked whatever the distance is.
    rangeCheck.SetChecked(1, 0);
    squadronPrefixCheck.SetChecked(SquadronPrefixShown(), 0);
}

void HQ_CHAT_DIALOG::ApplyChatSettings() {
    // Each box must hold 0 or 1 for the sum to work as bits: ALL and SQUADRON checked give 1 + 4 =
    // 5, which ShowSettings splits again with the same masks.
    const int flags = allCheck.checked * 1 + teamCheck.checked * 2 + squadronCheck.checked * 4;
    const int channel = transmitCombo.list != nullptr ? transmitCombo.list->selected : -1;
    const float range = static_cast<float>(distanceSlider.position);
    if (flags == ChatFilterFlags() && range == ChatRange() && channel == ChatChannel())
        return;
    SetChatChannel(channel);
    ChatRange() = range;
    StoreChatFilterFlags(flags);
    ChatFilterFlags() = flags;
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().SendCode32(PlayerCamp(), range, flags);
}

void HQ_CHAT_DIALOG::UpdateRangeText() {
    // A negative position becomes 0 before the unsigned conversion, which would otherwise wrap it
    // to a huge distance. In feet the fraction is cut: 10000 metres show as 32808.
    unsigned value = static_cast<unsigned>(std::max(distanceSlider.position, 0));
    if (GameConfig().metric == 0)
        value = static_cast<unsigned>(value * kFeetPerMetre);
    char text[64];
    std::snprintf(text, sizeof text, "%u %s", value, DistanceUnitText());
    rangeText.SetText(text);
}

// Unchecking moves the slider to its maximum before disabling it. Checking again only enables it;
// the earlier distance is not restored.
void HQ_CHAT_DIALOG::OnRangeChecked(int checked) {
    if (checked == 0 && distanceSlider.position != distanceSlider.maximum)
        distanceSlider.SetPosition(distanceSlider.maximum, 1, 1);
    distanceSlider.Enable(checked != 0 ? 1 : 0);
}

int HQ_CHAT_DIALOG::EVENTS_CHECK_BOX::OnCheckChanged(int checked) {
    SetChatEventSwitch(which_, checked);
    return 1;
}

// The argument is ignored because ApplyChatSettings reads all three boxes, so the box must already
// hold its new state here.
int HQ_CHAT_DIALOG::FILTER_CHECK_BOX::OnCheckChanged(int) {
    owner_.ApplyChatSettings();
    return 1;
}

int HQ_CHAT_DIALOG::RANGE_CHECK_BOX::OnCheckChanged(int checked) {
    owner_.OnRangeChecked(checked);
    return 1;
}

int HQ_CHAT_DIALOG::TRANSMIT_COMBO_BOX::OnSelChange(int) {
    owner_.ApplyChatSettings();
    return 1;
}

int HQ_CHAT_DIALOG::DISTANCE_SLIDER::OnPositionChanged() {
    owner_.UpdateRangeText();
    return 1;
}

int HQ_CHAT_DIALOG::DISTANCE_SLIDER::OnPositionSettled() {
    owner_.ApplyChatSettings();
    return 1;
}

}  // namespace UI
