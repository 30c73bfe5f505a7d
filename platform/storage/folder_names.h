#pragma once

// Looking names up in a folder without regard to letter case, as Windows
// does: the engine's data names its files in any case ("planes.txt" finds
// "Planes.TXT"). Folder listings are cached per folder (by device and inode)
// and read again when the folder's modification time changes; the file
// service reports its own creations and removals so that the cache follows
// them at once.

#include <string>

namespace platform {

enum class NAME_LOOKUP {
    FOUND,      // actual holds the name as stored
    MISSING,    // the folder has no entry of that name
    NO_FOLDER,  // the folder itself is missing or not a folder (error holds errno)
};

// Finds name in folder (a POSIX path), comparing letters without case (see
// SetNameCaseTable); an entry spelt exactly as asked wins over others that
// differ in case.
NAME_LOOKUP FindNameNoCase(const std::string& folder, const std::string& name, std::string& actual,
                           int& error);

// Keeps the cached listing of folder in step with a change made by this process.
void NoteNameAdded(const std::string& folder, const std::string& name);
void NoteNameRemoved(const std::string& folder, const std::string& name);

// Drops every cached listing.
void ForgetFolderNames();

// Names are folded through this lower-case table (256 bytes indexed by the
// unsigned byte, kept by the caller for the rest of the run); null folds the
// ASCII letters only, the default.
void SetNameCaseTable(const unsigned char* lower);

}  // namespace platform
