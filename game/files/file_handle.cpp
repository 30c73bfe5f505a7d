/*
 * Maps integer handles and plain 1, 0 or -1 results onto the platform's file service. Handle 0
 * means "no file" here, so opening folds every failure into it. Reads and writes seek to their
 * offset before the transfer, so they move the handle's file pointer, and threads sharing a handle
 * must take turns.
 */
#include "files/file_handle.h"

#include "platform/storage/file_service.h"
#include "platform/storage/file_sync.h"

namespace GAME {

namespace {

constexpr unsigned kShareAll = platform::SHARE_READ | platform::SHARE_WRITE;

// Moves the file pointer to offset; false on a failure.
bool SeekTo(int handle, std::int64_t offset) {
    std::int64_t position = 0;
    return platform::SeekFile(handle, offset, platform::SEEK_ORIGIN::BEGIN, position);
}

}  // namespace

int OpenFileHandle(int* handle, int /*permission*/, const char* name, int mode) {
    unsigned access = platform::ACCESS_READ;
    platform::DISPOSITION disposition = platform::DISPOSITION::OPEN_EXISTING;
    // Mode 0 keeps the defaults, read access to an existing file. Mode 2 adds write access but
    // still fails on a missing file; only mode 1 creates.
    if (mode == kOpenCreate || mode == kOpenReadWrite)
        access |= platform::ACCESS_WRITE;
    if (mode == kOpenCreate)
        disposition = platform::DISPOSITION::CREATE_ALWAYS;
    const platform::FILE_HANDLE file = platform::OpenFile(name, access, kShareAll, disposition, 0600);
    // 0 is the "no handle" of this interface: a handle 0 (standard input
    // closed) is not used for a file.
    if (file == 0) {
        platform::CloseFile(file);
        *handle = 0;
        return 0;
    }
    *handle = file != platform::INVALID_FILE_HANDLE ? file : 0;
    return *handle != 0 ? 1 : 0;
}

void CloseFileHandle(int handle) {
    // Lets a caller close the 0 of a failed open without testing it.
    if (handle > 0)
        platform::CloseFile(handle);
}

std::int64_t ReadAt(int handle, std::int64_t offset, void* buffer, std::int64_t length) {
    std::size_t read = 0;
    if (length < 0 || !SeekTo(handle, offset) ||
        !platform::ReadFile(handle, buffer, static_cast<std::size_t>(length), read))
        return -1;
    return static_cast<std::int64_t>(read);
}

std::int64_t WriteAt(int handle, std::int64_t offset, const void* buffer, std::int64_t length) {
    std::size_t written = 0;
    if (length < 0 || !SeekTo(handle, offset))
        return -1;
    const bool ok = platform::WriteFile(handle, buffer, static_cast<std::size_t>(length), written);
    // A write that fails part way still answers what got out, say 300 of 500 bytes. The caller
    // must compare the result with length to notice a short write.
    return ok || written > 0 ? static_cast<std::int64_t>(written) : -1;
}

std::int64_t FileSize(int handle) {
    std::uint64_t size = 0;
    return platform::GetFileSize(handle, size) ? static_cast<std::int64_t>(size) : -1;
}

int SetFileSize(int handle, std::int64_t size) {
    // The new end is wherever the file pointer stands, so the seek is what chooses the size.
    return SeekTo(handle, size) && platform::SetEndOfFile(handle) ? 1 : 0;
}

int CommitFile(int handle) {
    return platform::SyncFileData(handle) == 0 ? 1 : 0;
}

}  // namespace GAME
