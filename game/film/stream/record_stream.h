#pragma once

// The record stream under a film: a 16-byte header ("BASE", version 3, record
// count, 0) and records back to back, each beginning with its opcode. The
// writer appends through a 16 KB buffer and touches the file only in whole
// 16384-byte blocks until it closes, so a killed recording keeps every record
// inside the blocks written. The reader takes the whole file into memory,
// checks the framing of every record once and then walks forwards and
// backwards in constant time per record.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "film/stream/film_file.h"
#include "film/stream/film_records.h"

namespace FILM {

using RECORD = std::span<const std::uint8_t>;

inline constexpr std::size_t kStreamHeaderSize = 16;
inline constexpr std::size_t kStreamBlock = 16384;
inline constexpr std::uint32_t kStreamVersion = 3;

// The 16 header bytes {"BASE", version, count, 0}.
void MakeStreamHeader(std::uint8_t out[kStreamHeaderSize], std::uint32_t version, std::uint32_t count);
// True for exactly 16 bytes of "BASE" and version 3.
bool IsStreamHeader(const std::uint8_t* bytes, std::size_t length);

// The bytes of an array of up to 8 as one little-endian word (unrolled, so
// that the compiler builds it in registers from the values stored).
template <std::size_t N>
std::uint64_t GatheredWord(const std::uint8_t (&bytes)[N]) {
    static_assert(N <= 8);
    std::uint64_t word = 0;
#pragma GCC unroll 8
    for (std::size_t i = 0; i < N; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    return word;
}

// Appends records to a file. The file is written aside in its folder and
// renamed over its name only when it closes whole and synced, so a film of
// the same name is never replaced by a broken one. After a failed write the
// writer writes nothing more and Failed() says so.
class STREAM_WRITER {
public:
    STREAM_WRITER() = default;
    ~STREAM_WRITER();
    STREAM_WRITER(const STREAM_WRITER&) = delete;
    STREAM_WRITER& operator=(const STREAM_WRITER&) = delete;

    bool Open(const std::string& path);
    // Writes straight into a file made empty for it (a recording's own new
    // file): a killed recording leaves every whole block written there.
    bool OpenInPlace(const std::string& path);
    bool IsOpen() const { return file_.IsOpen(); }
    bool Failed() const { return failed_; }
    // The file being written until Close puts it in place (in place: the file itself).
    const std::string& AsidePath() const { return aside_; }

    // One whole record (its length from the record table), counted. A
    // fixed record that fits the buffer is copied in place; the rest
    // (a variable record, a full buffer, a closed or failed stream) take
    // the general way.
    void WriteRecord(const std::uint8_t* record) {
        const int length = RecordLength(record[0]);
        if (length > 0 && fill_ + static_cast<std::uint32_t>(length) < limit_) {
            std::memcpy(buffer_ + fill_, record, static_cast<std::size_t>(length));
            fill_ += static_cast<std::uint32_t>(length);
            ++count_;
            return;
        }
        WriteRecordAnyway(record);
    }
    // As WriteRecord for a record held in an array of capacity bytes: the
    // whole array is copied when it fits (a copy of a size known where it is
    // called, so no library call), only the record's length kept.
    void WriteRecordIn(const std::uint8_t* record, std::size_t capacity) {
        const int length = RecordLength(record[0]);
        if (length > 0 && static_cast<std::size_t>(length) <= capacity && capacity <= kMaxFixedCopy &&
            fill_ + capacity < limit_) {
            std::memcpy(buffer_ + fill_, record, capacity);
            fill_ += static_cast<std::uint32_t>(length);
            ++count_;
            return;
        }
        WriteRecord(record);
    }
    // As WriteRecordIn for a record just built in an array: one of up to 8
    // bytes goes to the buffer as a word gathered from its bytes, so the
    // bytes just stored one by one are not loaded back as a wider word (a
    // load that waits for the stores to retire).
    template <std::size_t N>
    void WriteArray(const std::uint8_t (&record)[N]) {
        if constexpr (N <= 8 && std::endian::native == std::endian::little) {
            const int length = RecordLength(record[0]);
            if (length > 0 && static_cast<std::size_t>(length) <= N && fill_ + 8 < limit_) {
                const std::uint64_t word = GatheredWord(record);
                std::memcpy(buffer_ + fill_, &word, sizeof word);
                fill_ += static_cast<std::uint32_t>(length);
                ++count_;
                return;
            }
        }
        WriteRecordIn(record, N);
    }
    // Room for a fixed record of at most capacity bytes made in place: the
    // zeroed bytes at the buffer's end, or the zeroed spare when the buffer
    // has no room (or the stream is closed or failed). KeepRecord then
    // writes the record made there.
    std::uint8_t* RecordRoom(std::uint8_t* spare, std::size_t capacity) {
        std::uint8_t* room = fill_ + capacity < limit_ ? buffer_ + fill_ : spare;
        std::memset(room, 0, capacity);
        return room;
    }
    void KeepRecord(const std::uint8_t* room, std::size_t capacity) {
        const int length = RecordLength(room[0]);
        if (room == buffer_ + fill_ && length > 0 && static_cast<std::size_t>(length) <= capacity) {
            fill_ += static_cast<std::uint32_t>(length);
            ++count_;
        } else if (room != buffer_ + fill_) {
            WriteRecord(room);
        }
    }
    // A variable record given as its first L bytes; the trailing L is added.
    void WriteVariable(const std::uint8_t* record);
    // Bytes without counting a record.
    void Append(const std::uint8_t* bytes, std::size_t length);
    // Puts the record over the first record (file offset 16); flushes first.
    void RewriteFirstRecord(const std::uint8_t* record, std::size_t length);
    // Flushes, writes the header with the final count, syncs and puts the
    // file in place. False when anything failed (the file aside is removed).
    bool Close();

    std::uint32_t RecordCount() const { return count_; }

private:
    // Arrays larger than this (a record of up to 256 bytes) are copied by length.
    static constexpr std::size_t kMaxFixedCopy = 64;
    void WriteRecordAnyway(const std::uint8_t* record);
    bool WriteFile(std::int64_t offset, const void* bytes, std::size_t length);
    void Flush();
    bool Begin(const std::string& path, bool inPlace);

    FILM_FILE file_;
    bool failed_ = false;
    std::string path_;
    std::string aside_;
    bool inPlace_ = false;
    std::int64_t fileEnd_ = 0;
    std::uint32_t fill_ = 0;
    // The buffer's size while the stream is open and has not failed, else
    // 0: one bound for the records copied in place.
    std::uint32_t limit_ = 0;
    std::uint32_t count_ = 0;
    std::uint8_t buffer_[kStreamBlock] = {};
};

// The length of a whole record from its first bytes (available of them
// readable): 0 when it is not a sound record (unknown opcode, a variable
// record whose length bytes disagree or that runs past available).
inline std::size_t RecordSize(const std::uint8_t* record, std::size_t available) {
    if (available == 0 || !IsKnownOpcode(record[0]))
        return 0;
    const int length = RecordLength(record[0]);
    if (length > 0)
        return static_cast<std::size_t>(length) <= available ? static_cast<std::size_t>(length) : 0;
    // A variable record: L at byte 1 and again at byte L.
    if (available < 2 || record[1] == 0)
        return 0;
    const std::size_t size = static_cast<std::size_t>(record[1]) + 1;
    if (size > available || record[size - 1] != record[1])
        return 0;
    return size;
}

// Reads a stream held whole in memory. Only the complete, well-framed
// records from the start are kept: the stream ends before the first cut or
// damaged record, whatever its header counts (a recording that was killed
// counts 0 and is found by the same walk). Each record's framing is checked
// once, when the walk forwards first reaches it (End and RecordCount walk
// the rest at once), so a film is read in one pass.
class STREAM_READER {
public:
    // False (and no records) for a block under 16 bytes, another magic or a
    // version other than 3.
    bool OpenBytes(std::string bytes);
    bool OpenFile(const std::string& path);

    RECORD Next() {
        const std::uint8_t* at = bytes_.get() + cursor_;
        std::size_t size = 0;
        if (cursor_ < checked_) {
            // Framed already (walked back over): the opcode history and the
            // length table (or a variable record's length byte) give the size.
            const int length = RecordLength(history_[historyCursor_]);
            size = length > 0 ? static_cast<std::size_t>(length) : at[1] + 1u;
        } else if (const int length = complete_ || cursor_ >= size_ ? 0 : RecordLength(at[0]);
                   length > 0 && static_cast<std::size_t>(length) <= size_ - cursor_) {
            // A fixed record met for the first time, whole: taken in as it is read.
            size = static_cast<std::size_t>(length);
            history_[historyCount_++] = at[0];
            checked_ += size;
        } else if ((size = CheckAhead()) == 0) {
            return {};
        }
        cursor_ += size;
        ++historyCursor_;
        return RECORD(at, size);
    }
    RECORD Prev() {
        if (cursor_ <= first_ || historyCursor_ == 0)
            return {};
        const std::uint8_t* data = bytes_.get();
        const int length = RecordLength(history_[--historyCursor_]);
        // A fixed record is found through the opcode history, a variable
        // one through its trailing length byte.
        const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : data[cursor_ - 1] + 1u;
        cursor_ -= size;
        return RECORD(data + cursor_, size);
    }
    // Walks forwards (backwards) record by record as Next (Prev) does, up to
    // and over the first record of opcode stop, handing each other record to
    // each: true when the stop was met, false when the records ran out. The
    // walk keeps its place in locals and puts it in the cursor before every
    // hand-over, so each may look at the stream but not move it.
    // NO_HAND_OVER walks without handing anything over (the cursor is put
    // once, at the end).
    // A walk that hands nothing over checks the whole stream at once on
    // its first step and then jumps from stop to stop through their
    // places kept then.
    struct NO_HAND_OVER {
        void operator()(RECORD) const {}
    };
    template <typename EACH>
    bool NextUntil(std::uint8_t stop, EACH&& each);
    template <typename EACH>
    bool PrevUntil(std::uint8_t stop, EACH&& each);
    // The cursor becomes the first position: nothing before it is read again.
    void Rebase();
    // Where the record before the cursor starts and the one at it ends (the
    // cursor itself when there is none).
    std::size_t PreviousStart() const;
    std::size_t NextEnd() const;

    bool AtEnd() const {
        // A record framed already, or a whole fixed one the walk will take
        // in as it reads it, follows; otherwise the check decides.
        if (cursor_ < checked_)
            return false;
        if (!complete_ && cursor_ < size_) {
            const int length = RecordLength(bytes_[cursor_]);
            if (length > 0 && static_cast<std::size_t>(length) <= size_ - cursor_)
                return false;
        }
        return NextEnd() == cursor_;
    }
    bool AtFirst() const { return cursor_ == first_; }

    std::size_t Cursor() const { return cursor_; }
    std::size_t First() const { return first_; }
    // Where the sound records end.
    std::size_t End() const;
    // The records readable in the whole stream (from the header on).
    std::uint32_t RecordCount() const;
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }

private:
    // Checks the record after the checked part (all of them when whole) and
    // takes it in: the bytes newly checked, 0 when the sound records end
    // there.
    std::size_t CheckAhead(bool whole = false) const;

    // Checks every record not checked yet and keeps the place of every
    // record of opcode stop, for the walks handing nothing over.
    void Index(std::uint8_t stop);
    void CheckRestKeepingStops(std::uint8_t stop, std::size_t at);
    // Those walks, from stop to stop.
    bool NextStop();
    bool PrevStop();
    // The first stop kept at the history index or after it.
    std::size_t StopAtOrAfter(std::size_t index);

    // Taken over from the caller or the file: the whole stream, and room
    // for the opcode of every record it can hold (one a byte), neither
    // filled beforehand.
    bool Take(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size);

    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
    // The opcode of every record checked, in order, and where the checked
    // part ends; both grow as the walk first reaches a record.
    std::unique_ptr<std::uint8_t[]> history_;
    // The flag between the two counts keeps them apart: stored side by
    // side, the compiler pairs them in one vector register through the
    // walk's loop, a round trip between register files on every record.
    mutable std::size_t historyCount_ = 0;
    mutable bool complete_ = true;  // every record is checked
    mutable std::size_t checked_ = kStreamHeaderSize;
    std::size_t historyCursor_ = 0;
    // The records of opcode stop_ by history index and offset, once
    // indexed, and the one a walk met last or next (a hint).
    struct STOP {
        std::size_t index;
        std::size_t offset;
    };
    std::unique_ptr<STOP[]> stops_;
    std::size_t stopCount_ = 0;
    bool indexed_ = false;
    std::uint8_t stop_ = 0;
    std::size_t nextStop_ = 0;
    // The history's place at the first position.
    std::size_t firstHistory_ = 0;
    std::size_t first_ = kStreamHeaderSize;
    std::size_t cursor_ = kStreamHeaderSize;
};

template <typename EACH>
bool STREAM_READER::NextUntil(std::uint8_t stop, EACH&& each) {
    constexpr bool kWalkOnly = std::is_same_v<std::decay_t<EACH>, NO_HAND_OVER>;
    if constexpr (kWalkOnly) {
        if (!indexed_ || stop_ != stop)
            Index(stop);
        return NextStop();
    }
    // Locals throughout: the history's byte stores could otherwise alias
    // every member the loop reads.
    const std::uint8_t* const data = bytes_.get();
    std::uint8_t* const history = history_.get();
    const std::size_t size = size_;
    std::size_t cursor = cursor_, historyCursor = historyCursor_;
    // Past the checked part the walk checks as it goes, so the checked part
    // ends at the cursor and the history at the cursor's record: checked
    // and count are not kept in step there, only brought up at the end (and
    // before anything looks at the members).
    std::size_t checked = checked_, count = historyCount_;
    bool complete = complete_, met = false;
    const auto put = [&] {
        cursor_ = cursor;
        historyCursor_ = historyCursor;
        if (cursor > checked) {
            checked = cursor;
            count = historyCursor;
        }
        checked_ = checked;
        historyCount_ = count;
    };
    for (;;) {
        const std::uint8_t* const at = data + cursor;
        std::uint8_t opcode = 0;
        std::size_t step = 0;
        int length = 0;
        if (cursor < checked) {
            // Framed already: the length table (or a variable record's length byte).
            opcode = at[0];
            length = RecordLength(opcode);
            step = length > 0 ? static_cast<std::size_t>(length) : at[1] + 1u;
        } else if (!complete && cursor < size && (length = RecordLength(opcode = at[0])) > 0 &&
                   static_cast<std::size_t>(length) <= size - cursor) {
            // A fixed record met for the first time, whole: taken in as it is read.
            step = static_cast<std::size_t>(length);
            history[historyCursor] = opcode;
        } else {
            put();
            step = CheckAhead();
            checked = checked_;
            count = historyCount_;
            complete = complete_;
            if (step == 0)
                break;
            opcode = at[0];
        }
        cursor += step;
        ++historyCursor;
        if (opcode == stop) {
            met = true;
            break;
        }
        if constexpr (!kWalkOnly) {
            put();
            each(RECORD(at, step));
        }
    }
    put();
    return met;
}

template <typename EACH>
bool STREAM_READER::PrevUntil(std::uint8_t stop, EACH&& each) {
    constexpr bool kWalkOnly = std::is_same_v<std::decay_t<EACH>, NO_HAND_OVER>;
    if constexpr (kWalkOnly) {
        if (!indexed_ || stop_ != stop)
            Index(stop);
        return PrevStop();
    }
    const std::uint8_t* data = bytes_.get();
    const std::uint8_t* history = history_.get();
    const std::size_t first = first_;
    std::size_t cursor = cursor_, historyCursor = historyCursor_;
    while (cursor > first && historyCursor != 0) {
        const std::uint8_t opcode = history[--historyCursor];
        // A fixed record is found through the opcode history, a variable
        // one through its trailing length byte.
        const int length = RecordLength(opcode);
        const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : data[cursor - 1] + 1u;
        cursor -= size;
        if (opcode == stop) {
            cursor_ = cursor;
            historyCursor_ = historyCursor;
            return true;
        }
        if constexpr (!kWalkOnly) {
            cursor_ = cursor;
            historyCursor_ = historyCursor;
            each(RECORD(data + cursor, size));
        }
    }
    cursor_ = cursor;
    historyCursor_ = historyCursor;
    return false;
}

}  // namespace FILM
