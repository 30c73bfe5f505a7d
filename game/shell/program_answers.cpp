#include "shell/program_answers.h"

#include "base/interfaces.h"
#include "defs/mission_extra_params.h"
#include "mission/core/mission_runtime.h"
#include "mission/records/game_log.h"

namespace SHELL {

namespace {

// The border of the notice of a lost connection: the failure notices' red.
constexpr std::uint32_t kLostConnectionColour = 0xFF800000u;

}  // namespace

// The game client's options, read when it starts (after the command line).
NET::VNET::OPTIONS NetworkOptions() {
    NET::VNET::OPTIONS options;
    const START_OPTIONS& start = StartOptions();
    options.aiHost = start.aiHost != 0;
    options.packetsPerSecond = start.packetsPerSecond;
    options.notImportant = start.notImportant != 0;
    // The library keeps its files, and finds the ticket, in the program's folder.
    const std::string program = platform::ExecutablePath();
    const std::size_t slash = program.rfind('/');
    options.libraryFolder = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    return options;
}

// A game text filled with the handlers' values (texts name at most three).
CORE::STRING FilledGameText(int textNumber, const ARENA_SCREENS::TEXT_VALUES& values) {
    auto at = [&values](std::size_t i) -> GAME::TEXT_ARG {
        if (i >= values.size())
            return "";
        const ARENA_SCREENS::TEXT_VALUE& value = values[i];
        return value.isText ? GAME::TEXT_ARG(value.text.c_str())
                            : GAME::TEXT_ARG(static_cast<long>(value.number));
    };
    return GAME::FillGameText(textNumber, {at(0), at(1), at(2), at(3)});
}

bool EVENT_LOG_ARENA_SCREENS::MissionRunning() {
    // The runtime is installed before these answers and removed after them.
    return GAME::Use<MISSION_RUNTIME>().Exists();
}

void EVENT_LOG_ARENA_SCREENS::LogText(int textNumber, const TEXT_VALUES& values, int colour) {
    const CORE::STRING line = FilledGameText(textNumber, values);
    if (line.IsEmpty())
        return;
    if (MissionRunning())
        GAME_LOG::LogGameEvent(colour, "%s", line.c_str());
    else
        GAME::Use<GAME_EVENT_LOG>().AddLine(line.c_str());
}

void EVENT_LOG_ARENA_SCREENS::LogPlayerEvent(int textNumber, const TEXT_VALUES& values) {
    // The switch only concerns the game's log, which takes the next line.
    if (MissionRunning() && !FilledGameText(textNumber, values).IsEmpty())
        GAME_LOG::SkipScreenIfHidden(GAME_LOG::HIDDEN_EVENTS::Player);
    LogText(textNumber, values, 0);
}

// The grid square a unit-bound mission follows; -1 while no world names its size.
int UnitMissionSquare(const VECTOR3& position) {
    const int size2 = MAPI::MAP_WORLD::Current().Constants().worldSize2;
    if (size2 < 11 || size2 > 30)
        return -1;
    int row = 0, column = 0;
    MapCellOf(position, size2, row, column);
    return (row << (size2 - 11)) + column;
}

// The grid reference of a dynamic mission's target; "" while no world
// names its size (the grid's texts would be a fatal error then).
std::string UnitMissionReference(const VECTOR3& position) {
    return MapGridAssigned() ? std::string(MapCoordToText(position)) : std::string();
}

// The mission's values as the program has them when it makes the mission:
// the start options, the session, the current game definition and the
// plane and side chosen for the flight.
MISSION_SETTINGS ProgramMissionSettings() {
    MISSION_SETTINGS settings;
    const START_OPTIONS& start = StartOptions();
    settings.aiHost = start.aiHost != 0;
    settings.perfMon = start.perfMon != 0;
    settings.session = GAME::Use<NETWORK_CLIENT>().GameClientExists();
    GAME_DEFINITIONS& definitions = GAME::Use<GAME_DEFINITIONS>();
    settings.terrain = definitions.GameDefinitionTerrain();
    definitions.GameName(settings.gameName);
    // The definition's game type is the mission's mode (3: an offline mission).
    if (const GAME_DEF* definition = CurrentGameDef()) {
        settings.mode = definition->type;
        settings.craterMinutes = definition->cratersVanishDelay;
        settings.craterSetting = definition->cratersVanishNumber;
        settings.qualities = MISSION::DefinitionQualities(*definition);
    }
    settings.chosenPlane = ChosenPlane();
    settings.chosenSide = ChosenSide();
    MISSION::TakeExtraParams(settings, UI::MissionExtraParams());
    return settings;
}

// A line the scripts print is a game event line.
void LogScriptLine(const char* line) {
    GAME_LOG::LogGameEvent(0, "%s", line);
}

void PROGRAM_FILM_HOST::DrawFrame() {
    SORTIE::DrawFilmDisplays(playback_, map_.get());
}

void REPORTED_MISSION_EXIT::RequestMissionExit(const char* text, int textNumber,
                                               const std::string& argument) {
    const std::string line = text != nullptr ? std::string("Connection lost:") + text
                                             : "Connection lost (text " + std::to_string(textNumber) +
                                                   (argument.empty() ? "" : " " + argument) + ")";
    StartServices().Report(line.c_str());
    const std::string reason = text != nullptr
                                   ? std::string(text)
                                   : std::string(GAME::FillGameText(textNumber, {argument.c_str()}).c_str());
    FLIGHT_KEYS::RequestMissionExit(mission_, reason, 0, 0);
    // Lost outside a flight (the lobby, the start-up's waits): no flight's
    // end takes the program on, so the loss is told and the program ends.
    if (mission_.Frame() == nullptr && GAME::Use<NETWORK_CLIENT>().SendingStopped()) {
        OpenNotice(reason.c_str(), "", kLostConnectionColour);
        QuitAfterTheNotice();
    }
}

}  // namespace SHELL
