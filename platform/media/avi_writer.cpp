/*
 * Writes an AVI file with one video stream: a header, the frames as they come, then an index,
 * after which the sizes and counts known only at the end are patched into the header. All of it
 * goes to a ".part" file that Close renames once everything has been written, so the final name is
 * not taken by a half-finished recording. The index stays in memory until then.
 */
#include "platform/media/avi_writer.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Stores the low byte first whatever the host's byte order, as RIFF requires.
void Store32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Store16(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

// Offsets of the fields patched when the file is closed.
constexpr long kRiffSize = 4;
// Offsets count from the start of the file: the avih data begins at byte 32 and the strh data at
// byte 108.
constexpr long kAvihMaxBytesPerSecond = 32 + 4;
constexpr long kAvihTotalFrames = 32 + 16;
constexpr long kAvihSuggestedBuffer = 32 + 28;
constexpr long kStrhLength = 108 + 32;
constexpr long kStrhSuggestedBuffer = 108 + 36;
constexpr std::uint32_t kStreamNameBytes = 64;

}  // namespace

AVI_WRITER::~AVI_WRITER() {
    // The result is lost here, so a caller who needs to know of a failure has to call Close
    // itself.
    if (IsOpen())
        Close();
}

bool AVI_WRITER::Open(const std::string& path, const AVI_VIDEO_FORMAT& format) {
    if (IsOpen())
        Close();
    path_ = path;
    file_ = std::fopen((path + ".part").c_str(), "w+b");
    if (file_ == nullptr)
        return false;
    // A 1 MiB buffer, set before any other operation on the stream as setvbuf demands.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    index_.clear();
    largestFrame_ = 0;
    // The list size includes the "movi" word itself, and index offsets count from that word, so
    // the first frame is at 4.
    moviBytes_ = 4;
    framesPerSecond_ = format.framesPerSecond;
    // AVI marks uncompressed frames "db" and compressed ones "dc", for stream 00.
    chunkId_ = format.handler == FourCC("DIB ") ? FourCC("00db") : FourCC("00dc");
    if (WriteHeader(format))
        return true;
    // fclose and remove may overwrite errno, so the cause of the failure is saved across them.
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    std::remove((path + ".part").c_str());
    errno = error;
    return false;
}

bool AVI_WRITER::WriteHeader(const AVI_VIDEO_FORMAT& format) {
    // The fixed part ends with the strn chunk's id and size at 212 and 216. Fields not set below
    // stay zero.
    std::uint8_t h[220] = {};
    auto word = [&](int offset, const char(&text)[5]) { Store32(h + offset, FourCC(text)); };
    word(0, "RIFF");
    word(8, "AVI ");
    word(12, "LIST");
    word(20, "hdrl");
    word(24, "avih");
    Store32(h + 28, 56);
    // Keeps the division below from failing when no frame rate is given. At 30 frames it yields
    // 33333 microseconds per frame.
    const int rate = format.framesPerSecond > 0 ? format.framesPerSecond : 1;
    Store32(h + 32, static_cast<std::uint32_t>(1000000 / rate));
    Store32(h + 32 + 12, 0x10);  // AVIF_HASINDEX
    Store32(h + 32 + 24, 1);     // one stream
    Store32(h + 32 + 32, static_cast<std::uint32_t>(format.width));
    Store32(h + 32 + 36, static_cast<std::uint32_t>(format.height));
    word(88, "LIST");
    word(96, "strl");
    word(100, "strh");
    Store32(h + 104, 56);
    word(108, "vids");
    Store32(h + 108 + 4, format.handler);
    Store32(h + 108 + 20, 1);  // scale
    Store32(h + 108 + 24, static_cast<std::uint32_t>(rate));
    Store32(h + 108 + 40, 10000);  // quality
    Store16(h + 108 + 52, static_cast<std::uint32_t>(format.width));
    Store16(h + 108 + 54, static_cast<std::uint32_t>(format.height));
    word(164, "strf");
    Store32(h + 168, 40);
    // The caller's bitmapInfo has to provide at least 40 bytes, the size of a BITMAPINFOHEADER.
    std::memcpy(h + 172, format.bitmapInfo, 40);
    word(212, "strn");
    // The name chunk follows the fixed part; its size goes into the lists.
    char name[kStreamNameBytes] = {};
    std::strncpy(name, format.name.c_str(), kStreamNameBytes - 1);
    // Counts the terminator and rounds up to even: "abc" takes 4 bytes, "abcd" takes 6. The
    // longest name, 63 characters, takes 64 and just fits the array.
    const std::uint32_t nameBytes = static_cast<std::uint32_t>(std::strlen(name) + 2) & ~1u;
    Store32(h + 216, nameBytes);
    // The list type, then each chunk with its 8-byte header. A 4-byte name gives 4 + 64 + 48 + 12
    // = 128.
    const std::uint32_t strlBytes = 4 + (8 + 56) + (8 + 40) + (8 + nameBytes);
    Store32(h + 92, strlBytes);
    Store32(h + 16, 4 + (8 + 56) + 8 + strlBytes);
    std::uint8_t movi[12];
    std::memcpy(movi, "LIST\0\0\0\0movi", 12);
    // The size field of the movi list, right after its "LIST" word.
    moviSizeOffset_ = 220 + static_cast<long>(nameBytes) + 4;
    return Put(h, 220) && Put(name, nameBytes) && Put(movi, 12);
}

