#pragma once

// The program's answer to the game client's screen calls (ARENA_SCREENS):
// the arena's texts and score messages for the screens. While a mission
// runs the log lines go to the game's log (the message lines, the chat
// store, the film), a player's entry, leave or camp change kept off the
// message lines while the pilot hides player events; otherwise to the
// event log. The messages shown for a while are the running mission's kept
// texts, which its status line shows: a string-table text as the timed
// message (also logged), a chat line, which its caller logged, as the
// silent one; without a mission nothing shows them. The player's camp is
// the player's plane's, the camps' relations those of the current game
// definition. The shell installs it.

#include <string>

#include "core/text/strings.h"
#include "net/hooks/arena_screens.h"

namespace GAME_LOG {
class KEPT_TEXTS;
}

namespace SORTIE {

// A game text filled with the handlers' values (texts name at most three).
CORE::STRING FilledGameText(int textNumber, const ARENA_SCREENS::TEXT_VALUES& values);

// The palette colour of a log line's colour: a role (negative) by the
// current colour set's chat entries, a palette colour as it stands.
int ChatLineColour(int colour);

class PROGRAM_ARENA_SCREENS : public ARENA_SCREENS {
public:
    // The running mission's kept texts.
    explicit PROGRAM_ARENA_SCREENS(GAME_LOG::KEPT_TEXTS& kept) : kept_(kept) {}
    // The player's score messages wait in the score message queue, each
    // stamped with the local clock by its time text.
    void BeginScoreUpdate() override;
    int QueuedScoreMessages() override;
    bool ShowQueuedScoreMessages() override;
    void QueueScoreText(int textNumber, const TEXT_VALUES& values, int timeTextNumber) override;
    bool IsIgnored(const std::string& name) override;
    bool MissionRunning() override;
    // The player's plane's camp (-1 without a plane).
    int PlaneCamp() override;
    // The camps' relation under the current game definition's alliances
    // and the world's side-relation switch.
    bool AreSidesHostile(int campA, int campB) override;
    // The camp's group in the current game definition's alliances (-1).
    int SideGroup(int camp) override;
    // While a mission runs a chat line of the game's log, a hostile
    // sender's (kind 2) in the second chat list, the colour roles taken
    // from the current colour set; otherwise the event log's line.
    void LogLine(const char* text, int colour, int kind) override;
    void ShowMessage(const char* text, int milliseconds) override;
    void ShowTextMessage(int textNumber, const std::string& argument, int milliseconds) override;
    void LogText(int textNumber, const TEXT_VALUES& values, int colour) override;
    void LogPlayerEvent(int textNumber, const TEXT_VALUES& values) override;

private:
    GAME_LOG::KEPT_TEXTS& kept_;
};

}  // namespace SORTIE
