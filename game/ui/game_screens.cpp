/*
 * Defines the virtual destructors of the three screen interfaces.
 */
#include "ui/game_screens.h"

#include "ui/hq_screens.h"
#include "ui/lobby_screens.h"

GAME_SCREENS::~GAME_SCREENS() = default;
LOBBY_SCREENS::~LOBBY_SCREENS() = default;
HQ_SCREENS::~HQ_SCREENS() = default;
