/*
 * Keeps one process-wide edited flag, shared by reference with its callers.
 */
#include "film/player/film_player.h"

FILM_PLAYER::~FILM_PLAYER() = default;

bool& FilmEditedFlag() {
    static bool edited = false;
    return edited;
}
