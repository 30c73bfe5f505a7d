/*
 * Holds a file's bytes in memory and hands out the text in them as zero-terminated strings, line
 * after line or by number. LoadFile borrows the read file system's bytes or makes an unscrambled
 * copy with a zero behind it, which ends a last string that has no terminator. Apart from a copied
 * last line, the pointers handed out lead into the buffer and end with it, so STRING_TABLE keeps
 * the buffers it has read from.
 */
#include "files/text_buffer.h"

#include <cstring>

#include "core/base/byte_order.h"
#include "files/read_file_system.h"
#include "files/word_scrambler.h"

namespace GAME {

namespace {

constexpr int kTableHead = 8;
// The highest number a string table may fill (keeps a lying head from
// reserving gigabytes).
constexpr std::int32_t kLargestNumber = 1 << 20;

}  // namespace

int TEXT_BUFFER::LoadFile(const char* name, int privateCopy) {
    copy_.reset();
    data_ = nullptr;
    size_ = 0;
    RFILE file(name);
    if (file.IsOpen() == 0)
        return 0;
    size_ = file.GetSize();
    if (privateCopy == 0) {
        // The borrowed pointer outlives the local RFILE, so it holds only as long as the file
        // system keeps the file's data.
        data_ = file.Data();
        return 1;
    }
    // One byte more, always zero, so that a last string ends inside the copy.
    copy_.reset(new unsigned char[static_cast<std::size_t>(size_) + 1]);
    std::memcpy(copy_.get(), file.Data(), static_cast<std::size_t>(size_));
    copy_[static_cast<std::size_t>(size_)] = 0;
    UnscrambleWords(copy_.get(), static_cast<std::size_t>(size_));
    data_ = copy_.get();
    return 1;
}

void TEXT_BUFFER::SetPlain(const void* data, int size) {
    size_ = size < 0 ? 0 : size;
    // The old copy is released before the new bytes are read, so data must not point into this
    // buffer. With size 0 nothing is read from data, which may then be null.
    copy_.reset(new unsigned char[static_cast<std::size_t>(size_) + 1]);
    if (size_ > 0)
        std::memcpy(copy_.get(), data, static_cast<std::size_t>(size_));
    copy_[static_cast<std::size_t>(size_)] = 0;
    data_ = copy_.get();
}

int TEXT_READER::Open(const char* name) {
    const int found = LoadFile(name, 1);
    Restart();
    lineCount_ = found != 0 ? -1 : 0;
    return found;
}

void TEXT_READER::Restart() {
    cursor_ = nullptr;
    lineIndex_ = 0;
}

// Counts without moving the cursor. The bytes a, 0, 0, b make 3 lines: the second zero ends an
// empty one, and the last needs no terminator.
int TEXT_READER::CountLines() {
    int count = 0;
    const unsigned char* p = Data();
    const unsigned char* end = p + Size();
    while (p != nullptr && p < end) {
        const void* zero = std::memchr(p, 0, static_cast<std::size_t>(end - p));
        ++count;
        p = zero != nullptr ? static_cast<const unsigned char*>(zero) + 1 : end;
    }
    return lineCount_ = count;
}

const char* TEXT_READER::NextLine() {
    const unsigned char* end = Data() + Size();
    if (Data() == nullptr)
        return nullptr;
    // A null cursor stands before the first line, which therefore keeps index 0.
    if (cursor_ == nullptr) {
        cursor_ = Data();
    } else {
        const void* zero = std::memchr(cursor_, 0, static_cast<std::size_t>(end - cursor_));
        cursor_ = zero != nullptr ? static_cast<const unsigned char*>(zero) + 1 : end;
        ++lineIndex_;
    }
    if (cursor_ >= end)
        return nullptr;
    // Private copies carry a zero after the data, so the line ends in bounds.
    if (Owned() || std::memchr(cursor_, 0, static_cast<std::size_t>(end - cursor_)) != nullptr)
        return reinterpret_cast<const char*>(cursor_);
    lastLine_.Clear();
    lastLine_.AppendRange(reinterpret_cast<const char*>(cursor_), reinterpret_cast<const char*>(end));
    lastLine_.Add('\0');
    return lastLine_.data();
}

int STRING_TABLE::Load(const char* name) {
    auto buffer = std::make_unique<TEXT_BUFFER>();
    if (buffer->LoadFile(name, 1) == 0 || Store(*buffer) == 0)
        return 0;
    // strings_ now points into this buffer, so it has to be kept; a refused one is dropped with
    // nothing stored from it.
    buffers_.Add(std::move(buffer));
    return 1;
}

int STRING_TABLE::LoadPlain(const void* data, int size) {
    auto buffer = std::make_unique<TEXT_BUFFER>();
    buffer->SetPlain(data, size);
    if (Store(*buffer) == 0)
        return 0;
    buffers_.Add(std::move(buffer));
    return 1;
}

int STRING_TABLE::Store(TEXT_BUFFER& buffer) {
    if (buffer.Size() < kTableHead)
        return 0;
    const unsigned char* data = buffer.Data();
    const std::int32_t first = CORE::LoadLEInt32(data);
    const std::int32_t last = CORE::LoadLEInt32(data + 4);
    if (first < 0 || last > kLargestNumber)
        return 0;
    if (last >= strings_.Count()) {
        const int old = strings_.Count();
        strings_.Resize(last + 1);
        for (int i = old; i <= last; ++i) strings_[i] = nullptr;
    }
    // The buffer holds a zero after its data, so every string ends in bounds.
    const unsigned char* p = data + kTableHead;
    const unsigned char* end = data + buffer.Size();
    std::int64_t number = first;
    // A byte other than zero starts a string; a zero is followed by a count of further numbers to
    // leave out. From first = 10, the bytes A, 0, 0, 2, B, 0 set number 10 to "A" and, as 11 + 2 +
    // 1 = 14, number 14 to "B"; 11 to 13 keep what an earlier file gave them.
    while (p < end && number <= last) {
        if (*p != 0) {
            const char* text = reinterpret_cast<const char*>(p);
            strings_[static_cast<int>(number)] = text;
            p += std::strlen(text) + 1;
            ++number;
        } else {
            const int skip = p + 1 < end ? p[1] : 0;
            number += skip + 1;
            p += 2;
        }
    }
    return 1;
}

const char* STRING_TABLE::GetString(int n) const {
    return n >= 0 && n < strings_.Count() ? strings_[n] : nullptr;
}

void STRING_TABLE::Clear() {
    strings_.Clear();
    buffers_.Clear();
}

}  // namespace GAME
