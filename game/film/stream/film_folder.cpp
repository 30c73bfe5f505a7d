/*
 * Joins the film folder's path without adding a separator, so GetWritableFolder must already end
 * with '/'.
 */
#include "film/stream/film_folder.h"

#include "prefs/game_data.h"

std::string FilmFolder() {
    return GetWritableFolder() + "FILM/";
}
