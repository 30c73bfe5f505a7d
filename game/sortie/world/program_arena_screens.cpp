/*
 * Turns the game client's text numbers, colour roles and score news into lines and messages the
 * player can see. LogText and LogPlayerEvent fill the text through FilledGameText and drop an
 * empty result; MissionRunning then decides between the game's log and the plain event log. Score
 * texts take another path: they wait in the score queue until ShowQueuedScoreMessages asks for the
 * next one. The camp questions are answered from the player's plane, the game's log and the
 * current game definition.
 */
#include "sortie/world/program_arena_screens.h"

#include "base/interfaces.h"
#include "cockpit/score_queue.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "files/quiet_list.h"
#include "hud/event_log.h"
#include "mission/core/mission_runtime.h"
#include "mission/records/game_log.h"
#include "planes/core/player_plane.h"
#include "prefs/game_config.h"

namespace SORTIE {

// A game text filled with the handlers' values (texts name at most three).
CORE::STRING FilledGameText(int textNumber, const ARENA_SCREENS::TEXT_VALUES& values) {
    // An index past the list gives an empty string, so four arguments can be passed whatever the
    // list's length: the values "Red" and 5 become "Red", 5, "" and "". The value is held by
    // reference because the argument is built from its c_str(), which must outlive this call.
    auto at = [&values](std::size_t i) -> GAME::TEXT_ARG {
        if (i >= values.size())
            return "";
        const ARENA_SCREENS::TEXT_VALUE& value = values[i];
        return value.isText ? GAME::TEXT_ARG(value.text.c_str())
                            : GAME::TEXT_ARG(static_cast<long>(value.number));
    };
    return GAME::FillGameText(textNumber, {at(0), at(1), at(2), at(3)});
}

void PROGRAM_ARENA_SCREENS::BeginScoreUpdate() {
    COCKPIT::ScoreQueue().Announce();
}

int PROGRAM_ARENA_SCREENS::QueuedScoreMessages() {
    return COCKPIT::ScoreQueue().Pending();
}

bool PROGRAM_ARENA_SCREENS::ShowQueuedScoreMessages() {
    // ShowNext runs first and Count is read afterwards, so the answer describes the queue after
    // this step. If ShowNext returns 0 the count is not asked for.
    return COCKPIT::ScoreQueue().ShowNext() != 0 && COCKPIT::ScoreQueue().Count() > 0;
}

void PROGRAM_ARENA_SCREENS::QueueScoreText(int textNumber, const TEXT_VALUES& values, int timeTextNumber) {
    const CORE::STRING line = FilledGameText(textNumber, values);
    // The time text stamps the message with the local clock ("%s (%s)"); a
    // table that lacks it leaves the message as it is.
    const CORE::STRING stamped =
        GAME::FillGameText(timeTextNumber, {line.c_str(), FormatClock(LocalTimeMinutes()).c_str()});
    // The entry carries the number of the text that produced it: the time text's when the stamp
    // worked, the message's own when it fell back to the plain line.
    COCKPIT::ScoreQueue().Queue(stamped.IsEmpty() ? COCKPIT::SCORE_TEXT{line, textNumber}
                                                  : COCKPIT::SCORE_TEXT{stamped, timeTextNumber});
}

bool PROGRAM_ARENA_SCREENS::IsIgnored(const std::string& name) {
    return GAME::IsQuiet(name.c_str());
}

bool PROGRAM_ARENA_SCREENS::MissionRunning() {
    // The runtime is installed before these answers and removed after them.
    return GAME::Use<MISSION_RUNTIME>().Exists();
}

namespace {

// The pointer is borrowed from the current definition, so use it at once and don't store it. Null
// means no definition or one without alliances.
const CAMP_ALLIANCES* CurrentCamps() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->camps.get() : nullptr;
}

// The colour set's chat entries: 4 own (or no plane), 5 friendly, 6 enemy,
// 7 the computer units' and the system's messages, 8 the squadron's.
int ColourSetEntry(int role) {
    switch (role) {
        case ARENA_SCREENS::kSquadronColour:
            return 8;
        case ARENA_SCREENS::kHostileColour:
            return 6;
        case ARENA_SCREENS::kFriendlyColour:
            return 5;
        case ARENA_SCREENS::kSystemColour:
            return 7;
        // The own colour also serves a role not listed above.
        default:
            return 4;
    }
}

}  // namespace

// Zero and above pass through, so 12 stays 12. A hostile role under scheme 1 reads
// colourSchemes[1][6]; a scheme outside 0 to 2, say 5, falls back to set 0, which keeps the index
// inside the table.
int ChatLineColour(int colour) {
    if (colour >= 0)
        return colour;
    const GAME_CONFIG& config = GameConfig();
    const int set = config.colourScheme >= 0 && config.colourScheme < 3 ? config.colourScheme : 0;
    return config.colourSchemes[set][ColourSetEntry(colour)];
}

int PROGRAM_ARENA_SCREENS::PlaneCamp() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr ? plane->Side() : -1;
}

bool PROGRAM_ARENA_SCREENS::AreSidesHostile(int campA, int campB) {
    return GAME_LOG::AreSidesHostile(campA, campB) != 0;
}

int PROGRAM_ARENA_SCREENS::SideGroup(int camp) {
    const CAMP_ALLIANCES* camps = CurrentCamps();
    if (camps == nullptr || camp < 0 || camp >= CAMP_ALLIANCES::kCamps)
        return -1;
    return camps->groups[camp];
}

// The text is passed as the argument of "%s", so a percent sign in a chat line is not read as a
// format. Without a mission the colour and the kind are dropped.
void PROGRAM_ARENA_SCREENS::LogLine(const char* text, int colour, int kind) {
    if (text == nullptr || *text == '\0')
        return;
    if (MissionRunning())
        GAME_LOG::LogChatMessage(kind == 2, ChatLineColour(colour), "%s", text);
    else
        GAME::Use<GAME_EVENT_LOG>().AddLine(text);
}

void PROGRAM_ARENA_SCREENS::ShowMessage(const char* text, int milliseconds) {
    if (text != nullptr && *text != '\0' && MissionRunning())
        kept_.ShowSilentTimedMessage(text, milliseconds);
}

void PROGRAM_ARENA_SCREENS::ShowTextMessage(int textNumber, const std::string& argument, int milliseconds) {
    if (!MissionRunning())
        return;
    const CORE::STRING text = GAME::FillGameText(textNumber, {argument.c_str()});
    if (!text.IsEmpty())
        kept_.ShowTimedMessage(text.c_str(), milliseconds);
}

void PROGRAM_ARENA_SCREENS::LogText(int textNumber, const TEXT_VALUES& values, int colour) {
    const CORE::STRING line = FilledGameText(textNumber, values);
    if (line.IsEmpty())
        return;
    if (MissionRunning())
        GAME_LOG::LogGameEvent(colour, "%s", line.c_str());
    else
        GAME::Use<GAME_EVENT_LOG>().AddLine(line.c_str());
}

// The skip must be set only when a line will follow, or it would be left over for some later,
// unrelated line. That is why the text is filled here once to test it and again in LogText.
void PROGRAM_ARENA_SCREENS::LogPlayerEvent(int textNumber, const TEXT_VALUES& values) {
    // The switch only concerns the game's log, which takes the next line.
    if (MissionRunning() && !FilledGameText(textNumber, values).IsEmpty())
        GAME_LOG::SkipScreenIfHidden(GAME_LOG::HIDDEN_EVENTS::Player);
    LogText(textNumber, values, 0);
}

}  // namespace SORTIE
