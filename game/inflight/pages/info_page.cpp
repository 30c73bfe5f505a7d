/*
 * Builds the information pages of the flight and film menus and carries out their screen switches.
 * Choosing a list row only keeps its index; the Show button turns that index into a pending
 * action, and RunPendingScreenAction performs it later. The salvo, delay, gunner and metric
 * controls are loaded in the constructor and saved together by ApplyPage. Texts and actions of a
 * screen list are parallel, so the row number selects both.
 */
#include "inflight/pages/info_page.h"

#include <algorithm>
#include <cmath>

#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "inflight/pages/info_flight.h"
#include "inflight/pages/page_settings.h"
#include "mission/records/pilot_file.h"
#include "preferences/pref_page.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

constexpr std::uint32_t kDisabledCover = 0x5F000000u;
constexpr int kComputerGunnersText = 2258;
constexpr int kCrewGunnersText = 2259;
constexpr int kInfoTabText = 2260;

// A flight screen switch: refused without a mission, under the view lock
// or for the screen already shown.
int SwitchFlight(int mode, bool enter) {
    INFO_FLIGHT& flight = InfoFlight();
    if (!flight.MissionRunning() || flight.ViewLock() || flight.ScreenMode() == mode)
        return 0;
    flight.SetScreenMode(mode, enter);
    return 1;
}

int ShowScreen3() {
    return SwitchFlight(3, false);
}
int ShowScreen4() {
    return SwitchFlight(4, false);
}
// The setting and the reload come before the switch and take effect even if it is refused. With
// screen 5 already shown, changing from two lists to three still stores 0 and asks for the reload,
// though the result is 0.
int ShowLog(std::int32_t twoLists) {
    GameConfig().showLog = twoLists;
    InfoFlight().ReloadCockpitModel();
    return SwitchFlight(5, true);
}
int ShowLogTwoLists() {
    return ShowLog(1);
}
int ShowLogThreeLists() {
    return ShowLog(0);
}
int ShowScreen6() {
    return SwitchFlight(6, false);
}
int ShowScreen7() {
    return SwitchFlight(7, false);
}
int ShowScreen8() {
    return SwitchFlight(8, false);
}
// ReturnToFlight must follow only a switch that really took place, hence the early return.
int ShowMap() {
    if (SwitchFlight(2, true) == 0)
        return 0;
    InfoFlight().ReturnToFlight();
    return 1;
}

// The film's switch is refused only for the screen already shown.
int SwitchFilm(int mode, bool enter) {
    INFO_FLIGHT& flight = InfoFlight();
    if (flight.FilmScreenMode() == mode)
        return 0;
    flight.SetFilmScreenMode(mode, enter);
    return 1;
}
int ShowFilmHelp() {
    return SwitchFilm(4, false);
}
int ShowFilmLog(std::int32_t twoLists) {
    GameConfig().showLog = twoLists;
    InfoFlight().ReloadFilmCockpitModel();
    return SwitchFilm(5, true);
}
int ShowFilmLogTwoLists() {
    return ShowFilmLog(1);
}
int ShowFilmLogThreeLists() {
    return ShowFilmLog(0);
}
int ShowFilmMap() {
    return SwitchFilm(2, true);
}

// The menu's size in dialog units (the frame's layout).
int MenuWidth(const DIALOG& menu) {
    return menu.right - menu.left + 1;
}
int MenuHeight(const DIALOG& menu) {
    return menu.bottom - menu.top + 1;
}

void PlaceSpin(SIMPLE_SPIN& spin, int x, int y, int w, double minimum, double maximum, double step) {
    Place(spin, x, y, w, 27);
    spin.minimum = minimum;
    spin.maximum = maximum;
    spin.step = step;
}

}  // namespace

// Kept for the life of the program and not in the pilot record, so it starts at 0 on each run.
std::int32_t& GunnerControlChoice() {
    static std::int32_t choice = 0;
    return choice;
}

std::int32_t& ScreenListIndex() {
    static std::int32_t index = 0;
    return index;
}

std::int32_t& FilmScreenListIndex() {
    static std::int32_t index = 0;
    return index;
}

