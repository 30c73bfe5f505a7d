/*
 * Adapts the toolkit interface to the free functions and dialogs of namespace UI. Opening a box
 * returns at once; the caller then runs ProcessDialogs and polls CancelPressed or LowMemoryAnswer
 * for the outcome.
 */
#include "ui/game_dialog_toolkit.h"

#include <cstring>

#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/text/ime_composition.h"
#include "dialogs/text/multibyte_text.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "ui/boxes/wait_boxes.h"
#include "ui/screen_session.h"

namespace UI {

bool GAME_DIALOG_TOOLKIT::IsDialogOpen() {
    // The UI:: prefix reaches the free function; the bare name would be this method again.
    return UI::IsDialogOpen();
}

void GAME_DIALOG_TOOLKIT::ProcessDialogs() {
    UI::ProcessDialogs();
}

void GAME_DIALOG_TOOLKIT::CloseAllDialogs() {
    UI::CloseAllDialogs();
}

void GAME_DIALOG_TOOLKIT::OpenSimpleCancelDialog(const char* first, const char* second,
                                                 std::uint32_t colour) {
    // With time-out 0 the box does not close by itself.
    auto* box = new SIMPLE_CANCEL_DIALOG(0);
    box->line1.SetText(first != nullptr ? first : "");
    box->line2.SetText(second != nullptr ? second : "");
    box->borderColour = colour;
}

void GAME_DIALOG_TOOLKIT::OpenConnectServerDialog(const char* text, int timeoutMs) {
    new CONNECT_SERVER_DIALOG(text != nullptr ? text : "", timeoutMs);
}

bool GAME_DIALOG_TOOLKIT::CancelPressed() {
    // Stays true after the box has gone, until the next wait box clears the flag, so read it
    // before opening another.
    return ScreenSession().waitCancelRequested != 0;
}

void GAME_DIALOG_TOOLKIT::OpenLowMemoryNotice() {
    auto* notice = new MESSAGE_DIALOG(GAME::GameText(1637), GAME::GameText(1639), GAME::GameText(1638), 1);
    notice->colour = 0x80FF8080u;
}

int GAME_DIALOG_TOOLKIT::LowMemoryAnswer() {
    return MessageDialogAnswer();
}

void GAME_DIALOG_TOOLKIT::CreateImeSubscriber() {
    UI::CreateImeSubscriber();
}

void GAME_DIALOG_TOOLKIT::ReleaseImeSubscriber() {
    UI::ReleaseImeSubscriber();
}

void GAME_DIALOG_TOOLKIT::SwitchImeHandling(int first, int second) {
    ImeAttach();
    ImeSetState(first, second);
    Host().Trace("input-method handling on");
}

void GAME_DIALOG_TOOLKIT::OpenInputMethod() {
    ImeSetState(1, 1);
}

void GAME_DIALOG_TOOLKIT::CloseInputMethod() {
    ImeRelease();
}

int GAME_DIALOG_TOOLKIT::JapaneseCut(const char* text, int width, int font) {
    // The mode is set from the host before every measurement, so a change of language counts from
    // the next call.
    SetJapaneseMode(Host().JapaneseLanguage());
    return CountFittingBytes(text, width, font);
}

int GAME_DIALOG_TOOLKIT::JapaneseLineLength(const char* text, int width, int font) {
    SetJapaneseMode(Host().JapaneseLanguage());
    return UI::JapaneseLineLength(text, width, font);
}

}  // namespace UI
