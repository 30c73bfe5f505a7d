#pragma once

// A writer of AVI 1.0 files with one video stream: the RIFF header list
// (avih, then strl with strh, strf and strn), the frames as '00db'
// (uncompressed) or '00dc' chunks in the movi list, and the idx1 index with
// the key-frame flags. The file is written under "<path>.part" and renamed
// to its name when it is closed, after its data reached the device, so a
// name never holds a movie without its index and sizes. The caller keeps the
// file under 2 GB.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The four characters as a little-endian word ("vids", "DIB ", "MJPG").
constexpr std::uint32_t FourCC(const char (&text)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

inline constexpr std::uint32_t kAviKeyFrame = 0x10;  // AVIIF_KEYFRAME

struct AVI_VIDEO_FORMAT {
    int width = 0;
    int height = 0;
    int framesPerSecond = 25;
    // The stream header's handler: FourCC("DIB ") for uncompressed frames.
    std::uint32_t handler = FourCC("DIB ");
    // The frame format as stored in strf: a 40-byte BITMAPINFOHEADER.
    std::uint8_t bitmapInfo[40] = {};
    // The stream name (strn), at most 63 characters.
    std::string name;
};

class AVI_WRITER {
public:
    AVI_WRITER() = default;
    AVI_WRITER(const AVI_WRITER&) = delete;
    AVI_WRITER& operator=(const AVI_WRITER&) = delete;
    // Closes an open file.
    ~AVI_WRITER();

    // Creates the file (replacing an earlier "<path>.part"); false on failure
    // (errno tells why).
    bool Open(const std::string& path, const AVI_VIDEO_FORMAT& format);
    bool IsOpen() const { return file_ != nullptr; }
    // Appends one frame; bytes taken by the file (chunk header, data and
    // padding), or 0 on failure.
    std::uint32_t WriteFrame(const void* data, std::uint32_t size, std::uint32_t flags);
    int FrameCount() const { return static_cast<int>(index_.size()); }
    // Writes the index and the sizes, syncs, renames the file to its name.
    // False on failure; the file is closed either way.
    bool Close();

private:
    struct ENTRY {
        std::uint32_t id, flags, offset, size;
    };
    bool WriteHeader(const AVI_VIDEO_FORMAT& format);
    bool Finish();
    bool Put(const void* data, std::size_t size);
    bool Patch(long offset, std::uint32_t value);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::uint32_t chunkId_ = 0;
    std::uint32_t largestFrame_ = 0;
    std::uint32_t moviBytes_ = 4;  // the 'movi' type word
    long moviSizeOffset_ = 0;
    int framesPerSecond_ = 25;
    std::vector<ENTRY> index_;
};

// Bytes free for an unprivileged user on the file system holding path
// (statvfs); -1 when it cannot be asked.
long long FreeDiskBytes(const std::string& path);

}  // namespace platform
