#pragma once

// What the game client asks of the screens beyond the events it raises and
// the lobby's tabs (lobby_tabs.h): the ignore list, whether a mission runs, the player's camp, and lines for
// the chat and event log and the on-screen messages (texts always as text,
// never as a format). The shell installs it.

#include <string>
#include <utility>
#include <vector>

struct ARENA_SCREENS {
    static constexpr const char* kInterfaceName = "ARENA_SCREENS";
    static constexpr int kInterfaceVersion = 4;

    // A value a string-table text is filled with: a text (for "%s") or a
    // number (for "%d"); one per placeholder in order, none for a text shown
    // as it stands.
    struct TEXT_VALUE {
        TEXT_VALUE(std::string value) : text(std::move(value)), isText(true) {}
        TEXT_VALUE(const char* value) : TEXT_VALUE(std::string(value)) {}
        TEXT_VALUE(int value) : number(value) {}
        std::string text;
        long long number = 0;
        bool isText = false;
    };
    using TEXT_VALUES = std::vector<TEXT_VALUE>;
    virtual ~ARENA_SCREENS();

    // Colours of the log lines: 0 and up a colour of the palette, the
    // negative ones the colour set's roles.
    enum COLOUR {
        kOwnColour = -1,
        kSquadronColour = -2,
        kHostileColour = -3,
        kFriendlyColour = -4,
        kNoPlaneColour = -5,
        kSystemColour = -6,
    };

    virtual bool IsIgnored(const std::string& name) = 0;
    virtual bool MissionRunning() = 0;
    // The camp of the player's plane, -1 without one.
    virtual int PlaneCamp() = 0;
    virtual bool AreSidesHostile(int campA, int campB) = 0;
    virtual int SideGroup(int camp) = 0;

    // The player's queued score messages: a score update begins, how many
    // wait, and show the next (answers whether more remain).
    virtual void BeginScoreUpdate() = 0;
    virtual int QueuedScoreMessages() = 0;
    virtual bool ShowQueuedScoreMessages() = 0;
    // Queues a string-table text (filled with the values) as a score
    // message, stamped with the time text and the local clock's time.
    virtual void QueueScoreText(int textNumber, const TEXT_VALUES& values, int timeTextNumber) = 0;

    // kind 2: a line of a hostile sender, 1 any other.
    virtual void LogLine(const char* text, int colour, int kind) = 0;
    virtual void ShowMessage(const char* text, int milliseconds) = 0;
    // A string-table text, formatted with the argument when it has a "%s".
    virtual void ShowTextMessage(int textNumber, const std::string& argument, int milliseconds) = 0;
    // A string-table text filled with the values, as a log line.
    virtual void LogText(int textNumber, const TEXT_VALUES& values, int colour) = 0;
    // A player's entry, leave or camp change as a log line (colour 0); the
    // screens may keep it off the message lines by the pilot's switch.
    virtual void LogPlayerEvent(int textNumber, const TEXT_VALUES& values) { LogText(textNumber, values, 0); }
};
