/*
 * Runs the frames that the flight and film menu pages share: tabs, OK and the closing keys. A key
 * goes to the base dialog first and then to the chord; a key that closes the menu calls ApplyPage
 * and returns 0. A tab stores its index in a variable that outlives the page, and the next page is
 * opened from it. Derived pages override ApplyPage to save their settings and mark their own tab
 * with ShowOwnTab. The flight frame also answers the gag and ban events.
 */
#include "inflight/menu/flight_dialog.h"

#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "film/player/film_key_table.h"
#include "mission/core/in_flight_menus.h"
#include "net/client/game_client.h"
#include "ui/screen_session.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {
namespace {

// The command number under which both the flight and the film layout are searched for the chord.
constexpr int kMenuCommand = 300;

// The open-menu chord of the flight table, from the live layout when the
// table's entries carry none (detached).
std::uint32_t FlightMenuChord() {
    const std::uint32_t linked =
        GAME::FindKeyOfCommand(GAME::FlightKeyDefs(), &GAME::FLIGHT_KEYS::OpenFlightMenuCommand);
    if (linked != 0)
        return linked;
    const GAME::KEYBOARD_LAYOUT::KEY_RECORD* layout =
        GAME::KEYBOARD_LAYOUT::ActiveLayout(GAME::KEYBOARD_LAYOUT::kFlightContext);
    // The default layout stands in only when no layout is active, not when the active one lacks
    // the command.
    return GAME::FindChordOfCommand(layout != nullptr ? layout : GAME::FlightDefaultLayout(), kMenuCommand);
}

std::uint32_t FilmMenuChord() {
    const GAME::KEYBOARD_LAYOUT::KEY_RECORD* layout =
        GAME::KEYBOARD_LAYOUT::ActiveLayout(GAME::KEYBOARD_LAYOUT::kFilmContext);
    return GAME::FindChordOfCommand(layout != nullptr ? layout : FILM::FilmDefaultLayout(), kMenuCommand);
}

// Disabling the tab keeps a click from opening the shown page again. Null is accepted because
// TabButton returns it for an index out of range.
void PressOwnTab(BUTTON_TEXTURED* button) {
    if (button == nullptr)
        return;
    button->SetPressed(1, 0, 0);
    button->Enable(0);
}

}  // namespace

// Returned by reference, so the tab buttons assign through it; the static outlives every page.
std::int32_t& FlightMenuTab() {
    static std::int32_t tab = -1;
    return tab;
}

std::int32_t& FilmMenuTab() {
    static std::int32_t tab = -1;
    return tab;
}

bool& RestoredPlaneFlag() {
    return MISSION_LOOP::RestoredPlaneFlag();
}

CORE::STRING FlightGagText(std::int32_t seconds) {
    if (seconds <= 0)
        return GAME::GameText(1655);
    // 125 seconds give text 1652 with 2 and 5, 120 give it with 2 and 0, and 45 give text 1653
    // with 45.
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    return minutes != 0 ? GAME::FillGameText(1652, {minutes, rest}) : GAME::FillGameText(1653, {rest});
}

FLIGHT_DIALOG::FLIGHT_DIALOG() : TIMEOUT_DIALOG("FLIGHT_DIALOG") {
    ScreenSession().screenExitCode = 0;
    LoadFromFile("Flight_dlg.txt");
    // Chat needs a network client and is also off while the restored-plane flag is set. This
    // follows LoadFromFile, so the file's values do not undo it.
    if (NET::VNET::Instance() == nullptr || RestoredPlaneFlag())
        chatButton.Enable(0);
    // Looked up for each new page, so a changed layout counts from the next page opened.
    chord.Load(FlightMenuChord());
}

FLIGHT_DIALOG::~FLIGHT_DIALOG() = default;

FLIGHT_DIALOG::FLIGHT_TAB_BUTTON* FLIGHT_DIALOG::TabButton(int index) {
    // The order must match the indices given to the buttons in the class, since those are what
    // FlightMenuTab stores.
    FLIGHT_TAB_BUTTON* tabs[kTabs] = {&chatButton, &missionsButton,   &avButton,  &visAidsButton,
                                      &tagsButton, &flightDataButton, &infoButton};
    return index >= 0 && index < kTabs ? tabs[index] : nullptr;
}

void FLIGHT_DIALOG::ShowOwnTab(int index) {
    PressOwnTab(TabButton(index));
}