std::uint32_t AVI_WRITER::WriteFrame(const void* data, std::uint32_t size, std::uint32_t flags) {
    if (!IsOpen())
        return 0;
    std::uint8_t chunk[8];
    Store32(chunk, chunkId_);
    Store32(chunk + 4, size);
    const std::uint8_t pad = 0;
    // Chunks start on even offsets, so odd data gets a pad byte that its size field does not
    // count: 5 bytes of data take 8 + 5 + 1 = 14.
    if (!Put(chunk, 8) || !Put(data, size) || ((size & 1) && !Put(&pad, 1)))
        return 0;
    // Recorded before moviBytes_ moves on, so the entry points at this chunk's header.
    index_.push_back(ENTRY{chunkId_, flags, moviBytes_, size});
    const std::uint32_t taken = 8 + size + (size & 1);
    moviBytes_ += taken;
    if (size > largestFrame_)
        largestFrame_ = size;
    return taken;
}

bool AVI_WRITER::Close() {
    if (!IsOpen())
        return false;
    const bool finished = Finish();
    const int error = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    const std::string part = path_ + ".part";
    // The rename waits for fclose, which can still fail while writing out buffered data.
    if (finished && closed && std::rename(part.c_str(), path_.c_str()) == 0)
        return true;
    errno = finished && closed ? errno : error;
    return false;
}

// Expects the file position just after the last frame, where the index belongs.
bool AVI_WRITER::Finish() {
    std::uint8_t header[8];
    std::memcpy(header, "idx1", 4);
    Store32(header + 4, static_cast<std::uint32_t>(index_.size() * 16));
    if (!Put(header, 8))
        return false;
    for (const ENTRY& entry : index_) {
        std::uint8_t e[16];
        Store32(e, entry.id);
        Store32(e + 4, entry.flags);
        Store32(e + 8, entry.offset);
        Store32(e + 12, entry.size);
        if (!Put(e, 16))
            return false;
    }
    // Read before patching, because Patch moves the file position.
    const long end = std::ftell(file_);
    const std::uint32_t frames = static_cast<std::uint32_t>(index_.size());
    const std::uint32_t buffer = largestFrame_ + 8;
    // The RIFF size leaves out its own id and size field, hence the 8. The data is forced to disk
    // before Close renames the file.
    return end > 0 && Patch(kRiffSize, static_cast<std::uint32_t>(end - 8)) &&
           Patch(kAvihMaxBytesPerSecond, buffer * static_cast<std::uint32_t>(framesPerSecond_)) &&
           Patch(kAvihTotalFrames, frames) && Patch(kAvihSuggestedBuffer, buffer) &&
           Patch(kStrhLength, frames) && Patch(kStrhSuggestedBuffer, buffer) &&
           Patch(moviSizeOffset_, moviBytes_) && std::fflush(file_) == 0 && ::fdatasync(fileno(file_)) == 0;
}

bool AVI_WRITER::Put(const void* data, std::size_t size) {
    return size == 0 || std::fwrite(data, 1, size, file_) == size;
}

bool AVI_WRITER::Patch(long offset, std::uint32_t value) {
    std::uint8_t bytes[4];
    Store32(bytes, value);
    return std::fseek(file_, offset, SEEK_SET) == 0 && Put(bytes, 4);
}

// Counts the blocks open to unprivileged users. The path has to exist; a failed query gives -1,
// which is distinct from a full disk's 0.
long long FreeDiskBytes(const std::string& path) {
    struct statvfs info;
    if (::statvfs(path.c_str(), &info) != 0)
        return -1;
    return static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
}

}  // namespace platform
