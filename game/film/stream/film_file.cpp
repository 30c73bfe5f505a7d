/*
 * Holds one platform file handle and moves whole buffers through it, taking a short transfer as a
 * failure. Reads, writes and syncs give false on a closed file, so a chain of calls can be tested
 * once at its end. ReadWhole stands apart: it uses a handle of its own and touches no object.
 */
#include "film/stream/film_file.h"

#include <cstring>

#include "platform/storage/file_service.h"
#include "platform/storage/file_sync.h"

namespace FILM {

// A file still open is closed first, so an object holds at most one handle. With keep a missing
// file is an error; without it the old content is gone at once.
bool FILM_FILE::Open(const std::string& path, bool keep) {
    Close();
    const platform::FILE_HANDLE file = platform::OpenFile(
        path, platform::ACCESS_READ | platform::ACCESS_WRITE, platform::SHARE_READ,
        keep ? platform::DISPOSITION::OPEN_EXISTING : platform::DISPOSITION::CREATE_ALWAYS, 0600);
    if (file == platform::INVALID_FILE_HANDLE)
        return false;
    handle_ = file;
    open_ = true;
    return true;
}

// The seek moves the handle's one position before the write, so two threads must not use the same
// object at once.
bool FILM_FILE::WriteAt(std::int64_t offset, const void* bytes, std::size_t length) {
    std::int64_t position = 0;
    std::size_t written = 0;
    return open_ && platform::SeekFile(handle_, offset, platform::SEEK_ORIGIN::BEGIN, position) &&
           platform::WriteFile(handle_, bytes, length, written) && written == length;
}

// A range running past the file's end fails, though part of the buffer may be filled by then.
bool FILM_FILE::ReadAt(std::int64_t offset, void* bytes, std::size_t length) {
    std::int64_t position = 0;
    std::size_t read = 0;
    return open_ && platform::SeekFile(handle_, offset, platform::SEEK_ORIGIN::BEGIN, position) &&
           platform::ReadFile(handle_, bytes, length, read) && read == length;
}

bool FILM_FILE::Sync() {
    return open_ && platform::SyncFileData(handle_) == 0;
}

bool FILM_FILE::ReadWhole(const std::string& path, std::unique_ptr<std::uint8_t[]>& bytes,
                          std::size_t& size) {
    bytes.reset();
    size = 0;
    const platform::FILE_HANDLE file =
        platform::OpenFile(path, platform::ACCESS_READ, platform::SHARE_READ | platform::SHARE_WRITE,
                           platform::DISPOSITION::OPEN_EXISTING, 0);
    if (file == platform::INVALID_FILE_HANDLE)
        return false;
    std::uint64_t length = 0;
    // Tested before the allocation, so an oversized file costs no memory; the loop below holds the
    // grown total to the same limit.
    bool ok = platform::GetFileSize(file, length) && length <= 0xFFFFFFFFu;
    std::size_t read = 0;
    if (ok) {
        // Not filled first: the read fills what it reads.
        bytes.reset(new std::uint8_t[static_cast<std::size_t>(length)]);
        ok = platform::ReadFile(file, bytes.get(), static_cast<std::size_t>(length), read);
    }
    // A file still growing (a recording in place) is read on to its end.
    std::string more;
    char block[4096];
    // Entered only when the first read gave all it was asked for; a read of zero bytes ends it.
    while (ok && read == length) {
        std::size_t got = 0;
        ok = platform::ReadFile(file, block, sizeof block, got) && read + more.size() + got <= 0xFFFFFFFFu;
        if (!ok || got == 0)
            break;
        more.append(block, got);
    }
    platform::CloseFile(file);
    if (!ok) {
        bytes.reset();
        return false;
    }
    // Joined only when something was added, so a file that did not grow is not copied.
    if (!more.empty()) {
        std::unique_ptr<std::uint8_t[]> whole(new std::uint8_t[read + more.size()]);
        std::memcpy(whole.get(), bytes.get(), read);
        std::memcpy(whole.get() + read, more.data(), more.size());
        bytes = std::move(whole);
        read += more.size();
    }
    size = read;
    return true;
}

void FILM_FILE::Close() {
    if (open_)
        platform::CloseFile(handle_);
    // Cleared so that a second Close, such as the destructor's, does not close the handle again.
    open_ = false;
    handle_ = -1;
}

}  // namespace FILM