SCREEN_ACTION& PendingScreenAction() {
    static SCREEN_ACTION action = nullptr;
    return action;
}

// The pending slot is emptied before the action runs. The action thus runs once, and anything it
// might put in the slot itself would not be wiped afterwards.
int RunPendingScreenAction() {
    const SCREEN_ACTION action = PendingScreenAction();
    PendingScreenAction() = nullptr;
    return action != nullptr ? action() : 0;
}

INFO_COMBO_BOX::INFO_COMBO_BOX(int x, int y, int w, int h) : MN_COMBO_BOX("") {
    SetRect(RECT{x, y, x + w - 1, y + h - 1});
}

void INFO_COMBO_BOX::Draw() {
    MN_COMBO_BOX::Draw();
    if (enabled == 0)
        FillRect(kDisabledCover, ScreenRect());
}

// The base handler runs in every case; focus is given up only if it agrees and CanLoseFocus does
// too.
int INFO_COMBO_BOX::OnKillFocus() {
    const int closed = COMBO_BOX::OnKillFocus();
    return closed != 0 && CanLoseFocus() != 0 ? 1 : 0;
}

// Replaces all entries; the data of each is its position in textIds. The enabled state is put back
// after each entry, so filling a disabled box leaves it disabled.
void INFO_COMBO_BOX::Fill(const std::vector<int>& textIds) {
    ClearItems(*this);
    for (std::size_t i = 0; i < textIds.size(); ++i) {
        // Added while enabled, the entries take the enabled colour.
        const int was = enabled;
        MN_COMBO_BOX::Enable(1);
        AddItem(*this, GAME::GameText(textIds[i]), static_cast<std::intptr_t>(i));
        MN_COMBO_BOX::Enable(was);
    }
    if (list != nullptr)
        list->autoFit = 0;
    FitListRows();
}

SCREEN_LIST::SCREEN_LIST(int x, int y, int w, int h, std::int32_t& kept)
    : INFO_COMBO_BOX(x, y, w, h), index(kept) {}

int SCREEN_LIST::OnSelChange(int row) {
    index = row;
    return 1;
}

// The actions are set before the rows, and both vectors must have the same length and order. A
// kept index past the end moves to the last entry: 6 in a list of five becomes 4. An empty list
// gives -1, which SHOW_BUTTON::OnClick rejects.
void SCREEN_LIST::SetEntries(const std::vector<int>& textIds,
                             const std::vector<SCREEN_ACTION>& entryActions) {
    actions = entryActions;
    Fill(textIds);
    const int count = static_cast<int>(actions.size());
    if (index >= count)
        index = count - 1;
    SelectIfValid(index);
}

// Building the button drops any action still pending, so a choice left from an earlier page cannot
// run from this one.
SHOW_BUTTON::SHOW_BUTTON(int x, int y, int w, int h, SCREEN_LIST& list) : list_(list) {
    PendingScreenAction() = nullptr;
    PlaceButton(*this, 2176, x, y, w, h);
}

// Only records the action and does not switch the screen itself. An index outside the list stores
// null, which RunPendingScreenAction answers with 0.
int SHOW_BUTTON::OnClick() {
    const int i = list_.index;
    PendingScreenAction() = i >= 0 && i < static_cast<int>(list_.actions.size())
                                ? list_.actions[static_cast<std::size_t>(i)]
                                : nullptr;
    return 0;
}

FLIGHT_INFO_DIALOG::SALVO::SALVO() {
    PlaceLabel(PromptTYPE, 2156, 100, 131, 151, 27);
    PlaceLabel(SizePromptTYPE, 2157, 100, 131, 135, 27, true);
    PlaceSpin(SizeTYPE, 253, 131, 70, 0, kMostSalvo, 1);
    PlaceLabel(IntervalPromptTYPE, 2158, 329, 131, 88, 27, true);
    PlaceSpin(IntervalTYPE, 430, 131, 70, 0, kMostInterval, 0.1);
    PlaceLabel(SecTYPE, 2159, 506, 131, 94, 27);
}

