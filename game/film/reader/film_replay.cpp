/*
 * Gives the replay interface its out-of-line virtual destructor, defined here once.
 */
#include "film/reader/film_replay.h"

FILM_REPLAY::~FILM_REPLAY() = default;
