/*
 * Replaces a film with a finished copy, so a failure before the rename leaves the old film
 * untouched. The save goes through the transition seams, and so does the rename when a seam is set
 * for it.
 */
#include "shell/film_save.h"

#include "platform/whole_files.h"
#include "shell/transition_seams.h"
#include "shell/transitions.h"

namespace {

int Rename(const char* from, const char* to) {
    if (TransitionSeams().renameFile)
        return TransitionSeams().renameFile(from, to);
    return platform::RenameOver(from, to);
}

}  // namespace

bool SaveEditedFilm(const std::string& folder, const std::string& name) {
    if (!IsPlainFilmName(name) || !TransitionSeams().saveEditedFilm)
        return false;
    // The two are joined as they stand, so folder must end with its separator.
    const std::string path = folder + name;
    // The copy takes the original's permissions (a new file is owner-only).
    const std::string temporary = platform::MakeTemporaryFile(folder, path);
    if (temporary.empty())
        return false;
    // The && chain stops at the first failure, so a copy that was not fully saved and synced never
    // reaches the rename.
    const bool saved = TransitionSeams().saveEditedFilm(temporary.c_str()) &&
                       platform::SyncFileAt(temporary) && Rename(temporary.c_str(), path.c_str()) == 0;
    if (!saved) {
        platform::RemoveFile(temporary);
        return false;
    }
    // The rename changes the folder's own entries, so these are synced too; the outcome does not
    // alter the answer.
    platform::SyncFolder(folder);
    return true;
}
