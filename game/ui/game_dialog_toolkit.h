#pragma once

// The dialog toolkit as the program asks for it (DIALOG_TOOLKIT): the
// stack's state, pass and closing, the lobby's cancel and wait boxes, the
// low-memory question. The shell installs it.

#include "dialogs/dialog_toolkit.h"

namespace UI {

class GAME_DIALOG_TOOLKIT : public DIALOG_TOOLKIT {
public:
    bool IsDialogOpen() override;
    void ProcessDialogs() override;
    void CloseAllDialogs() override;
    void OpenSimpleCancelDialog(const char* first, const char* second, std::uint32_t colour) override;
    void OpenConnectServerDialog(const char* text, int timeoutMs) override;
    bool CancelPressed() override;
    // A message box (game text 1637) with the buttons "quit" (1, game text
    // 1639) and "go on" (2, game text 1638).
    void OpenLowMemoryNotice() override;
    int LowMemoryAnswer() override;
    void CreateImeSubscriber() override;
    void ReleaseImeSubscriber() override;
    // Manages the input method from now on and sets its state (restore, cancel).
    void SwitchImeHandling(int first, int second) override;
    // The input method opened as it was last left, composition cancelled;
    // closed again with its state remembered.
    void OpenInputMethod() override;
    void CloseInputMethod() override;
    // Whole characters that fit (double-byte ones kept whole), at least none.
    int JapaneseCut(const char* text, int width, int font) override;
    int JapaneseLineLength(const char* text, int width, int font) override;
};

}  // namespace UI