void FLIGHT_INFO_DIALOG::SALVO::LoadValues() {
    // Without a pilot record the ranges' lower ends.
    const PILOT_FILE* record = CurrentPilotRecord();
    SizeTYPE.value = record != nullptr ? std::clamp(record->salvoSize, 0, kMostSalvo) : 0;
    const double interval = record != nullptr ? record->salvoInterval : 0.0;
    IntervalTYPE.value = std::min(std::max(interval, 0.0), kMostInterval);
}

// Without a pilot record nothing is saved and the plane is left alone too. The plane is given the
// values as stored in the record, after their conversion to whole bombs and float seconds.
void FLIGHT_INFO_DIALOG::SALVO::SaveValues() {
    PILOT_FILE* record = CurrentPilotRecord();
    if (record == nullptr)
        return;
    record->salvoSize = static_cast<std::int32_t>(SizeTYPE.value);
    record->salvoInterval = static_cast<float>(IntervalTYPE.value);
    INFO_FLIGHT& flight = InfoFlight();
    if (!flight.PlaneExists())
        return;
    // Steps of 1/50 s, rounded to the nearest, ties to even.
    const double steps = std::nearbyint(static_cast<double>(record->salvoInterval) * 50.0);
    // An interval of 0.3 s becomes 15 steps, and 0.25 s gives 12.5, which rounds to 12. The clamp
    // keeps the count within 16 bits before the cast.
    flight.SetPlaneSalvo(static_cast<std::uint8_t>(record->salvoSize & 0xFF),
                         static_cast<std::uint16_t>(std::clamp(steps, 0.0, 65535.0)));
}

FLIGHT_INFO_DIALOG::FLIGHT_INFO_DIALOG() {
    name = "FLIGHT_INFO_DIALOG";
    // The salvo group is built without knowing the menu, so its last label gets its width here: a
    // menu 640 wide leaves 134 from x 506. The maximum with 0 prevents a negative width in a
    // narrow menu.
    salvo.SecTYPE.SetSize(std::max(MenuWidth(*this) - 506, 0), 27);
    PlaceLabel(PromptDelayTYPE, 2255, 100, 165, 151, 27);
    PlaceSpin(DelayTYPE, 253, 165, 50, 0, kMostDelay, 5);
    PlaceLabel(DelaySecTYPE, 2159, 314, 165, 187, 27);
    PlaceLabel(GunnerControlPromptTYPE, 2256, 100, 199, 151, 27);
    PlaceLabel(MetricSystemPromptTYPE, 2257, 100, 233, 151, 27);
    MetricSystemTYPE.MoveTo(253, 233);  // two units below its row
    PlaceLabel(PromptTYPE, 2175, 100, 301, 151, 27);
    salvo.LoadValues();
    LoadDelay();
    FillGunners();
    MetricSystemTYPE.SetChecked(GameConfig().metric != 0 ? 1 : 0, 0);
    FillScreens();
    if (FLIGHT_TAB_BUTTON* tab = TabButton(kOwnTab))
        tab->SetText(GAME::GameText(kInfoTabText));
    ShowOwnTab(kOwnTab);
}

void FLIGHT_INFO_DIALOG::LoadDelay() {
    const PILOT_FILE* record = CurrentPilotRecord();
    const double delay = record != nullptr ? record->releaseDelay : 0.0;
    // Values between the steps stay as they are.
    DelayTYPE.value = delay < 0.0 ? 0.0 : delay > kMostDelay ? kMostDelay : delay;
}

void FLIGHT_INFO_DIALOG::SaveDelay() {
    PILOT_FILE* record = CurrentPilotRecord();
    if (record == nullptr)
        return;
    record->releaseDelay = static_cast<float>(DelayTYPE.value);
    if (InfoFlight().PlaneExists())
        InfoFlight().SetPlaneDelay(record->releaseDelay);
}

