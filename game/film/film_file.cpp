/*
 * Gives film code reads and writes at a given offset of one open file, and reads a whole film into
 * memory in a single call. Open first closes what the object held, and the positioned calls and
 * Sync test open_, so after Close they fail instead of using an old handle. ReadWhole opens and
 * closes a handle of its own and leaves the object's file alone.
 */
#include "film/film_file.h"

#include "platform/storage/file_service.h"
#include "platform/storage/file_sync.h"

namespace FILM {

bool FILM_FILE::Open(const std::string& path, bool keep) {
    Close();
    // With keep the file must already exist and its content stays; without it the file is made new
    // or emptied.
    const platform::FILE_HANDLE file = platform::OpenFile(
        path, platform::ACCESS_READ | platform::ACCESS_WRITE, platform::SHARE_READ,
        keep ? platform::DISPOSITION::OPEN_EXISTING : platform::DISPOSITION::CREATE_ALWAYS, 0600);
    if (file == platform::INVALID_FILE_HANDLE)
        return false;
    handle_ = file;
    open_ = true;
    return true;
}

bool FILM_FILE::WriteAt(std::int64_t offset, const void* bytes, std::size_t length) {
    std::int64_t position = 0;
    std::size_t written = 0;
    // The chain stops at a failed seek, so nothing lands at a wrong offset, and a short write
    // counts as a failure.
    return open_ && platform::SeekFile(handle_, offset, platform::SEEK_ORIGIN::BEGIN, position) &&
           platform::WriteFile(handle_, bytes, length, written) && written == length;
}

bool FILM_FILE::ReadAt(std::int64_t offset, void* bytes, std::size_t length) {
    std::int64_t position = 0;
    std::size_t read = 0;
    return open_ && platform::SeekFile(handle_, offset, platform::SEEK_ORIGIN::BEGIN, position) &&
           platform::ReadFile(handle_, bytes, length, read) && read == length;
}

bool FILM_FILE::Sync() {
    return open_ && platform::SyncFileData(handle_) == 0;
}

bool FILM_FILE::ReadWhole(const std::string& path, std::string& bytes) {
    bytes.clear();
    const platform::FILE_HANDLE file =
        platform::OpenFile(path, platform::ACCESS_READ, platform::SHARE_READ | platform::SHARE_WRITE,
                           platform::DISPOSITION::OPEN_EXISTING, 0);
    if (file == platform::INVALID_FILE_HANDLE)
        return false;
    std::uint64_t size = 0;
    bool ok = platform::GetFileSize(file, size) && size <= 0xFFFFFFFFu;
    std::size_t read = 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = platform::ReadFile(file, bytes.data(), bytes.size(), read);
        // Cuts off the zero bytes that resize added when the read came up short.
        bytes.resize(read);
    }
    // A file still growing (a recording in place) is read on to its end.
    char block[4096];
    // Entered only when the first read filled the expected size; a shorter one has already met the
    // end.
    while (ok && read == static_cast<std::size_t>(size)) {
        std::size_t more = 0;
        ok = platform::ReadFile(file, block, sizeof block, more) && bytes.size() + more <= 0xFFFFFFFFu;
        if (!ok || more == 0)
            break;
        bytes.append(block, more);
    }
    platform::CloseFile(file);
    if (!ok)
        bytes.clear();
    return ok;
}

void FILM_FILE::Close() {
    if (open_)
        platform::CloseFile(handle_);
    open_ = false;
    handle_ = -1;
}

}  // namespace FILM
