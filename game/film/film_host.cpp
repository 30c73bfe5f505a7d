/*
 * Gives the FILM_HOST destructor its one definition, outside the header.
 */
#include "film/film_host.h"

FILM_HOST::~FILM_HOST() = default;
