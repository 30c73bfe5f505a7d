/*
 * Gives the interface's virtual destructor its one definition, outside the class.
 */
#include "world/game_definitions.h"

GAME_DEFINITIONS::~GAME_DEFINITIONS() = default;
