#pragma once

// The file service the engine's disk back-end is written against: opening,
// reading, writing, seeking and closing files by handle, folder listings,
// attributes, creating and removing folders, deleting and renaming, with the
// behaviour of the Windows file calls the engine was designed for:
//
// - Paths are in Windows form: components separated by '\' (or '/'). A path
//   that begins with "~:" or with a single separator starts at the root of
//   the POSIX file system; any other path is relative to the current
//   directory; network paths ("\\machine\share") are refused (53).
// - Every component is looked up without regard to letter case: ASCII
//   letters, or those of the table given to SetFileNameCaseTable.
// - Opens carry access and share modes; an open whose access another open's
//   share modes forbid (or whose share modes forbid another open's access)
//   fails with a sharing violation (32). Deleting or renaming an open file
//   fails the same way.
// - A failing call answers false (or the invalid handle) and leaves its
//   Windows error number (win_error.h) for LastFileError.
// - File times are 100-nanosecond counts since 1601-01-01 (Windows file times).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/share_table.h"

namespace platform {

using FILE_HANDLE = int;
inline constexpr FILE_HANDLE INVALID_FILE_HANDLE = -1;

enum class DISPOSITION {
    OPEN_EXISTING,  // fails with 2 when the file is missing
    OPEN_ALWAYS,    // creates a missing file
    CREATE_ALWAYS,  // creates a missing file, empties an existing one
};

enum class SEEK_ORIGIN { BEGIN, CURRENT, END };

struct FILE_TIMES {
    std::uint64_t creation = 0;  // the birth time where the system keeps one, else the last write
    std::uint64_t lastAccess = 0;
    std::uint64_t lastWrite = 0;
};

struct FILE_DETAILS {
    std::string name;  // the name as stored (listings only)
    bool directory = false;
    bool readOnly = false;  // the owner may not write
    std::uint64_t size = 0;
    FILE_TIMES times;
};

// The Windows error number of this thread's last failing call.
int LastFileError();

// Windows file time <-> POSIX seconds and nanoseconds since 1970.
std::uint64_t FileTimeFromPosix(std::int64_t seconds, long nanoseconds);
void PosixFromFileTime(std::uint64_t fileTime, std::int64_t& seconds, long& nanoseconds);

// The POSIX path the Windows-form path names, each existing component spelt
// as stored; a missing last component is kept as given. False (2 or 3) when
// a folder on the way is missing.
bool ResolveFilePath(const std::string& path, std::string& resolved);

// Opens a file (not a folder: 5) for the access with the share modes; asks
// for sequential reading. A file it creates gets the permission bits
// (less the process's mask). INVALID_FILE_HANDLE on failure.
FILE_HANDLE OpenFile(const std::string& path, unsigned access, unsigned share, DISPOSITION disposition,
                     unsigned permissions = 0666);
bool CloseFile(FILE_HANDLE file);

// Reads up to count bytes (fewer only at the end of the file) into buffer.
bool ReadFile(FILE_HANDLE file, void* buffer, std::size_t count, std::size_t& read);
// Writes count bytes; fewer only when the system refuses the rest (written tells).
bool WriteFile(FILE_HANDLE file, const void* buffer, std::size_t count, std::size_t& written);
// Moves the file pointer; a position before the start fails with 131.
bool SeekFile(FILE_HANDLE file, std::int64_t distance, SEEK_ORIGIN origin, std::int64_t& position);
// Ends the file at the file pointer (grows or shrinks it).
bool SetEndOfFile(FILE_HANDLE file);
bool GetFileSize(FILE_HANDLE file, std::uint64_t& size);
bool GetFileTimes(FILE_HANDLE file, FILE_TIMES& times);
// Sets the times given (null leaves one); the creation time cannot be set on
// POSIX systems and is ignored.
bool SetFileTimes(FILE_HANDLE file, const std::uint64_t* creation, const std::uint64_t* lastAccess,
                  const std::uint64_t* lastWrite);

// Attributes of a file or folder; false (2 or 3) when it is missing.
bool GetFileDetails(const std::string& path, FILE_DETAILS& details);
// The entries of a folder ("." and ".." left out), in no particular order.
bool ListFolder(const std::string& path, std::vector<FILE_DETAILS>& entries);

// Fails with 183 when the name exists, 3 when the folder above is missing.
bool CreateFolder(const std::string& path);
// Removes an empty folder (145 when it is not empty, 267 for a file).
bool RemoveFolder(const std::string& path);
// Deletes a file (5 for a folder, 32 while it is open).
bool DeleteFile(const std::string& path);
// Renames a file or folder; fails with 183 when the new name exists as
// another entry (a change of letter case alone is allowed), 32 while the
// file is open.
bool MoveFile(const std::string& oldPath, const std::string& newPath);

// Folds names through this lower-case table (256 bytes by unsigned byte,
// kept by the caller) when they are looked up: the engine gives its code-page
// table so that disk names fold like every other name. Null: ASCII only.
void SetFileNameCaseTable(const unsigned char* lower);

}  // namespace platform
