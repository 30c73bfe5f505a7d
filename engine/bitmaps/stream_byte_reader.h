#pragma once

// Byte-wise reading of an input stream through a 4096-byte buffer, for the
// decoders that take their input a few bytes at a time (TGA run-length
// packets, BMP rows, GIF blocks). Reading past the end raises the stream's
// CORE::IOException, as an exact read does.

namespace VFS {
class ISTREAM;
}  // namespace VFS

namespace BITMAPIO {

class STREAM_BYTE_READER {
public:
    explicit STREAM_BYTE_READER(VFS::ISTREAM& stream) : stream_(stream) {}
    STREAM_BYTE_READER(const STREAM_BYTE_READER&) = delete;
    STREAM_BYTE_READER& operator=(const STREAM_BYTE_READER&) = delete;

    unsigned char Byte() {
        if (cursor_ == end_)
            Refill();
        return *cursor_++;
    }
    // Exactly count bytes.
    void Bytes(void* out, int count);
    // Passes over count bytes (nothing for count <= 0).
    void Skip(long long count);
    // Bytes consumed from the start of the stream.
    long long Position() const;

private:
    void Refill();

    VFS::ISTREAM& stream_;
    unsigned char buffer_[4096];
    const unsigned char* cursor_ = buffer_;
    const unsigned char* end_ = buffer_;
};

}  // namespace BITMAPIO
