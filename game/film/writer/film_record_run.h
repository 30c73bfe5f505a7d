#pragma once

// A run of fixed records written straight into the record stream's buffer:
// the room for the whole run is checked once as it begins, then each record
// is one unchecked word store (or a zeroed room filled in place) at a
// cursor held in a register, and the stream takes the run's end and count
// at once when it ends. Where the buffer lacks the room the run goes to a
// spare of its own and its records take the stream's general way at the
// end, so the bytes are those of writing each record alone.
// Only the writer's sources include it.

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"

namespace FILM {

class RECORD_RUN {
public:
    // The most a run may hold: a plane's position record, its inputs and
    // its control surfaces (about 90 bytes), with the 8 bytes a word store
    // may reach past the last record.
    static constexpr std::size_t kRoom = 128;

    explicit RECORD_RUN(STREAM_WRITER& stream) : stream_(stream) { Begin(); }
    RECORD_RUN(const RECORD_RUN&) = delete;
    RECORD_RUN& operator=(const RECORD_RUN&) = delete;

    // Begins a run at the buffer's end (or in the spare).
    void Begin() {
        start_ = stream_.RunRoom(kRoom);
        if (start_ == nullptr)
            start_ = spare_;
        at_ = start_;
        records_ = 0;
    }
    // Hands the run's records to the stream; Begin starts the next run.
    void End() {
        assert(static_cast<std::size_t>(at_ - start_) + 8 <= kRoom);
        if (start_ != spare_) {
            stream_.KeepRun(at_, records_);
            return;
        }
        for (const std::uint8_t* record = spare_; record < at_;
             record += static_cast<std::size_t>(RecordLength(*record)))
            stream_.WriteRecord(record);
    }

    // A fixed record of up to 8 bytes held in an array (its length from the
    // record table, at most N): one word gathered from its bytes, stored.
    template <std::size_t N>
    void Put(const std::uint8_t (&record)[N]) {
        static_assert(N <= 8);
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (std::size_t i = 0; i < N; ++i) word |= std::uint64_t{record[i]} << (8 * i);
            std::memcpy(at_, &word, sizeof word);
        } else {
            std::memcpy(at_, record, N);
        }
        Advance(record[0]);
    }
    // Zeroed room for a fixed record of at most capacity bytes (24 at most),
    // made in place; Keep takes the record made there.
    std::uint8_t* Room(std::size_t capacity) {
        assert(capacity <= 24);
        std::memset(at_, 0, capacity);
        return at_;
    }
    void Keep(const std::uint8_t* room) { Advance(room[0]); }

private:
    void Advance(std::uint8_t opcode) {
        assert(RecordLength(opcode) > 0);
        at_ += static_cast<std::size_t>(RecordLength(opcode));
        ++records_;
    }

    STREAM_WRITER& stream_;
    std::uint8_t* start_ = nullptr;
    std::uint8_t* at_ = nullptr;
    std::uint32_t records_ = 0;
    std::uint8_t spare_[kRoom];
};

// The same puts straight to the stream, one checked record each.
struct STREAM_PUT {
    STREAM_WRITER& stream;
    template <std::size_t N>
    void Put(const std::uint8_t (&record)[N]) {
        stream.WriteArray(record);
    }
};

}  // namespace FILM
