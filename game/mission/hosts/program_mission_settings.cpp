/*
 * Collects the values a new mission is made from: start options, session, game definition, the
 * player's choices and finally the extra parameters. The result is a snapshot, so session does not
 * change if a game client appears later.
 */
#include "mission/hosts/program_mission_settings.h"

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "defs/game_definitions.h"
#include "defs/mission_extra_params.h"
#include "net/network_client.h"
#include "prefs/start_options.h"

namespace MISSION_LOOP {

MISSION_SETTINGS ProgramMissionSettings(std::int32_t chosenPlane, std::int32_t chosenSide) {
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
        // Without a current definition the mode, crater values and qualities keep the defaults of
        // MISSION_SETTINGS.
        settings.mode = definition->type;
        settings.craterMinutes = definition->cratersVanishDelay;
        settings.craterSetting = definition->cratersVanishNumber;
        settings.qualities = MISSION::DefinitionQualities(*definition);
    }
    settings.chosenPlane = chosenPlane;
    settings.chosenSide = chosenSide;
    // The extra parameters are taken into the already filled settings, so this step stays last: a
    // field assigned after it would overwrite what it took.
    MISSION::TakeExtraParams(settings, UI::MissionExtraParams());
    return settings;
}

}  // namespace MISSION_LOOP
