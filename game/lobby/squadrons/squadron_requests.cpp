/*
 * Gives the squadron popups their shared access to the client, the lobby's table and the tab, plus
 * the request wait, messages and password field. A null Client means offline, and the popups
 * choose their path by it. An online request goes through StartRequestWait and ends in
 * EndRequestWait when the answer comes, or in RequestTimedOut when it does not; both enable the
 * popup again.
 */
#include "lobby/squadrons/squadron_requests.h"

#include "core/text/text.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/timeout_dialog.h"
#include "files/game_texts.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "prefs/game_config.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {
namespace SQUADRONS {
namespace {

constexpr int kTimeOutText = 1521;
constexpr int kSquadronGoneText = 1545;

}  // namespace

NET::VNET* Client() {
    return NET::VNET::Instance();
}

LOBBY_SQUADRONS* Squadrons() {
    LOBBY_DIALOGS_INIT_PARS* lobby = LobbyInitPars();
    return lobby != nullptr ? &lobby->squadrons : nullptr;
}

// The result points into the lobby's own table, so callers look it up anew for each use and keep
// only the id. Null means no lobby data or no such squadron.
SQUADRON_STRUCT* FindById(std::uint32_t id) {
    LOBBY_SQUADRONS* squadrons = Squadrons();
    const int index = squadrons != nullptr ? squadrons->FindIndexById(id) : -1;
    return index < 0 ? nullptr : &squadrons->table[static_cast<std::size_t>(index)];
}

SQUADRON_STRUCT* FindByName(const std::string& name) {
    LOBBY_SQUADRONS* squadrons = Squadrons();
    const int index = squadrons != nullptr ? squadrons->FindIndexByName(name) : -1;
    return index < 0 ? nullptr : &squadrons->table[static_cast<std::size_t>(index)];
}

SQUADRONS_DIALOG* CurrentTab() {
    // The cast gives null both when no dialog has that id and when it is of another type.
    return dynamic_cast<SQUADRONS_DIALOG*>(FindDialogById(SQUADRONS_DIALOG::kDialogId));
}

int PlayerIndex() {
    NET::VNET* client = Client();
    // Offline the index is -2, so callers that treat the player as owner offline test Client
    // first.
    return client != nullptr ? client->LobbyPlayerIndex() : -2;
}

std::string PilotName() {
    if (NET::VNET* client = Client())
        return client->Arena().pilotName;
    return GameConfig().pilotName;
}

// Disabling the popup keeps a second request from being submitted while the first is unanswered.
void StartRequestWait(TIMEOUT_DIALOG& popup) {
    popup.Enable(0);
    popup.StartTimeout(kRequestWaitMs);
}

void EndRequestWait(TIMEOUT_DIALOG& popup) {
    popup.Enable(1);
    // Stops the timer, which would otherwise still report a time-out after the answer.
    popup.timeoutActive = 0;
}

void RequestTimedOut(TIMEOUT_DIALOG& popup) {
    popup.Enable(1);
    MessageBox(GAME::GameText(kTimeOutText));
}

void MessageBox(const std::string& text) {
    // The empty last text stands where the questions pass their No text.
    new LOBBY_VARIABLE_DIALOG(text.c_str(), GAME::GameText(SQUADRONS::kOkText), "");
}

// Returns 0 so that a caller can return the call itself and close its popup.
int NoticeSquadronGone() {
    MessageBox(GAME::GameText(kSquadronGoneText));
    return 0;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

const char* CellText(const LIST_BOX_ELEM& row, int column) {
    // A row with fewer columns gives an empty text instead of a read past its end.
    return column < row.texts.Count() ? row.texts[column].c_str() : "";
}

// Equal names, folding case, also give 1: later "alpha" and earlier "Alpha" give 1, later "Beta"
// and earlier "alpha" give 0.
int LaterNotAfterColumn0(const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier) {
    return CORE::StrICmp(CellText(later, 0), CellText(earlier, 0)) <= 0 ? 1 : 0;
}

int LaterNotAfterColumn1(const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier) {
    return CORE::StrICmp(CellText(later, 1), CellText(earlier, 1)) <= 0 ? 1 : 0;
}

}  // namespace SQUADRONS

SQUADRON_PASSWORD_EDIT_BOX::SQUADRON_PASSWORD_EDIT_BOX(const char* controlName) : EDIT_BOX(controlName) {
    maxLength = SQUADRONS::kPasswordLength;
}

SQUADRON_PASSWORD_EDIT_BOX::SQUADRON_PASSWORD_EDIT_BOX(int registerIt) : EDIT_BOX(registerIt) {
    maxLength = SQUADRONS::kPasswordLength;
}

int SQUADRON_PASSWORD_EDIT_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                                        DEFINE_TABLE& defines) {
    const int result = EDIT_BOX::ReadKey(key, args, reader, defines);
    // Runs after the base class has read the key, since the dialog file may set the length. Zero,
    // a negative or a greater length goes back to kPasswordLength; a shorter one is kept.
    if (maxLength <= 0 || maxLength > SQUADRONS::kPasswordLength)
        maxLength = SQUADRONS::kPasswordLength;
    return result;
}

void SQUADRON_PASSWORD_EDIT_BOX::Draw() {
    // The base class draws whatever text holds, so it is swapped for as many stars and put back
    // afterwards; four characters show as ****. The equal length keeps caret and scroll valid
    // during the drawing.
    CORE::STRING typed = text;
    text = CORE::STRING('*', typed.Length());
    EDIT_BOX::Draw();
    text = typed;
    typed.Empty();
}

void SQUADRON_PASSWORD_EDIT_BOX::Forget() {
    text = "";
    savedText = "";
    // Both positions must return to 0, as they would otherwise lie beyond the end of the emptied
    // text.
    caret = scroll = 0;
}

}  // namespace UI
