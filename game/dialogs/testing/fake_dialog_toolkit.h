/*
 * Stands in for the dialog toolkit in tests by sending each virtual call to a std::function the
 * test may set. Each override checks its cell before calling it, because calling an empty
 * std::function throws. Calls with a result fall back to a fixed answer, and the others do
 * nothing. The cells are public and are replaced freely between calls.
 */
#pragma once

// Test support: the dialog toolkit as cells a test fills; an empty cell
// answers as no toolkit would (no dialog open, nothing done, no cut).

#include <cstring>
#include <functional>

#include "dialogs/dialog_toolkit.h"

namespace GAME_TESTING {

struct FAKE_DIALOG_TOOLKIT : DIALOG_TOOLKIT {
    std::function<bool()> isDialogOpen;
    std::function<void()> processDialogs;
    std::function<void()> closeAllDialogs;
    std::function<void(const char* first, const char* second, std::uint32_t colour)> openSimpleCancelDialog;
    std::function<void(const char* text, int timeoutMs)> openConnectServerDialog;
    std::function<bool()> cancelPressed;
    std::function<void()> openLowMemoryNotice;
    std::function<int()> lowMemoryAnswer;
    std::function<void()> createImeSubscriber;
    std::function<void()> releaseImeSubscriber;
    std::function<void(int, int)> switchImeHandling;
    std::function<void()> openInputMethod;
    std::function<void()> closeInputMethod;
    std::function<int(const char* text, int width, int font)> japaneseCut;
    std::function<int(const char* text, int width, int font)> japaneseLineLength;

    // Assigning a fresh object empties every cell at once, so a cell added later is covered too.
    // It also drops whatever the stored functions captured.
    void Clear() { *this = FAKE_DIALOG_TOOLKIT(); }

    bool IsDialogOpen() override { return isDialogOpen && isDialogOpen(); }
    void ProcessDialogs() override { Call(processDialogs); }
    void CloseAllDialogs() override { Call(closeAllDialogs); }
    void OpenSimpleCancelDialog(const char* first, const char* second, std::uint32_t colour) override {
        if (openSimpleCancelDialog)
            openSimpleCancelDialog(first, second, colour);
    }
    void OpenConnectServerDialog(const char* text, int timeoutMs) override {
        if (openConnectServerDialog)
            openConnectServerDialog(text, timeoutMs);
    }
    bool CancelPressed() override { return cancelPressed && cancelPressed(); }
    void OpenLowMemoryNotice() override { Call(openLowMemoryNotice); }
    // With no cell set the answer is 0.
    int LowMemoryAnswer() override { return lowMemoryAnswer ? lowMemoryAnswer() : 0; }
    void CreateImeSubscriber() override { Call(createImeSubscriber); }
    void ReleaseImeSubscriber() override { Call(releaseImeSubscriber); }
    void OpenInputMethod() override { Call(openInputMethod); }
    void CloseInputMethod() override { Call(closeInputMethod); }
    void SwitchImeHandling(int first, int second) override {
        if (switchImeHandling)
            switchImeHandling(first, second);
    }
    // Without a cell the whole text fits whatever the width and font: "abc" gives 3, its length in
    // bytes.
    int JapaneseCut(const char* text, int width, int font) override {
        return japaneseCut ? japaneseCut(text, width, font) : static_cast<int>(std::strlen(text));
    }
    int JapaneseLineLength(const char* text, int width, int font) override {
        return japaneseLineLength ? japaneseLineLength(text, width, font)
                                  : static_cast<int>(std::strlen(text));
    }

private:
    // Serves the cells that take no arguments and return nothing; the overrides with arguments
    // make the same check themselves.
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