// Rule 1 alone leaves the choice to the player and restores it. Rules 0 and 2 show the first and
// second row, disabled. Any other rule disables the list and selects nothing here.
void FLIGHT_INFO_DIALOG::FillGunners() {
    GunnerControlTYPE.Fill({kComputerGunnersText, kCrewGunnersText});
    INFO_FLIGHT& flight = InfoFlight();
    const int rule = flight.GunnerRule();
    GunnerControlTYPE.Enable(rule == 1 ? 1 : 0);
    if (rule == 0)
        GunnerControlTYPE.SelectIfValid(0);
    else if (rule == 1)
        GunnerControlTYPE.SelectIfValid(GunnerControlChoice() != 0 ? 1 : 0);
    else if (rule == 2)
        GunnerControlTYPE.SelectIfValid(1);
    // Must stay after the rule's Enable, since it overrides rule 1 for a plane that has no
    // gunners.
    if (flight.PlaneExists() && flight.PlaneGunners() == 0)
        GunnerControlTYPE.Enable(0);
}

// The row and the mode run opposite ways: row 0 passes owner mode 1, row 1 passes 0. The choice is
// kept in any case, but the plane is told only while bits 0 and 2 of its state flags are both
// clear.
void FLIGHT_INFO_DIALOG::SaveGunners() {
    GunnerControlChoice() = SelectedItem(GunnerControlTYPE) != 0 ? 1 : 0;
    INFO_FLIGHT& flight = InfoFlight();
    if (flight.PlaneExists() && (flight.PlaneStateFlags() & 0x5u) == 0)
        flight.SetGunOwnerMode(GunnerControlChoice() == 0 ? 1 : 0);
}

void FLIGHT_INFO_DIALOG::SaveMetric() {
    GameConfig().metric = MetricSystemTYPE.checked != 0 ? 1 : 0;
}

// Each optional text is pushed together with its action to keep the rows aligned. With a session
// but no scores screen there are seven entries and the map is row 6; with neither a session nor
// the host there are five and it is row 4.
void FLIGHT_INFO_DIALOG::FillScreens() {
    INFO_FLIGHT& flight = InfoFlight();
    std::vector<int> texts = {2177, 2178, 2179, 2180};
    std::vector<SCREEN_ACTION> actions = {&ShowScreen3, &ShowScreen4, &ShowLogTwoLists, &ShowLogThreeLists};
    const bool session = flight.SessionExists();
    if (flight.PlaneExists() && flight.PlaneOffersScores() && session) {
        texts.push_back(2181);
        actions.push_back(&ShowScreen6);
    }
    if (session || flight.AiHostWithDefinition()) {
        texts.push_back(2182);
        actions.push_back(&ShowScreen7);
    }
    if (session) {
        texts.push_back(2183);
        actions.push_back(&ShowScreen8);
    }
    texts.push_back(2184);
    actions.push_back(&ShowMap);
    ListTYPE.SetEntries(texts, actions);
}

// The screen list has no part here, because its index is kept as soon as a row is chosen.
void FLIGHT_INFO_DIALOG::ApplyPage() {
    salvo.SaveValues();
    SaveDelay();
    SaveGunners();
    SaveMetric();
}

// The button is centred by half its width: in a menu 640 wide it starts at 270 and ends at 369. It
// takes the list by reference and reads the index at the click.
FLIGHT_FILM_INFO_DIALOG::FLIGHT_FILM_INFO_DIALOG()
    : ListTYPE(100, 133, MenuWidth(*this) - 200, 27, FilmScreenListIndex()),
      ShowTYPE(MenuWidth(*this) / 2 - 50, MenuHeight(*this) / 2 + 100, 100, 81, ListTYPE) {
    name = "FLIGHT_FILM_INFO_DIALOG";
    PlaceLabel(PromptTYPE, 2175, 100, 106, MenuWidth(*this) - 100, 27);
    ListTYPE.SetEntries({2201, 2179, 2180, 2184},
                        {&ShowFilmHelp, &ShowFilmLogTwoLists, &ShowFilmLogThreeLists, &ShowFilmMap});
    ShowOwnTab(kOwnTab);
    // This page offers a list and a Show button but no setting to write back, so OK is both hidden
    // and disabled.
    okButton.SetVisible(0);
    okButton.Enable(0);
}

}  // namespace UI
