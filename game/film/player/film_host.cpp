/*
 * Anchors FILM_HOST in this object file by defining its destructor here.
 */
#include "film/player/film_host.h"

FILM_HOST::~FILM_HOST() = default;
