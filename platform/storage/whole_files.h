#pragma once

// Small files read and written whole, for the engine's and the game's text
// files that live beside the program (calibration, lists, logs). A file that
// is replaced is written aside, synced, then renamed over the old one, and
// the folder synced, so that a power cut leaves the old or the new content,
// never a part. Paths are host paths ('/'-separated), used as given.

#include <cstddef>
#include <string>

namespace platform {

// The whole content; false when the file cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);
// True when the path names an existing file or folder.
bool PathExists(const std::string& path);
// True when the file exists and this process may read it.
bool CanReadFile(const std::string& path);

// The permission bits of a replaced file: the process's file-creation mask
// decides (readable and writable by all, masked).
inline constexpr int kMaskedFileMode = -1;

// Writes the bytes to path + aside (replacing an older one) with the
// permission bits mode (kMaskedFileMode: as the creation mask allows; any
// other is given to the file before a byte is written), syncs it, then
// renames it over path and syncs the folder. False on any failure, with the
// aside file removed and path untouched.
bool ReplaceWholeFile(const std::string& path, const void* bytes, std::size_t size,
                      const std::string& aside = ".tmp", int mode = kMaskedFileMode);
// Appends the bytes at the end of the file (made when missing); with sync
// they are on the device when it returns.
bool AppendToFile(const std::string& path, const void* bytes, std::size_t size, bool sync = true);

// A new empty file in folder (which ends with '/') named "TMP" and six more
// characters, with the permission bits of likePath when that exists, else
// readable and writable by the owner only; empty on failure.
std::string MakeTemporaryFile(const std::string& folder, const std::string& likePath);
// Makes path as a new empty file, readable and writable as the creation
// mask allows: never an existing name (nor one a concurrent maker took
// first) and never through a symbolic link at the last component.
enum class NEW_FILE { CREATED, EXISTS, FAILED };
NEW_FILE CreateNewFile(const std::string& path);
// Syncs the data of the file at path; false when it cannot be opened or synced.
bool SyncFileAt(const std::string& path);
// Renames from over to (an existing file is replaced); 0, or -1 on failure.
int RenameOver(const std::string& from, const std::string& to);
// Removes the file; false when it could not be removed.
bool RemoveFile(const std::string& path);
// Makes renames in the folder durable (best effort).
void SyncFolder(const std::string& folder);

}  // namespace platform
