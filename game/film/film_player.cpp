/*
 * Gives the FILM_PLAYER destructor its one definition, outside the header.
 */
#include "film/film_player.h"

FILM_PLAYER::~FILM_PLAYER() = default;
