#pragma once

// The film module's file writes on the platform's file service: whole
// buffers at an offset, checked, and synced before the file is closed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace FILM {

class FILM_FILE {
public:
    FILM_FILE() = default;
    ~FILM_FILE() { Close(); }
    FILM_FILE(const FILM_FILE&) = delete;
    FILM_FILE& operator=(const FILM_FILE&) = delete;

    // Creates (or empties) the file; with keep an existing one is opened as it is.
    bool Open(const std::string& path, bool keep = false);
    bool IsOpen() const { return open_; }
    // True only when every byte went to the file.
    bool WriteAt(std::int64_t offset, const void* bytes, std::size_t length);
    bool ReadAt(std::int64_t offset, void* bytes, std::size_t length);
    bool Sync();
    void Close();

    // The whole file at path, read in one call of its size (and whatever
    // was added while reading); false when it cannot be opened or read, or
    // is larger than a stream can count (4 GiB).
    static bool ReadWhole(const std::string& path, std::unique_ptr<std::uint8_t[]>& bytes, std::size_t& size);

private:
    int handle_ = -1;
    bool open_ = false;
};

}  // namespace FILM
