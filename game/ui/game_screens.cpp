#include "ui/game_screens.h"

GAME_SCREENS::~GAME_SCREENS() = default;
