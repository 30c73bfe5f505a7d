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
