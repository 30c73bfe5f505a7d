#pragma once

// Saving an edited film over its original without ever losing the original:
// the edited copy is written to a fresh temporary file in the film folder,
// synced, and renamed over the original in one step.

#include <string>

// Writes the edited film (through the film player's save) aside in folder
// and renames it over folder + name. False when the name is not a plain file
// name or any step fails; the temporary file is then removed and the
// original stays as it was.
bool SaveEditedFilm(const std::string& folder, const std::string& name);

// A film name from outside is taken only as a plain file name.
bool IsPlainFilmName(const std::string& name);

// The rename that puts the edited copy in place (the system's rename unless
// a test puts another in); answers the one it replaces.
using FILM_RENAME = int (*)(const char* from, const char* to);
FILM_RENAME SetFilmRename(FILM_RENAME rename);
