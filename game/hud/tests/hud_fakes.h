#pragma once

// The fakes of the interfaces the hud calls up through, installed for the
// whole test program (hud_fakes.cpp): no mission, dialog toolkit, network
// client or game definition unless a test fills a cell (and clears it again).

#include "defs/testing/fake_game_definitions.h"
#include "dialogs/testing/fake_dialog_toolkit.h"
#include "mission/testing/fake_mission_runtime.h"
#include "net/testing/fake_network_client.h"

namespace HUD_TEST {

GAME_TESTING::FAKE_MISSION_RUNTIME& Mission();
GAME_TESTING::FAKE_DIALOG_TOOLKIT& Dialogs();
GAME_TESTING::FAKE_NETWORK_CLIENT& Network();
GAME_TESTING::FAKE_GAME_DEFINITIONS& Definitions();

}  // namespace HUD_TEST
