/*
 * Formats the game's event, chat and script lines and passes them to the installed GAME_LOG_SINKS,
 * beside the texts kept on screen, the destruction verbs and the sides' hostility test.
 * LogGameEvent and LogChatMessage format their line and meet in Route, which decides where it
 * goes; script messages bypass Route and reach just the screen and the log window. A one-shot flag
 * links SkipScreenOnce to the next line through Route, so it has to be set directly before the
 * line it is meant for. KEPT_TEXTS holds its texts itself and needs RunDown called regularly to
 * let them expire.
 */
#include "mission/records/game_log.h"

#include <cstdarg>
#include <cstdio>

#include "base/events/named_events.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "prefs/game_config.h"
#include "world/terrain_world/world_tables.h"

GAME_LOG_SINKS::~GAME_LOG_SINKS() = default;

namespace GAME_LOG {

namespace {

constexpr int kScriptColour = 15;
constexpr int kErrorColour = 12;
constexpr int kTimedColour = 14;
constexpr int kContinuationLine = -1;

bool& OffScreen() {
    static bool skip = false;
    return skip;
}

// vsnprintf writes at most kLineLimit characters and the terminator, so a longer line is cut. A
// negative answer means the formatting failed, and the line becomes empty.
std::string FormatLine(const char* format, va_list args) {
    char buffer[kLineLimit + 1];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    return written < 0 ? std::string() : std::string(buffer);
}

// The steps are independent: the skip flag holds back the screen alone, while the log window, the
// film and the file still get the line.
void Route(int list, int colour, const std::string& text, int fileBit, const char* word) {
    const int minutes = LocalTimeMinutes();
    GAME_LOG_SINKS* sinks = GAME::IsInstalled<GAME_LOG_SINKS>() ? &GAME::Use<GAME_LOG_SINKS>() : nullptr;
    if (sinks != nullptr)
        sinks->AddToLogWindow(minutes, list, colour, text);
    // Used up by this line even when no sinks are installed, so it cannot hide a later one.
    if (OffScreen())
        OffScreen() = false;
    else if (sinks != nullptr)
        sinks->AddToScreen(colour, text);
    if (sinks == nullptr)
        return;
    sinks->AddToFilm(colour, list, text);
    // The preference is a bit mask: 2 writes events and no chat, 3 writes both.
    if ((GameConfig().writeLogs & fileBit) != 0)
        sinks->WriteToFile(std::string(word) + FormatClock(minutes).c_str() + " " + text + "\n");
}

constexpr int kSides = 8;
constexpr int kDrawTries = 64;

bool KnownSide(int side) {
    return side >= 0 && side < kSides;
}

}  // namespace

void LogGameEvent(int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatLine(format, args);
    va_end(args);
    // Done after formatting, so line feeds that came in through the arguments are replaced too.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    Route(0, colour, text, kFileEvents, "EVENT ");
}

void LogChatMessage(bool secondList, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatLine(format, args);
    va_end(args);
    Route(secondList ? 2 : 1, colour, text, kFileChat, "CHAT  ");
}

void SkipScreenOnce() {
    OffScreen() = true;
}

// Call it right before logging the line concerned: the flag it sets holds for the next line
// through Route, whichever that is.
void SkipScreenIfHidden(HIDDEN_EVENTS which) {
    PILOT_RECORDS* pilots = GAME::Installed<PILOT_RECORDS>();
    const PILOT_FILE* record = pilots != nullptr ? pilots->CurrentPilotFile() : nullptr;
    if (record == nullptr)
        return;
    const std::int32_t hidden = which == HIDDEN_EVENTS::Hit      ? record->hideHitEvents
                                : which == HIDDEN_EVENTS::Player ? record->hidePlayerEvents
                                                                 : record->hideUnitEvents;
    if (hidden != 0)
        SkipScreenOnce();
}

namespace {
void ShowScriptLine(GAME_LOG_SINKS* sinks, int minutes, const std::string& line) {
    if (sinks == nullptr)
        return;
    sinks->AddWrappedToScreen(line);
    sinks->AddToLogWindow(minutes, 1, kScriptColour, line);
}
}  // namespace

// "A\n  B" shows "A" with the local time, skips the two blanks and shows "B" with -1 for the
// minutes.
void ShowScriptMessage(const std::string& whole) {
    GAME_LOG_SINKS* sinks = GAME::IsInstalled<GAME_LOG_SINKS>() ? &GAME::Use<GAME_LOG_SINKS>() : nullptr;
    const std::string text = whole.substr(0, kScriptMessageLimit);
    int minutes = LocalTimeMinutes();
    std::size_t at = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', at)) {
        ShowScriptLine(sinks, minutes, text.substr(at, feed - at));
        minutes = kContinuationLine;
        at = feed + 1;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    // A line feed at the very end adds no empty line after it, but a wholly empty message still
    // shows one, as at is then 0.
    if (at < text.size() || at == 0)
        ShowScriptLine(sinks, minutes, text.substr(at));
}

namespace {
const char*& RaisedText() {
    static const char* text = nullptr;
    return text;
}
}  // namespace

// Just the pointer is kept, so the text must live until the dispatch returns. The previous pointer
// is put back afterwards, so a handler that raises another text finds its own again when the inner
// raise is over.
int RaiseDebugText(const char* eventName, const char* text) {
    const char* previous = RaisedText();
    RaisedText() = text;
    const int called = GAME::EVENTS::Dispatch(eventName, 0);
    RaisedText() = previous;
    return called;
}

const char* RaisedDebugText() {
    return RaisedText();
}

void KEPT_TEXTS::OnDebugMessage(const char* text) {
    if (text != nullptr && *text != '\0')
        LogGameEvent(0, "%s", text);
}

void KEPT_TEXTS::OnDebugError(const char* text, std::uint32_t nowMs) {
    if (text == nullptr || *text == '\0')
        return;
    error_ = text;
    LogGameEvent(kErrorColour, "%s", text);
    // The unsigned sum may wrap around; RunDown compares in a way that allows for it.
    errorEnd_ = nowMs + kDebugErrorMs;
}

void KEPT_TEXTS::ShowTimedMessage(const std::string& text, std::int32_t ms) {
    timed_ = text;
    timedRest_ = ms;
    LogGameEvent(kTimedColour, "%s", text.c_str());
}

void KEPT_TEXTS::ShowSilentTimedMessage(const std::string& text, std::int32_t ms) {
    silent_ = text;
    silentRest_ = ms;
}

// Timed texts run on tick time and the error on real time, so they expire independently. A text of
// 100 ms with ticks of 30 is left with 70, 40 and 10, and is cleared on the fourth call.
void KEPT_TEXTS::RunDown(std::int32_t tickTime, std::uint32_t nowMs) {
    auto run = [tickTime](std::string& text, std::int32_t& rest) {
        if (text.empty())
            return;
        if (tickTime < rest) {
            rest -= tickTime;
        } else {
            rest = 0;
            text.clear();
        }
    };
    run(timed_, timedRest_);
    run(silent_, silentRest_);
    // The signed difference stays right when the clock wraps. An error raised at 4294967000 ends
    // at 9704; at 4294967100 the difference is -9900, so it stays.
    if (!error_.empty() && static_cast<std::int32_t>(nowMs - errorEnd_) >= 0)
        error_.clear();
}

int DESTRUCTION_VERBS::Pick(std::uint32_t frameTime, DRAW draw) {
    // A last_ of 0 means no pick yet, as verbs start at 18. Repeats do not renew the stamp: after
    // a draw at 1000, asks up to 3000 get the same verb and 3001 draws again.
    if (last_ != 0 && frameTime - stamp_ <= kSameVerbMs)
        return last_;
    int verb = last_;
    for (int tries = 0; verb == last_ && tries < kDrawTries; ++tries) {
        const std::int32_t value = draw();
        // The second remainder lifts negative draws: -4 % 9 is -4, plus 9 is 5, giving verb 23. A
        // draw of 13 gives 22.
        verb = kFirstVerb + ((value % kVerbs) + kVerbs) % kVerbs;
    }
    // A generator stuck on one value (an unseeded ring answers 0 for ever)
    // takes the next verb instead of drawing for ever.
    if (verb == last_)
        verb = kFirstVerb + (last_ - kFirstVerb + 1) % kVerbs;
    last_ = verb;
    stamp_ = frameTime;
    return verb;
}

int PickDestructionVerb(std::uint32_t frameTime) {
    // One memory for all callers, so destructions reported close together share a verb whoever
    // asks.
    static DESTRUCTION_VERBS verbs;
    return verbs.Pick(frameTime, [] { return static_cast<std::int32_t>(GAME::TABLE_RANDOM::Next()); });
}

// The tests go from general to specific: the switch first, then the plain comparison, then the
// masks. With the relation off the answer is 1 even for a side and itself.
int AreSidesHostile(int a, int b, bool relationOn, const std::uint32_t* alliances) {
    if (!relationOn)
        return 1;
    // Keeps the index and the shift below within 0 to 7; the table must hold a word for each of
    // the eight sides.
    if (alliances == nullptr || !KnownSide(a) || !KnownSide(b))
        return a != b ? 1 : 0;
    // With a word of 6 (bits 1 and 2) for side a, sides 1 and 2 are allies and side 3 is an enemy.
    // Just side a's word is read, so swapped arguments agree only if the masks mirror each other,
    // and a side is its own ally only if its own bit is set.
    return (alliances[a] >> b) & 1u ? 0 : 1;
}

int AreSidesHostile(int a, int b) {
    const GAME_DEF* definition = CurrentGameDef();
    const std::uint32_t* masks =
        definition != nullptr && definition->camps != nullptr ? definition->camps->masks : nullptr;
    return AreSidesHostile(a, b, TERRAIN_WORLD::WorldTables().sideRelation, masks);
}

}  // namespace GAME_LOG
