#pragma once

// The run-time file handles under the game's container, on the platform's
// file service: binary opens, positioned reads and writes, size and commit.

#include <cstdint>

namespace GAME {

enum FILE_OPEN_MODE {
    kOpenRead = 0,       // read-only
    kOpenCreate = 1,     // create or truncate, read and write, permission 0600
    kOpenReadWrite = 2,  // read and write an existing file
};

// 1 with the handle set; 0 with the handle 0. The permission of mode 1 is
// owner read and write whatever is passed.
int OpenFileHandle(int* handle, int permission, const char* name, int mode);
void CloseFileHandle(int handle);
// Bytes moved (short at the end of the file), or -1 on an error.
std::int64_t ReadAt(int handle, std::int64_t offset, void* buffer, std::int64_t length);
std::int64_t WriteAt(int handle, std::int64_t offset, const void* buffer, std::int64_t length);
std::int64_t FileSize(int handle);
int SetFileSize(int handle, std::int64_t size);
// 1 when the written data is on the storage device.
int CommitFile(int handle);

}  // namespace GAME
