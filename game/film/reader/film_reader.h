#pragma once

// The film reader: the record stream of a film read one tick (40 ms of film
// time) at a time in either direction, each record handed to
// DispatchRecord, with comment records the viewer inserts kept beside the
// loaded film and written into it by SaveEdited.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"

namespace FILM {

class READER {
public:
    READER() = default;
    virtual ~READER() = default;
    READER(const READER&) = delete;
    READER& operator=(const READER&) = delete;

    // Loads a film; false (and no header) when it is not one: no stream, no
    // records, or a first record that is not a film header.
    bool Open(const std::string& path, int step);
    bool OpenBytes(std::string bytes, int step);
    bool HasHeader() const { return header_.has_value(); }
    const HEADER& Header() const { return *header_; }

    // Plays the opening records up to the first tick, which becomes the
    // first position.
    void Start();
    // One tick in the playing direction: 1 after a tick (or at the end),
    // 0 when the records ran out before a tick.
    int Step();
    // As many steps as real time went on since the clock reference.
    int StepTo(std::int64_t now);
    // 0 when already at the end in that direction; else 1.
    int SetDirection(bool forward, std::int64_t now);

    bool Forward() const { return forward_; }
    std::int32_t FilmTime() const { return filmTime_; }
    bool AtEnd() const { return forward_ ? stream_.AtEnd() : stream_.AtFirst(); }
    // Where the readable records end when more bytes follow (a film cut
    // short or damaged there); 0 when every byte was read.
    std::size_t DamagedFrom() const {
        const std::size_t end = stream_.End();
        return end < stream_.Bytes().size() ? end : 0;
    }
    std::int64_t ClockReference() const { return clock_; }
    void SetClockReference(std::int64_t now) { clock_ = now; }

    // Comments inserted while playing; the last one met can be deleted.
    void InsertRecord(const std::uint8_t* record);
    bool DeleteInsert();
    std::size_t InsertCount() const { return inserts_.size(); }
    std::int32_t LastInsertTime() const { return lastInsertTime_; }
    bool IsCommentRecent() const;
    // Writes the film with every insert at its place; false on a failed
    // create or write (the partial file is left to the caller).
    bool SaveEdited(const std::string& path) const;

protected:
    // Every record of opcode 10 and up met while playing, in playing order.
    // A plain reader (not one derived from it) walks its records without
    // handing them over.
    virtual void DispatchRecord(RECORD /*record*/) {}
    // One tick's records walked by the stream in the playing direction when
    // no insert is to be met, each of opcode 10 and up handed to
    // DispatchRecord: true when the tick was met. A reader that hands its
    // records elsewhere walks them through WalkTick with its own hand-over,
    // called directly for every record.
    virtual bool StepTick();
    template <typename EACH>
    bool WalkTick(EACH&& each) {
        return WalkWholeTick([&each](RECORD record) {
            if (record[0] >= 10)
                each(record);
        });
    }
    // As WalkTick, handing over the records under opcode 10 too.
    template <typename EACH>
    bool WalkWholeTick(EACH&& each) {
        return forward_ ? stream_.NextUntil(kFrameTick, each) : stream_.PrevUntil(kFrameTick, each);
    }

private:
    struct INSERT {
        std::size_t anchor;
        std::vector<std::uint8_t> record;
    };
    bool Load(bool loaded, int step);
    RECORD Read();
    RECORD ReadBesideInserts();

    STREAM_READER stream_;
    std::optional<HEADER> header_;
    bool forward_ = true;
    std::int32_t filmTime_ = 0;
    int step_ = 40;
    std::int64_t clock_ = 0;
    std::vector<INSERT> inserts_;  // sorted by anchor, stable
    std::size_t metAt_ = 0;        // cursor at which inserts are being met
    bool metForward_ = true;
    std::size_t met_ = 0;              // inserts met there so far
    std::optional<std::size_t> last_;  // the insert met or made last
    std::int32_t lastInsertTime_ = -1;
    bool handsOver_ = true;  // false for a plain reader, which only walks
};

}  // namespace FILM
