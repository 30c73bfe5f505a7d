#pragma once

// For a test's life the program's script game over a runtime of its own and
// a fake script mission stand in for whatever the test binary installed,
// which comes back afterwards.

#include "base/interfaces.h"
#include "mission/core/game_mission_runtime.h"
#include "script/script_service.h"
#include "script/testing/fake_script_mission.h"
#include "sortie/world/program_script_game.h"

namespace SORTIE_TESTING {

struct SCRIPT_GAME_SWAP {
    SCRIPT_GAME* programGame = GAME::IsInstalled<SCRIPT_GAME>() ? &GAME::Use<SCRIPT_GAME>() : nullptr;
    SCRIPT_MISSION* programMission =
        GAME::IsInstalled<SCRIPT_MISSION>() ? &GAME::Use<SCRIPT_MISSION>() : nullptr;
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    SCRIPT_TEST::FAKE_SCRIPT_MISSION mission;

    SCRIPT_GAME_SWAP() {
        if (programGame != nullptr)
            GAME::Remove<SCRIPT_GAME>();
        if (programMission != nullptr)
            GAME::Remove<SCRIPT_MISSION>();
        GAME::Install<SCRIPT_GAME>(game);
        GAME::Install<SCRIPT_MISSION>(mission);
    }
    ~SCRIPT_GAME_SWAP() {
        GAME::Remove<SCRIPT_GAME>();
        GAME::Remove<SCRIPT_MISSION>();
        if (programGame != nullptr)
            GAME::Install<SCRIPT_GAME>(*programGame);
        if (programMission != nullptr)
            GAME::Install<SCRIPT_MISSION>(*programMission);
    }
    SCRIPT_GAME_SWAP(const SCRIPT_GAME_SWAP&) = delete;
    SCRIPT_GAME_SWAP& operator=(const SCRIPT_GAME_SWAP&) = delete;
};

}  // namespace SORTIE_TESTING
