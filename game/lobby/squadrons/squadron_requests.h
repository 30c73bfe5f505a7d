#pragma once

// What the squadron screens share: the connection (null offline), the lobby
// state's squadron table, the player's name and index, the request wait of
// the popups (disabled, one 10 s time-out on the game clock, T1521 when it
// passes), the lobby message box and the name order of their lists.

#include <cstdint>
#include <string>

#include "dialogs/controls/edit_boxes.h"
#include "lobby/state/lobby_squadrons.h"

namespace NET {
class VNET;
}

namespace UI {

class LIST_BOX;
struct LIST_BOX_ELEM;
class SQUADRONS_DIALOG;
class TIMEOUT_DIALOG;

namespace SQUADRONS {

// The lists' scrollers; the buttons' captions.
constexpr int kScrollerWidth = 20;
constexpr int kOkText = 1500;
constexpr int kYesText = 1501;
constexpr int kNoText = 1502;
constexpr int kCancelText = 1503;

// The wait of every squadron request, shared by the popups.
constexpr std::uint32_t kRequestWaitMs = 10000;
// Message 209's password field holds 15 characters and a zero.
constexpr int kPasswordLength = 15;
// Message 223 is built in 2056 bytes: code, id, password, motto and their zeros.
constexpr int kMottoMessageBytes = 2056;

// The connection, null offline.
NET::VNET* Client();
// The lobby state's squadrons, null outside the lobby.
LOBBY_SQUADRONS* Squadrons();
// The record of that id, null when the table no longer holds it.
SQUADRON_STRUCT* FindById(std::uint32_t id);
SQUADRON_STRUCT* FindByName(const std::string& name);
// The open Squadrons tab (the dialog of identifier 1), or null.
SQUADRONS_DIALOG* CurrentTab();
// The server's index of this player (-2 until told); offline -2.
int PlayerIndex();
// The current pilot's name (empty without one).
std::string PilotName();

// The wait: the popup disabled and its time-out armed; ended by the answer.
void StartRequestWait(TIMEOUT_DIALOG& popup);
void EndRequestWait(TIMEOUT_DIALOG& popup);
// The time-out's box (T1521) over the popup, which answers again.
void RequestTimedOut(TIMEOUT_DIALOG& popup);

// A lobby message box with one OK button; the dialog stack owns it.
void MessageBox(const std::string& text);
// The popup's squadron left the table: a notice, and 0 for the handler
// to answer so the popup under it closes.
int NoticeSquadronGone();

// "text \"name\"": a text and a quoted name, as the popups' headers show them.
std::string Quoted(const std::string& name);

// Exchange-sort order of the squadron and member lists: the later row goes
// before when its column's text is not greater, folding case.
int LaterNotAfterColumn0(const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier);
int LaterNotAfterColumn1(const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier);
// The text of a row's column ("" when it has none).
const char* CellText(const LIST_BOX_ELEM& row, int column);

}  // namespace SQUADRONS

// A password field: one '*' drawn a character, no copy-out, at most 15
// characters, emptied when it goes (and by its users after sending).
class SQUADRON_PASSWORD_EDIT_BOX : public EDIT_BOX {
public:
    explicit SQUADRON_PASSWORD_EDIT_BOX(const char* controlName);
    explicit SQUADRON_PASSWORD_EDIT_BOX(int registerIt);
    ~SQUADRON_PASSWORD_EDIT_BOX() override { Forget(); }
    // A description's length above 15 (or none) stays 15.
    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    // The typed text and the copy kept for Escape emptied.
    void Forget();
    std::string Typed() const { return text.c_str(); }
};

}  // namespace UI
