#include "film/film_file.h"

#include "platform/storage/file_service.h"
#include "platform/storage/file_sync.h"

namespace FILM {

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

bool FILM_FILE::WriteAt(std::int64_t offset, const void* bytes, std::size_t length) {
    std::int64_t position = 0;
    std::size_t written = 0;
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

void FILM_FILE::Close() {
    if (open_)
        platform::CloseFile(handle_);
    open_ = false;
    handle_ = -1;
}

}  // namespace FILM
