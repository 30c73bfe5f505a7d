#pragma once

// Where the films lie: the writable folder's "FILM/", each film a ".Vex"
// file in it.

#include <string>

inline constexpr char kFilmExtension[] = ".Vex";

// The film folder, ending with '/'.
std::string FilmFolder();
