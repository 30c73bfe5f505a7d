#pragma once

// The game's event and chat lines: every line the game reports during a
// mission and every chat line goes to the log window, the on-screen list,
// the film being recorded and the game log file, each when it is there.
// Event lines become one line (line feeds turn into blanks); chat lines
// keep theirs. Lines are cut to kLineLimit characters, never overrun; text
// from outside is always an argument of a fixed format, never the format.
// Beside them: the verb of destruction lines and the sides' hostility test.

#include <cstdint>
#include <string>

// Where the lines go besides the file; the shell installs it (stand-ins for
// the parts still to come); tests install testing/fake_game_log_sinks.h.
struct GAME_LOG_SINKS {
    static constexpr const char* kInterfaceName = "GAME_LOG_SINKS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~GAME_LOG_SINKS();

    // List 0 the events, 1 and 2 the chat lists; minutes the local time.
    virtual void AddToLogWindow(int minutes, int list, int colour, const std::string& text) = 0;
    virtual void AddToScreen(int colour, const std::string& text) = 0;
    // Event text record of the film being recorded (none: nothing).
    virtual void AddToFilm(int colour, int list, const std::string& text) = 0;
    // A whole line of the game log file, when it is open.
    virtual void WriteToFile(const std::string& line) = 0;
};

namespace GAME_LOG {

inline constexpr int kLineLimit = 2047;

// The SaveLog preference's bits: 1 chat lines reach the file, 2 events.
inline constexpr int kFileChat = 1;
inline constexpr int kFileEvents = 2;

void LogGameEvent(int colour, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A non-zero secondList puts the line in chat list 2, else list 1.
void LogChatMessage(bool secondList, int colour, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The next line skips the on-screen list once (its caller has shown it).
void SkipScreenOnce();

// The text number of a destruction verb (18 to 26): the same within 2000 ms
// of frame time of the last pick, else a new draw that differs from it.
// draw gives signed values; their remainder is taken non-negative.
class DESTRUCTION_VERBS {
public:
    using DRAW = std::int32_t (*)();
    static constexpr int kFirstVerb = 18;
    static constexpr int kVerbs = 9;
    static constexpr std::uint32_t kSameVerbMs = 2000;

    int Pick(std::uint32_t frameTime, DRAW draw);

private:
    int last_ = 0;
    std::uint32_t stamp_ = 0;
};
// The program's verb memory over the table random generator.
int PickDestructionVerb(std::uint32_t frameTime);

// 1 when the two sides (0 to 7, -1 none) are enemies. With the side relation
// off every side fights every side; without alliances (no arena definition)
// or with a side that is none, sides differ or not; otherwise bit b of side
// a's alliance word says allies.
int AreSidesHostile(int a, int b, bool relationOn, const std::uint32_t* alliances);

}  // namespace GAME_LOG
