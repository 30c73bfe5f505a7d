#include "ui/game_dialog_toolkit.h"

#include <cstring>

#include "dialogs/dialog_stack.h"
#include "ui/lobby_boxes.h"

namespace UI {

bool GAME_DIALOG_TOOLKIT::IsDialogOpen() {
    return UI::IsDialogOpen();
}

void GAME_DIALOG_TOOLKIT::ProcessDialogs() {
    UI::ProcessDialogs();
}

void GAME_DIALOG_TOOLKIT::CloseAllDialogs() {
    UI::CloseAllDialogs();
}

void GAME_DIALOG_TOOLKIT::OpenSimpleCancelDialog(const char* line, std::uint32_t colour) {
    auto* box = new SIMPLE_CANCEL_DIALOG(0);
    box->line1.SetText(line != nullptr ? line : "");
    box->borderColour = colour;
}

void GAME_DIALOG_TOOLKIT::OpenConnectServerDialog(const char* text, int timeoutMs) {
    new CONNECT_SERVER_DIALOG(text != nullptr ? text : "", timeoutMs);
}

int GAME_DIALOG_TOOLKIT::JapaneseCut(const char* text, int, int) {
    return static_cast<int>(std::strlen(text));
}

}  // namespace UI
