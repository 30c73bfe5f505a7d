/*
 * Lets an engine picture writer run against memory: EncodePicture wraps a local string in a
 * BYTES_OSTREAM, passes it to the writer with the pixels and returns the bytes that Write
 * appended.
 */
#pragma once

// The bytes a picture codec of the engine writes, collected in memory for
// the archive.

#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/bitmap.h"
#include "vfs/streams/streams.h"

namespace VEXDATA {

class BYTES_OSTREAM : public VFS::OSTREAM {
public:
    explicit BYTES_OSTREAM(std::string& out) : out_(out) {}
    CORE::STRING GetFullName() const override { return "picture"; }
    CORE::STRING GetName() const override { return "picture"; }
    CORE::STRING GetFileSystemName() const override { return "memory"; }
    std::uint32_t GetCapabilities() const override { return 0; }
    void SetTimes(const VFS::FILETIME*, const VFS::FILETIME*, const VFS::FILETIME*) override {}
    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) override {}
    void Write(const void* data, int count) override {
        // A zero or negative count adds nothing; without the test, a negative one would turn into
        // a huge size_t.
        if (count > 0)
            out_.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    }
    // The position is the string's whole length, so it counts from the picture's start only if the
    // string was empty at first.
    int Tell() override { return static_cast<int>(out_.size()); }
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int) override { return ""; }
    int WritePoolString(const CORE::STRING&) override { return -1; }
    void SetPoolStrings(const VFS::STRING_ARRAY&) override {}
    void Close() override {}

private:
    // Borrowed from the caller, so the string must outlive the stream.
    std::string& out_;
};

// The file the writer makes of width x height pixels (0xAARRGGBB, rows top down).
inline std::string EncodePicture(BITMAPIO::BITMAPO& writer, int width, int height,
                                 std::vector<std::uint32_t>& pixels) {
    // Declared ahead of the stream that refers to it, since locals are destroyed in reverse order.
    std::string bytes;
    GCPTR<VFS::OSTREAM> stream = new BYTES_OSTREAM(bytes);
    writer.Write(stream, width, height,
                 BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
    return bytes;
}

}  // namespace VEXDATA
