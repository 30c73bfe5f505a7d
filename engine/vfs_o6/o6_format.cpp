/*
 * Converts integers and short strings between memory and the folder-file byte layout. Writers go
 * through O6_IMAGE_WRITER, which appends to a caller's array, while O6_STREAM_READER pulls items
 * through its buffer, with Bytes as the one path that calls Refill. The direct forms use the same
 * encoding without reading ahead.
 */
#include "vfs_o6/o6_format.h"

#include <algorithm>
#include <cstring>

#include "core/base/byte_order.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"

namespace VFS {

namespace {

// The line IFILE::ReadExactly reports its short reads with.
constexpr int SHORT_READ_LINE = 166;

void CheckStoredLength(const CORE::STRING& text) {
    // The length byte is signed and counts the final zero: 126 characters store 127, while 127
    // would store 128 and read back as -128.
    if (text.Length() > O6_MAX_STORED_STRING)
        RaiseIOError("%s: string too long for a folder file (O6R6)", text.c_str());
}

}  // namespace

std::int32_t DecodeInt32(const unsigned char* bytes) {
    return CORE::LoadLEInt32(bytes);
}

void EncodeInt32(unsigned char* bytes, std::int32_t value) {
    CORE::StoreLEInt32(bytes, value);
}

// ---- O6_IMAGE_WRITER ----

void O6_IMAGE_WRITER::Byte(int value) {
    out_.Add(static_cast<unsigned char>(value));
}

void O6_IMAGE_WRITER::Append(const unsigned char* bytes, int count) {
    // Room grows geometrically: appending exactly would copy the image at every item.
    if (out_.Count() + count > out_.Capacity())
        out_.Reserve(std::max(out_.Capacity(), count));
    out_.AppendRange(bytes, bytes + count);
}

void O6_IMAGE_WRITER::Int32(std::int32_t value) {
    unsigned char bytes[4];
    EncodeInt32(bytes, value);
    Append(bytes, 4);
}

void O6_IMAGE_WRITER::StoredString(const CORE::STRING& text) {
    CheckStoredLength(text);
    // "abc" becomes 4, 'a', 'b', 'c', 0. The length check comes first, so a refused text leaves
    // the image untouched.
    Byte(text.Length() + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    Append(bytes, text.Length());
    Byte(0);
}

// ---- O6_STREAM_READER ----

O6_STREAM_READER::O6_STREAM_READER(IFILE& file) : file_(file) {
    // Counts from the file's current position; a position past the end counts as nothing left.
    fileLeft_ = static_cast<std::int64_t>(file.GetSize()) - file.Tell();
    if (fileLeft_ < 0)
        fileLeft_ = 0;
}

void O6_STREAM_READER::Refill() {
    const int kept = filled_ - next_;
    std::memmove(buffer_, buffer_ + next_, static_cast<size_t>(kept));
    next_ = 0;
    filled_ = kept;
    const std::int64_t room = static_cast<std::int64_t>(sizeof buffer_) - kept;
    const int want = static_cast<int>(fileLeft_ < room ? fileLeft_ : room);
    if (want <= 0)
        return;
    // This reads ahead, so the file's own position may lie beyond the items handed out so far.
    const int got = file_.Read(buffer_ + kept, want);
    if (got > 0) {
        filled_ += got;
        fileLeft_ -= got;
    }
    // Also makes Remaining() fall to what is still buffered.
    if (got < want)
        fileLeft_ = 0;  // the file ended before its size said
}

void O6_STREAM_READER::Bytes(void* out, int count) {
    auto* target = static_cast<unsigned char*>(out);
    int done = 0;
    while (done < count) {
        if (next_ == filled_) {
            Refill();
            // Still empty after a refill means the data has ended; done tells how many bytes did
            // arrive.
            if (next_ == filled_)
                RaiseShortRead(file_.GetFullName(), count, done, file_.GetFileSystemName(), SHORT_READ_LINE);
        }
        // Takes the smaller of what is wanted and what is buffered: with full reads, 20000 bytes
        // from an empty buffer come as 16384, then 3616.
        const int n = count - done < filled_ - next_ ? count - done : filled_ - next_;
        std::memcpy(target + done, buffer_ + next_, static_cast<size_t>(n));
        next_ += n;
        done += n;
    }
}

int O6_STREAM_READER::Byte() {
    unsigned char value;
    Bytes(&value, 1);
    // The sign is kept so that stored bytes from 128 up turn negative and StoredString refuses
    // them.
    return static_cast<signed char>(value);
}

std::int32_t O6_STREAM_READER::Int32() {
    unsigned char bytes[4];
    Bytes(bytes, 4);
    return DecodeInt32(bytes);
}

bool O6_STREAM_READER::StoredString(CORE::STRING& text) {
    const int length = Byte();
    // An empty text has length 1, so 0 is never a valid length. On false, text keeps its old
    // value.
    if (length <= 0)
        return false;
    char bytes[128];
    Bytes(bytes, length);
    // A length of at most 127 fits the buffer; length - 1 leaves out the final zero.
    text = CORE::STRING::FromBytes(length - 1, bytes);
    return true;
}

// ---- direct forms ----

void WriteInt32(OFILE& file, std::int32_t value) {
    unsigned char bytes[4];
    EncodeInt32(bytes, value);
    file.Write(bytes, 4);
}

std::int32_t ReadInt32(IFILE& file) {
    unsigned char bytes[4];
    file.ReadExactly(bytes, 4);
    return DecodeInt32(bytes);
}

void WriteStoredString(OFILE& file, const CORE::STRING& text) {
    O6_BYTES image;
    // Building the image first means a text that is too long raises before the file is touched.
    O6_IMAGE_WRITER(image).StoredString(text);
    file.Write(image.data(), image.Count());
}

CORE::STRING ReadStoredString(IFILE& file) {
    signed char length;
    file.ReadExactly(&length, 1);
    if (length <= 0)
        RaiseInvalidSignature("%s: invalid stored string (O6R6)", file.GetFullName().c_str());
    char bytes[128];
    file.ReadExactly(bytes, length);
    return CORE::STRING::FromBytes(length - 1, bytes);
}

}  // namespace VFS
