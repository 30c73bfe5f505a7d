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
    // A script's line on screen in the list's current colour, wrapped to
    // the screen's width.
    virtual void AddWrappedToScreen(const std::string& text) = 0;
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

// The event classes the pilot's suppress switches keep off the message
// lines (the chat pages' event boxes): logged and recorded, not shown.
enum class HIDDEN_EVENTS { Hit, Player, Unit };
// SkipScreenOnce when the current pilot record hides the class (its words
// 72, 76 and 80); nothing without a record.
void SkipScreenIfHidden(HIDDEN_EVENTS which);

// A script's message: each of its lines on screen and in chat list 1 in
// colour 15, the first with the local time, the later ones as continuation
// lines (the blanks after each line feed skipped). Cut at 4095 characters.
inline constexpr int kScriptMessageLimit = 4095;
void ShowScriptMessage(const std::string& text);

// The named events of a mission's debug texts: "DebugMessage" logs its
// text, "DebugError" keeps it on screen for a while. RaiseDebugText raises
// the event with the text, which its handlers read (RaisedDebugText) while
// the raise lasts; answers the number of handlers called.
inline constexpr const char* kDebugMessageEvent = "DebugMessage";
inline constexpr const char* kDebugErrorEvent = "DebugError";
int RaiseDebugText(const char* eventName, const char* text);
const char* RaisedDebugText();

// The texts kept on screen for a while, freed as their times run out.
class KEPT_TEXTS {
public:
    static constexpr std::uint32_t kDebugErrorMs = 10000;

    // An empty text is ignored; a debug message is only logged.
    void OnDebugMessage(const char* text);
    // Replaces the kept error, logs it in colour 12 and keeps it for 10 s of
    // real time from nowMs.
    void OnDebugError(const char* text, std::uint32_t nowMs);
    // Kept for the milliseconds of tick time; the first is also logged in
    // colour 14.
    void ShowTimedMessage(const std::string& text, std::int32_t ms);
    void ShowSilentTimedMessage(const std::string& text, std::int32_t ms);
    // Runs the timed texts down by the frame's tick time and drops the error
    // once real time has passed its end.
    void RunDown(std::int32_t tickTime, std::uint32_t nowMs);
    void Clear() { *this = KEPT_TEXTS(); }

    const std::string& DebugError() const { return error_; }
    const std::string& Timed() const { return timed_; }
    const std::string& SilentTimed() const { return silent_; }

private:
    std::string error_;
    std::uint32_t errorEnd_ = 0;
    std::string timed_;
    std::int32_t timedRest_ = 0;
    std::string silent_;
    std::int32_t silentRest_ = 0;
};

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
// The program's test, the one every caller asks: the loaded world's
// side-relation switch and the current game definition's alliance masks.
int AreSidesHostile(int a, int b);

}  // namespace GAME_LOG
