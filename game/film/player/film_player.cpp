#include "film/player/film_player.h"

FILM_PLAYER::~FILM_PLAYER() = default;
