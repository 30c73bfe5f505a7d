#pragma once

// What the start-up steps and the command line need of the game's higher
// parts: the dialog toolkit, the network client library and game client, the
// mission runtime, the lobby screens and the input-method parsers. Those
// modules sit above the application layer, so each fills its cells here when
// it starts; tests fill them with fakes. An empty cell stands for "that part
// is not there": no dialog open, no network client, nothing drawn.

#include <cstdint>
#include <functional>

struct GAME_SEAMS {
    // Dialog toolkit.
    std::function<bool()> isDialogOpen;
    std::function<void()> processDialogs;
    std::function<void()> closeAllDialogs;
    // The cancel box with its first line and text colour.
    std::function<void(const char* line, std::uint32_t colour)> openSimpleCancelDialog;
    // The wait box that closes itself after the time-out.
    std::function<void(const char* text, int timeoutMs)> openConnectServerDialog;
    std::function<void()> createImeSubscriber;
    std::function<void()> releaseImeSubscriber;
    std::function<void(int, int)> switchImeHandling;
    std::function<void(const char* name)> selectImeParser;

    // Network client library and game client.
    std::function<bool()> gameClientExists;
    std::function<void(int)> qlnkUpdate;
    std::function<void()> pollKeepAlive;
    std::function<void()> flushStoredMessages;

    // Mission runtime.
    std::function<void()> installWaitingKeyFilter;
    std::function<void()> removeWaitingKeyFilter;
    std::function<void()> updateCursorCapture;
    // Closes the dialogs, removes the waiting filter and asks the application
    // to quit (empty: the same through the cells above and the console).
    std::function<void()> leaveMission;
    std::function<bool()> missionExists;
    std::function<void(int suspending)> notifyMissionSuspend;

    // The screen manager's loading font: draws the text centred on the loading line.
    std::function<void(const char* text)> drawLoadingText;

    // The game's shut-down, run when the frame object is deleted.
    std::function<void()> shutdownGame;

    // Milliseconds for the wait boxes (empty: the system's tick count).
    std::function<std::uint32_t()> milliseconds;

    // The dialog toolkit's cut of Japanese text: how many bytes of text fit
    // in width with the font, double-byte characters kept whole (empty: the
    // screen messages cut byte by byte).
    std::function<int(const char* text, int width, int font)> japaneseCut;
    // The game's event log (the chat and event log): one line.
    std::function<void(const char* line)> addEventLogLine;
};

GAME_SEAMS& GameSeams();
