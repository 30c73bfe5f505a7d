/*
 * Writes the player's edited film to a temporary file and swaps it in by a rename, which goes
 * through one replaceable function pointer shared by all saves.
 */
#include "film/stream/film_save.h"

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "film/player/film_player.h"
#include "platform/storage/whole_files.h"

namespace {

int SystemRename(const char* from, const char* to) {
    return platform::RenameOver(from, to);
}

FILM_RENAME g_rename = &SystemRename;

}  // namespace

bool SaveEditedFilm(const std::string& folder, const std::string& name) {
    if (!IsPlainFilmName(name))
        return false;
    const std::string path = folder + name;
    // The copy takes the original's permissions (a new file is owner-only).
    const std::string temporary = platform::MakeTemporaryFile(folder, path);
    if (temporary.empty())
        return false;
    // The order matters: the data is synced before the rename, so the film's name is not given to
    // bytes that could still be lost. A failed step skips those after it.
    const bool saved = GAME::Use<FILM_PLAYER>().SaveEditedFilm(temporary.c_str()) &&
                       platform::SyncFileAt(temporary) && g_rename(temporary.c_str(), path.c_str()) == 0;
    if (!saved) {
        platform::RemoveFile(temporary);
        return false;
    }
    platform::SyncFolder(folder);
    return true;
}

bool IsPlainFilmName(const std::string& name) {
    return GAME::IsPlainFileName(name);
}

FILM_RENAME SetFilmRename(FILM_RENAME rename) {
    const FILM_RENAME previous = g_rename;
    // A null puts the system's rename back, so g_rename can be called without a test.
    g_rename = rename != nullptr ? rename : &SystemRename;
    return previous;
}
