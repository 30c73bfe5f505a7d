/*
 * Supplies the interface's virtual destructor out of line, in a single translation unit.
 */
#include "defs/game_definitions.h"

GAME_DEFINITIONS::~GAME_DEFINITIONS() = default;
