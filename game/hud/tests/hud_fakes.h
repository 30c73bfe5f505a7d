#pragma once

// The fakes of the interfaces the hud calls up through, installed for the
// whole test program (hud_fakes.cpp): no mission and no dialog toolkit unless
// a test fills a cell (and clears it again).

#include "dialogs/testing/fake_dialog_toolkit.h"
#include "mission/testing/fake_mission_runtime.h"

namespace HUD_TEST {

GAME_TESTING::FAKE_MISSION_RUNTIME& Mission();
GAME_TESTING::FAKE_DIALOG_TOOLKIT& Dialogs();

}  // namespace HUD_TEST