int FLIGHT_DIALOG::OnKeyDownPost(int code, int isKey) {
    if (TIMEOUT_DIALOG::OnKeyDownPost(code, isKey) == 0)
        return 0;
    if (isKey == 0)
        return 1;
    // The chord hears of the press even when another dialog, such as the gag notice, lies on top;
    // the second argument tells it so.
    if (chord.Press(code, TopDialog() == this)) {
        ApplyPage();
        return 0;
    }
    // The joystick's buttons close the flight menu as well.
    if (code >= kFirstJoystickKey && code <= kLastJoystickKey) {
        ApplyPage();
        return 0;
    }
    return 1;
}

int FLIGHT_DIALOG::OnKeyUpPost(int code, int isKey) {
    // Releases are passed on whichever dialog is on top, as presses are, so the chord does not
    // keep a key that is no longer held.
    if (isKey != 0)
        chord.Release(code);
    return 1;
}

void FLIGHT_DIALOG::OnGag(const NET::EVENT_GAG_PLAYER& event) {
    const CORE::STRING text = FlightGagText(event.value);
    // The box's background is the lobby box's "GUI_\Vn_Podl.JPG"; the stack owns it.
    new LOBBY_VARIABLE_DIALOG(text.c_str(), GAME::GameText(1500), "");
    // The client is looked up again and may be null; the notice is shown either way.
    if (NET::VNET* client = NET::VNET::Instance())
        client->Arena().gag = 0;
}

void FLIGHT_DIALOG::Receive(NET::EVENT_BANNED_PLAYER&) {
    // This page is among those closed, so code added after the call must not count on it.
    CloseAllDialogs();
}

int FLIGHT_DIALOG::FLIGHT_TAB_BUTTON::OnClick() {
    // The order matters: the settings are applied while this page is still there, and the index is
    // stored before OpenCurrentPage reads it. The 0 passed on leaves the missions list uncreated,
    // and the 0 returned closes this page.
    owner_.ApplyPage();
    FlightMenuTab() = index;
    OpenCurrentPage(0);
    return 0;
}

int FLIGHT_DIALOG::OK_BUTTON::OnClick() {
    // CANCEL returns the same 0 without this call, which is all that sets the two buttons apart.
    owner_.ApplyPage();
    return 0;
}

FLIGHT_FILM_DIALOG::FLIGHT_FILM_DIALOG() : TIMEOUT_DIALOG("FLIGHT_FILM_DIALOG") {
    ScreenSession().screenExitCode = 0;
    // IsOpen searches for this identifier, so it finds a film page whatever its derived class.
    id = kFilmMenuId;
    LoadFromFile("Flight_Film_dlg.txt");
    chord.Load(FilmMenuChord());
}

FLIGHT_FILM_DIALOG::~FLIGHT_FILM_DIALOG() = default;

bool FLIGHT_FILM_DIALOG::IsOpen() {
    return FindDialogById(kFilmMenuId) != nullptr;
}

FLIGHT_FILM_DIALOG::FLIGHT_FILM_TAB_BUTTON* FLIGHT_FILM_DIALOG::TabButton(int index) {
    // The indices differ from the flight menu's: info is 3 here and 6 there, so the two stored
    // tabs cannot be exchanged.
    FLIGHT_FILM_TAB_BUTTON* tabs[kTabs] = {&commentButton, &avButton, &flightDataButton, &infoButton};
    return index >= 0 && index < kTabs ? tabs[index] : nullptr;
}

void FLIGHT_FILM_DIALOG::ShowOwnTab(int index) {
    PressOwnTab(TabButton(index));
}

int FLIGHT_FILM_DIALOG::OnKeyDownPost(int code, int isKey) {
    if (TIMEOUT_DIALOG::OnKeyDownPost(code, isKey) == 0)
        return 0;
    // Only the chord is tested here; joystick buttons do not close the film menu.
    if (isKey != 0 && chord.Press(code, TopDialog() == this)) {
        ApplyPage();
        return 0;
    }
    return 1;
}

int FLIGHT_FILM_DIALOG::OnKeyUpPost(int code, int isKey) {
    if (isKey != 0)
        chord.Release(code);
    return 1;
}

int FLIGHT_FILM_DIALOG::FLIGHT_FILM_TAB_BUTTON::OnClick() {
    // Apply, store, open, in the same order as the flight tabs and for the same reasons.
    owner_.ApplyPage();
    FilmMenuTab() = index;
    OpenCurrentPage();
    return 0;
}

int FLIGHT_FILM_DIALOG::OK_BUTTON::OnClick() {
    owner_.ApplyPage();
    return 0;
}

}  // namespace UI
