#pragma once

// What the start-up steps, the transitions and the screens ask of the dialog
// toolkit (dialogs described in text files, stacked, drawn over the game,
// the input method's composition, Japanese line breaking): the shell
// installs the toolkit's interface at start.

#include <cstdint>

struct DIALOG_TOOLKIT {
    static constexpr const char* kInterfaceName = "DIALOG_TOOLKIT";
    static constexpr int kInterfaceVersion = 5;
    virtual ~DIALOG_TOOLKIT();

    virtual bool IsDialogOpen() = 0;
    virtual void ProcessDialogs() = 0;
    virtual void CloseAllDialogs() = 0;
    // The cancel box with its two lines (the second may be empty) and its
    // border colour.
    virtual void OpenSimpleCancelDialog(const char* first, const char* second, std::uint32_t colour) = 0;
    // The wait box that closes itself after the time-out.
    virtual void OpenConnectServerDialog(const char* text, int timeoutMs) = 0;
    // True once a wait box's cancel button was pressed.
    virtual bool CancelPressed() = 0;
    // The notice of too little memory at start, and its answer (1: quit).
    virtual void OpenLowMemoryNotice() = 0;
    virtual int LowMemoryAnswer() = 0;
    // The dialogs' subscriber of input-method events, and its handling mode.
    virtual void CreateImeSubscriber() = 0;
    virtual void ReleaseImeSubscriber() = 0;
    virtual void SwitchImeHandling(int first, int second) = 0;
    // The input-method window the chat line types through while it is open.
    virtual void OpenInputMethod() = 0;
    virtual void CloseInputMethod() = 0;
    // How many bytes of the text fit in width with the font, double-byte
    // characters kept whole (a toolkit without its own cut answers the whole
    // length: the caller then cuts byte by byte).
    virtual int JapaneseCut(const char* text, int width, int font) = 0;
    // The bytes the first line of width takes by the Japanese line-breaking
    // rules, the blanks before the next line included (the whole length
    // when all fits; at least one character).
    virtual int JapaneseLineLength(const char* text, int width, int font) = 0;
};
