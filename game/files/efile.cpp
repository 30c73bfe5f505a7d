/*
 * Moves bytes between a host file and the caller at a position the object keeps itself. Open sets
 * that position to 0, Read and Write pass it to the file calls and advance it by the bytes really
 * moved, and Seek changes only the number. A closed file has handle -1, which the methods test
 * before they touch the file.
 */
#include "files/efile.h"

#include <limits>

#include "files/file_handle.h"
#include "platform/storage/file_service.h"
#include "platform/storage/file_sync.h"

namespace GAME {

// The old file is closed first, so a failed open or an unknown mode leaves the object closed.
int EFILE::Open(const char* path, int mode) {
    Close();
    unsigned access = platform::ACCESS_READ;
    platform::DISPOSITION disposition = platform::DISPOSITION::OPEN_EXISTING;
    if (mode == kOpenCreate || mode == kOpenReadWrite)
        access |= platform::ACCESS_WRITE;
    else if (mode != kOpenRead)
        return 0;
    if (mode == kOpenCreate)
        disposition = platform::DISPOSITION::CREATE_ALWAYS;
    const platform::FILE_HANDLE file = platform::OpenFile(
        path != nullptr ? path : "", access, platform::SHARE_READ | platform::SHARE_WRITE, disposition, 0600);
    handle_ = file >= 0 ? file : -1;
    position_ = 0;
    return IsOpen();
}

void EFILE::Close() {
    if (handle_ >= 0)
        platform::CloseFile(handle_);
    handle_ = -1;
    position_ = 0;
}

int EFILE::Commit() {
    return handle_ >= 0 && platform::SyncFileData(handle_) == 0 ? 1 : 0;
}

int EFILE::Read(void* buffer, int length) {
    if (handle_ < 0 || length < 0)
        return -1;
    const std::int64_t read = ReadAt(handle_, position_, buffer, length);
    if (read > 0)
        position_ += static_cast<int>(read);
    return static_cast<int>(read);
}

int EFILE::Write(const void* buffer, int length) {
    if (handle_ < 0 || length < 0)
        return -1;
    // Written as a subtraction because position_ + length could overflow int.
    if (length > std::numeric_limits<int>::max() - position_)
        return -1;
    const std::int64_t written = WriteAt(handle_, position_, buffer, length);
    if (written > 0)
        position_ += static_cast<int>(written);
    return static_cast<int>(written);
}

int EFILE::GetSize() const {
    if (handle_ < 0)
        return -1;
    const std::int64_t size = FileSize(handle_);
    // A size that doesn't fit an int is answered as -1, like an error.
    return size < 0 || size > std::numeric_limits<int>::max() ? -1 : static_cast<int>(size);
}

int EFILE::Tell() const {
    return handle_ >= 0 ? position_ : -1;
}

void EFILE::Seek(int position) {
    if (handle_ >= 0 && position >= 0)
        position_ = position;
}

int EFILE::SetLength(int length) {
    if (handle_ < 0)
        return -1;
    SetFileSize(handle_, length < 0 ? position_ : length);
    // The position is never negative, so a negative length always enters this branch.
    if (length < position_) {
        if (length < 0)
            return -1;
        position_ = length;
    }
    return position_;
}

}  // namespace GAME
