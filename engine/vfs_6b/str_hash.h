#pragma once

// STRHASH<V>: the open-addressing text hash of a 6B volume. Entries hold the
// CRC-32 of a text, its length and a value; the text itself lives with the
// value's owner, and lookups compare it through the caller's predicate, so
// two different texts with one CRC-32 and length get entries of their own.
//
// Probing starts at crc mod (capacity - 1) and steps by 13 modulo the
// capacity (a power of two). The table starts small and doubles its capacity
// (placing the entries again) whenever it would become more than half full,
// so probe sequences stay short and a table never overflows. Storage is
// allocated on the first insertion.

#include <cstdint>
#include <utility>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace VFS6B {

// CRC-32 (zlib crc32, initial value 0) of the text's bytes.
std::uint32_t TextCrc(const CORE::STRING& text);

// Raises CORE::IOException when a table cannot grow any more.
[[noreturn]] void RaiseHashOverflow(int capacity, const CORE::STRING& text);

template <class V>
class STRHASH {
public:
    static constexpr int INITIAL_SIZE = 0x1000;
    static constexpr int EMPTY_LENGTH = -666;
    static constexpr int STEP = 13;
    static constexpr int MAX_SIZE = 1 << 26;

    struct ENTRY {
        std::uint32_t crc = 0;
        std::int32_t length = EMPTY_LENGTH;
        V value{};
    };

    // The entry whose CRC-32 and length match the text's and for whose value
    // equal(value) holds; null when there is none.
    template <class EQ>
    ENTRY* Find(const CORE::STRING& text, EQ equal) {
        return Find(TextCrc(text), text.Length(), equal);
    }
    template <class EQ>
    ENTRY* Find(std::uint32_t crc, int length, EQ equal) {
        if (entries_.IsEmpty())
            return nullptr;
        int i = Start(crc);
        for (int n = 0; n < capacity_; ++n) {
            ENTRY& entry = entries_[i];
            if (entry.length == EMPTY_LENGTH)
                return nullptr;
            if (entry.crc == crc && entry.length == length && equal(entry.value))
                return &entry;
            i = Next(i);
        }
        return nullptr;
    }

    // Adds an entry for the text (which the caller found absent).
    ENTRY& Insert(const CORE::STRING& text, V value) {
        if (entries_.IsEmpty())
            entries_.Resize(static_cast<std::size_t>(capacity_));
        if (2 * (Count() + 1) > capacity_)
            Grow(text);
        --free_;
        const std::uint32_t crc = TextCrc(text);
        ENTRY& entry = FirstEmpty(crc);
        entry.crc = crc;
        entry.length = text.Length();
        entry.value = std::move(value);
        return entry;
    }

    // All entries empty, the capacity back to the initial size, storage freed.
    void Clear() {
        entries_.ReleaseArrayStorage();
        capacity_ = INITIAL_SIZE;
        free_ = INITIAL_SIZE;
    }

    int Capacity() const { return capacity_; }
    int FreeCount() const { return free_; }
    int Count() const { return capacity_ - free_; }

    // Calls f(entry) for every used entry.
    template <class F>
    void ForEach(F f) {
        for (ENTRY& entry : entries_)
            if (entry.length != EMPTY_LENGTH)
                f(entry);
    }

private:
    int Start(std::uint32_t crc) const {
        return static_cast<int>(crc % static_cast<std::uint32_t>(capacity_ - 1));
    }
    int Next(int i) const { return (i + STEP) & (capacity_ - 1); }

    ENTRY& FirstEmpty(std::uint32_t crc) {
        int i = Start(crc);
        while (entries_[i].length != EMPTY_LENGTH) i = Next(i);
        return entries_[i];
    }

    void Grow(const CORE::STRING& text) {
        if (capacity_ >= MAX_SIZE)
            RaiseHashOverflow(capacity_, text);
        CORE::ARRAY<ENTRY> old(std::move(entries_));
        const int oldCapacity = capacity_;
        capacity_ *= 2;
        free_ += capacity_ - oldCapacity;
        entries_.Resize(static_cast<std::size_t>(capacity_));
        for (ENTRY& entry : old) {
            if (entry.length == EMPTY_LENGTH)
                continue;
            ENTRY& place = FirstEmpty(entry.crc);
            place.crc = entry.crc;
            place.length = entry.length;
            place.value = std::move(entry.value);
        }
    }

    CORE::ARRAY<ENTRY> entries_;
    int capacity_ = INITIAL_SIZE;
    int free_ = INITIAL_SIZE;
};

}  // namespace VFS6B
