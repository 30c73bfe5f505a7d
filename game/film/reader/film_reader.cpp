#include "film/reader/film_reader.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "film/stream/film_file.h"

namespace FILM {

bool READER::Open(const std::string& path, int step) {
    return Load(stream_.OpenFile(path), step);
}

bool READER::OpenBytes(std::string bytes, int step) {
    return Load(stream_.OpenBytes(std::move(bytes)), step);
}

bool READER::Load(bool loaded, int step) {
    // A plain reader has nobody to hand its records to: it only walks them.
    handsOver_ = typeid(*this) != typeid(READER);
    header_.reset();
    forward_ = true;
    filmTime_ = 0;
    step_ = step > 0 ? step : 40;
    inserts_.clear();
    last_.reset();
    lastInsertTime_ = -1;
    if (!loaded || stream_.AtEnd())
        return false;
    const RECORD first = stream_.Next();
    if (first.size() != kHeaderSize || first[0] != 0)
        return false;
    header_.emplace();
    std::memcpy(header_->data(), first.data(), kHeaderSize);
    stream_.Rebase();
    metAt_ = stream_.Cursor();
    return true;
}

// Without inserts nothing is met beside the stream (an insert made later
// starts its own count).
inline RECORD READER::Read() {
    if (inserts_.empty())
        return forward_ ? stream_.Next() : stream_.Prev();
    return ReadBesideInserts();
}

RECORD READER::ReadBesideInserts() {
    const std::size_t cursor = stream_.Cursor();
    if (cursor != metAt_ || forward_ != metForward_) {
        metAt_ = cursor;
        metForward_ = forward_;
        met_ = 0;
    }
    // The inserts anchored at the cursor come before the stream record, in
    // their order forwards and in reverse backwards.
    const auto low =
        std::lower_bound(inserts_.begin(), inserts_.end(), cursor,
                         [](const INSERT& insert, std::size_t at) { return insert.anchor < at; });
    auto high = low;
    while (high != inserts_.end() && high->anchor == cursor) ++high;
    const std::size_t group = static_cast<std::size_t>(high - low);
    if (met_ < group) {
        const std::size_t index =
            static_cast<std::size_t>(low - inserts_.begin()) + (forward_ ? met_ : group - 1 - met_);
        ++met_;
        last_ = index;
        lastInsertTime_ = filmTime_;
        return RECORD(inserts_[index].record.data(), inserts_[index].record.size());
    }
    return forward_ ? stream_.Next() : stream_.Prev();
}

void READER::Start() {
    if (!header_)
        return;
    for (RECORD record = Read(); !record.empty(); record = Read()) {
        if (record[0] == kFrameTick) {
            stream_.Prev();
            stream_.Rebase();
            stream_.Next();
            metAt_ = stream_.Cursor();
            met_ = 0;
            break;
        }
        if (record[0] >= 10)
            DispatchRecord(record);
    }
    filmTime_ = 0;
}

int READER::Step() {
    if (!header_ || AtEnd())
        return 1;
    filmTime_ += forward_ ? step_ : -step_;
    // Nothing to meet beside the stream: the stream walks the step itself.
    if (inserts_.empty())
        return StepTick() ? 1 : 0;
    for (RECORD record = ReadBesideInserts(); !record.empty(); record = ReadBesideInserts()) {
        if (record[0] == kFrameTick)
            return 1;
        if (record[0] >= 10)
            DispatchRecord(record);
    }
    return 0;
}

bool READER::StepTick() {
    if (handsOver_)
        return WalkTick([this](RECORD record) { DispatchRecord(record); });
    const STREAM_READER::NO_HAND_OVER walk;
    return forward_ ? stream_.NextUntil(kFrameTick, walk) : stream_.PrevUntil(kFrameTick, walk);
}

int READER::StepTo(std::int64_t now) {
    const std::int64_t steps = (now - clock_) / step_;
    if (steps <= 0)
        return 0;
    clock_ += steps * step_;
    int result = 0;
    for (std::int64_t i = 0; i < steps; ++i) {
        result = Step();
        if (result == 0 || AtEnd())
            break;
    }
    return result;
}

int READER::SetDirection(bool forward, std::int64_t now) {
    if (!header_ || (forward ? stream_.AtEnd() : stream_.AtFirst()))
        return 0;
    clock_ = now;
    if (forward == forward_)
        return 1;
    forward_ = forward;
    // Step over the tick that ended the last step; inserts anchored beside
    // it belong to the next step in the old direction and are not met.
    if (forward)
        stream_.Next();
    else
        stream_.Prev();
    return 1;
}

void READER::InsertRecord(const std::uint8_t* record) {
    if (!header_)
        return;
    const std::size_t size = RecordSize(record, 256);
    if (size == 0)
        return;
    // The anchor is the record boundary beside the last record read: before
    // it forwards, after it backwards (after a step, both sides of its
    // tick), so the comment shows in the same step either way and is saved
    // between whole records.
    const std::size_t cursor = stream_.Cursor();
    std::size_t anchor = forward_ ? stream_.PreviousStart() : stream_.NextEnd();
    if (anchor == cursor)
        anchor = forward_ ? stream_.NextEnd() : stream_.PreviousStart();
    const auto at =
        std::upper_bound(inserts_.begin(), inserts_.end(), anchor,
                         [](std::size_t value, const INSERT& insert) { return value < insert.anchor; });
    const auto placed = inserts_.insert(at, INSERT{anchor, std::vector<std::uint8_t>(record, record + size)});
    last_ = static_cast<std::size_t>(placed - inserts_.begin());
    met_ = 0;
    metAt_ = static_cast<std::size_t>(-1);
    lastInsertTime_ = filmTime_;
}

bool READER::DeleteInsert() {
    if (inserts_.empty())
        return false;
    const std::size_t index = last_ && *last_ < inserts_.size() ? *last_ : forward_ ? 0 : inserts_.size() - 1;
    inserts_.erase(inserts_.begin() + static_cast<std::ptrdiff_t>(index));
    last_.reset();
    metAt_ = static_cast<std::size_t>(-1);
    lastInsertTime_ = -1;
    return true;
}

bool READER::IsCommentRecent() const {
    return lastInsertTime_ >= 0 && filmTime_ >= lastInsertTime_ && filmTime_ <= lastInsertTime_ + 3000;
}

bool READER::SaveEdited(const std::string& path) const {
    if (!header_)
        return false;
    const std::string_view bytes = stream_.Bytes();
    std::string out;
    out.reserve(stream_.End() + inserts_.size() * 256);
    std::uint8_t streamHeader[kStreamHeaderSize];
    MakeStreamHeader(streamHeader, kStreamVersion,
                     stream_.RecordCount() + static_cast<std::uint32_t>(inserts_.size()));
    out.append(reinterpret_cast<const char*>(streamHeader), kStreamHeaderSize);
    out.append(reinterpret_cast<const char*>(header_->data()), kHeaderSize);
    std::size_t at = kStreamHeaderSize + kHeaderSize;
    for (const INSERT& insert : inserts_) {
        out.append(bytes.substr(at, insert.anchor - at));
        out.append(reinterpret_cast<const char*>(insert.record.data()), insert.record.size());
        at = insert.anchor;
    }
    out.append(bytes.substr(at, stream_.End() - at));

    FILM_FILE file;
    return file.Open(path) && file.WriteAt(0, out.data(), out.size()) && file.Sync();
}

}  // namespace FILM
