#pragma once

// Whole-file readers over the read file system: a file's bytes (borrowed, or
// a private unscrambled copy), zero-terminated line files and the numbered
// string tables ("*.str").

#include <cstdint>
#include <memory>

#include "core/containers/array.h"

namespace GAME {

class TEXT_BUFFER {
public:
    TEXT_BUFFER() = default;
    TEXT_BUFFER(const TEXT_BUFFER&) = delete;
    TEXT_BUFFER& operator=(const TEXT_BUFFER&) = delete;
    virtual ~TEXT_BUFFER() = default;

    // With privateCopy the bytes are copied and unscrambled (whole words; a
    // tail of size mod 4 stays as stored); without, they are the file
    // system's. A missing file leaves no data and size 0. 1 when found.
    int LoadFile(const char* name, int privateCopy);
    // Takes bytes that are already plain (tests and the data tool's checks).
    void SetPlain(const void* data, int size);

    const unsigned char* Data() const { return data_; }
    int Size() const { return size_; }
    bool Owned() const { return copy_ != nullptr; }

private:
    const unsigned char* data_ = nullptr;
    int size_ = 0;
    std::unique_ptr<unsigned char[]> copy_;
};

// Zero-terminated lines of a prepared file; a last line without its
// terminator ends at the end of the data.
class TEXT_READER : public TEXT_BUFFER {
public:
    int Open(const char* name);
    int CountLines();
    // The next line, or null at the end of the data.
    const char* NextLine();
    int LineIndex() const { return lineIndex_; }

private:
    void Restart();

    const unsigned char* cursor_ = nullptr;
    int lineCount_ = -1;
    int lineIndex_ = 0;
    CORE::ARRAY<char> lastLine_;  // a copy of an unterminated last line
};

class STRING_TABLE {
public:
    STRING_TABLE() = default;
    explicit STRING_TABLE(const char* name) { Load(name); }
    STRING_TABLE(const STRING_TABLE&) = delete;
    STRING_TABLE& operator=(const STRING_TABLE&) = delete;

    // Adds the numbers the file fills; a missing file or one shorter than its
    // 8-byte head changes nothing. Answers 1 when the file was taken.
    int Load(const char* name);
    // Stores the entries of plain bytes (a file's unscrambled content).
    int LoadPlain(const void* data, int size);
    // The text of number n, or null.
    const char* GetString(int n) const;
    int Count() const { return strings_.Count(); }
    void Clear();
    void Destroy() { Clear(); }

private:
    int Store(TEXT_BUFFER& buffer);

    CORE::ARRAY<std::unique_ptr<TEXT_BUFFER>> buffers_;
    CORE::ARRAY<const char*> strings_;
};

}  // namespace GAME
