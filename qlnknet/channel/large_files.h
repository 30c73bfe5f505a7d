#pragma once

// The file side of large transfers. A received file never reaches a folder
// the server names: it goes only into the download folder, under a plain
// name of [A-Za-z0-9._-] (no leading dot, at most 255 bytes), written under
// a temporary name (created exclusively, never through a link, mode 0600)
// and renamed over the final name only when complete.

#include <cstddef>
#include <cstdint>
#include <string>

namespace QLNK {

inline constexpr std::size_t kMostFileName = 255;

// True for a plain file name as above.
bool PlainFileName(const char* name, std::size_t length);

// The download folder, made 0700 when missing: an open folder descriptor,
// or -1 (errno kept) when it cannot be made or is not a folder.
int OpenDownloadFolder(const std::string& folder);
// Free bytes on the folder's file system (0 when unknown).
std::uint64_t FreeBytes(int folder);

// An incoming file being written.
class DOWNLOAD_FILE {
public:
    DOWNLOAD_FILE() = default;
    ~DOWNLOAD_FILE() { Discard(); }
    DOWNLOAD_FILE(const DOWNLOAD_FILE&) = delete;
    DOWNLOAD_FILE& operator=(const DOWNLOAD_FILE&) = delete;

    // Creates the temporary file for `name` in the folder: 0 or -152.
    int Create(int folder, const std::string& name, std::uint16_t transfer);
    // Writes at an offset (a gap before it reads as zeros): 0 or -154.
    int Write(std::uint64_t offset, const std::uint8_t* data, std::size_t length);
    // Syncs and renames over the final name: 0 or -154 (the file is then removed).
    int Finish();
    // Removes the temporary file (nothing when none).
    void Discard();
    bool Open() const { return fd_ >= 0; }

private:
    int folder_ = -1;
    int fd_ = -1;
    std::string temporary_;
    std::string name_;
};

}  // namespace QLNK
