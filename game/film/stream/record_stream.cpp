/*
 * Writes and reads streams of framed records. On the writing side records collect in a buffer that
 * Append empties block by block, and one failed write shuts the writer down until it is opened
 * again. On the reading side Take adopts the bytes, and the framing check notes each sound
 * record's opcode in a history. The reader's place is a pair, a byte offset and a history index,
 * which must name the same record; the walks, the stop index and Rebase all move the two together.
 */
#include "film/stream/record_stream.h"

#include <algorithm>
#include <cstring>

#include "film/stream/film_records.h"
#include "platform/storage/whole_files.h"

namespace FILM {
namespace {

// Keeps the slash, so "films/a" gives "films/"; a bare name gives "./", the current folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The size of the record at the offset when it is sound (whole, known and,
// when variable, with agreeing length bytes); 0 when the sound records end
// there.
inline std::size_t SoundStep(const std::uint8_t* data, std::size_t at, std::size_t size) {
    // The opcode is read before any bound is tested, so the caller must keep at below size.
    const int length = RecordLength(data[at]);
    if (length <= 0)
        return RecordSize(data + at, size - at);
    return static_cast<std::size_t>(length) <= size - at ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

void MakeStreamHeader(std::uint8_t out[kStreamHeaderSize], std::uint32_t version, std::uint32_t count) {
    std::memcpy(out, "BASE", 4);
    PutU32(out + 4, version);
    PutU32(out + 8, count);
    PutU32(out + 12, 0);
}

bool IsStreamHeader(const std::uint8_t* bytes, std::size_t length) {
    return bytes != nullptr && length == kStreamHeaderSize && std::memcmp(bytes, "BASE", 4) == 0 &&
           GetU32(bytes + 4) == kStreamVersion;
}

// A writer dropped while open is still finished in full, so its file replaces the one of that name
// unless something failed.
STREAM_WRITER::~STREAM_WRITER() {
    if (IsOpen())
        Close();
}

bool STREAM_WRITER::Open(const std::string& path) {
    return Begin(path, false);
}

bool STREAM_WRITER::OpenInPlace(const std::string& path) {
    return Begin(path, true);
}

bool STREAM_WRITER::Begin(const std::string& path, bool inPlace) {
    // An earlier stream is completed under its own path before the members are set for the new
    // one.
    if (IsOpen())
        Close();
    path_ = path;
    inPlace_ = inPlace;
    failed_ = false;
    limit_ = 0;
    fill_ = 0;
    count_ = 0;
    fileEnd_ = 0;
    aside_ = inPlace ? path : platform::MakeTemporaryFile(FolderOf(path), path);
    if (aside_.empty() || !file_.Open(aside_, inPlace)) {
        // Only a temporary file is removed; in place the path belongs to the caller.
        if (!aside_.empty() && !inPlace)
            platform::RemoveFile(aside_);
        aside_.clear();
        failed_ = true;
        return false;
    }
    // Raised only now that the file is open: while it is 0 the inline writers cannot copy into the
    // buffer.
    limit_ = static_cast<std::uint32_t>(kStreamBlock);
    std::uint8_t header[kStreamHeaderSize];
    // The count is not known yet, so 0 stands here until Close writes over it. These 16 bytes put
    // the first record at offset 16.
    MakeStreamHeader(header, kStreamVersion, 0);
    Append(header, sizeof header);
    return true;
}

bool STREAM_WRITER::WriteFile(std::int64_t offset, const void* bytes, std::size_t length) {
    if (failed_ || !IsOpen())
        return false;
    if (!file_.WriteAt(offset, bytes, length)) {
        failed_ = true;
        // Closes the inline writers' shortcut too, so later records reach the general way, which
        // drops them.
        limit_ = 0;
        return false;
    }
    return true;
}

void STREAM_WRITER::Append(const std::uint8_t* bytes, std::size_t length) {
    if (!IsOpen() || failed_)
        return;
    while (length > 0) {
        // A record may straddle two blocks: with 16380 bytes held, a 10-byte record gives 4 to
        // this block and 6 to the next.
        const std::size_t part = std::min<std::size_t>(length, kStreamBlock - fill_);
        std::memcpy(buffer_ + fill_, bytes, part);
        fill_ += static_cast<std::uint32_t>(part);
        bytes += part;
        length -= part;
        // The inline writers stop short of a full buffer, so a block is completed here and nowhere
        // else.
        if (fill_ == kStreamBlock) {
            // Only whole blocks reach the file while recording.
            if (!WriteFile(fileEnd_, buffer_, kStreamBlock))
                return;
            fileEnd_ += kStreamBlock;
            fill_ = 0;
        }
    }
}

void STREAM_WRITER::WriteRecordAnyway(const std::uint8_t* record) {
    const int length = RecordLength(record[0]);
    if (length <= 0) {
        WriteVariable(record);
        return;
    }
    if (!IsOpen() || failed_)
        return;
    ++count_;
    Append(record, static_cast<std::size_t>(length));
}

void STREAM_WRITER::WriteVariable(const std::uint8_t* record) {
    if (!IsOpen() || failed_)
        return;
    ++count_;
    // With L = 5 this writes five bytes, opcode and L among them, and then the 5 again, six in
    // all. The closing L lets a reader step backwards.
    Append(record, record[1]);
    Append(&record[1], 1);
}

void STREAM_WRITER::Flush() {
    if (fill_ > 0 && WriteFile(fileEnd_, buffer_, fill_))
        fileEnd_ += fill_;
    // Emptied even when the write failed, as the writer accepts nothing more by then.
    fill_ = 0;
}

void STREAM_WRITER::RewriteFirstRecord(const std::uint8_t* record, std::size_t length) {
    if (!IsOpen())
        return;
    // The first record may still be in the buffer, and a later flush would then put the old one
    // over the new. The length must be that of the record replaced, since the next one follows
    // directly.
    Flush();
    WriteFile(kStreamHeaderSize, record, length);
}

bool STREAM_WRITER::Close() {
    if (!IsOpen())
        return false;
    Flush();
    // From here a late WriteRecord takes the general way, which finds the file closed and returns.
    limit_ = 0;
    std::uint8_t header[kStreamHeaderSize];
    MakeStreamHeader(header, kStreamVersion, count_);
    WriteFile(0, header, sizeof header);
    // Synced before the rename below, so the final name is given only to data already on disk.
    if (!failed_ && !file_.Sync())
        failed_ = true;
    file_.Close();
    if (inPlace_) {
        // What was written stays: a cut film still reads up to its last whole record.
        platform::SyncFolder(FolderOf(path_));
        return !failed_;
    }
    if (!failed_ && platform::RenameOver(aside_, path_) != 0)
        failed_ = true;
    if (failed_) {
        platform::RemoveFile(aside_);
        return false;
    }
    // Syncs the folder because the rename is a change to the folder, not to the file's data.
    platform::SyncFolder(FolderOf(path_));
    return true;
}

bool STREAM_READER::OpenBytes(std::string bytes) {
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return Take(std::move(copy), bytes.size());
}

bool STREAM_READER::OpenFile(const std::string& path) {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    // A failed read goes on to Take as an empty block, so the reader is emptied and does not keep
    // its former stream.
    if (!FILM_FILE::ReadWhole(path, bytes, size))
        size = 0;
    return Take(std::move(bytes), size);
}

bool STREAM_READER::Take(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size) {
    historyCount_ = 0;
    historyCursor_ = 0;
    firstHistory_ = 0;
    // The kept stops are offsets into the former bytes, so they go with them.
    indexed_ = false;
    stops_.reset();
    stopCount_ = 0;
    first_ = cursor_ = checked_ = kStreamHeaderSize;
    complete_ = false;
    if (size < kStreamHeaderSize || !IsStreamHeader(bytes.get(), kStreamHeaderSize)) {
        bytes_.reset();
        history_.reset();
        size_ = 0;
        // With all places at 0 and the check marked complete, the walks find no record and do not
        // read through the null pointer.
        first_ = cursor_ = checked_ = 0;
        complete_ = true;
        return false;
    }
    bytes_ = std::move(bytes);
    size_ = size;
    // Every record takes a byte at least; the pages of the room no record
    // needs are never touched.
    history_.reset(new std::uint8_t[size - kStreamHeaderSize + 1]);
    return true;
}

void STREAM_READER::Index(std::uint8_t stop) {
    stops_.reset();
    stopCount_ = 0;
    if (bytes_ == nullptr)
        return;
    const std::uint8_t* data = bytes_.get();
    std::uint8_t* history = history_.get();
    std::size_t count = historyCount_;
    // The stops among the records checked already, through the history.
    std::size_t at = kStreamHeaderSize;
    std::vector<STOP> met;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t opcode = history[i];
        if (opcode == stop)
            met.push_back({i, at});
        const int length = RecordLength(opcode);
        at += length > 0 ? static_cast<std::size_t>(length) : data[at + 1] + 1u;
    }
    stops_.reset(new STOP[met.size() + 1]);
    std::copy(met.begin(), met.end(), stops_.get());
    stopCount_ = met.size();
    // By now at equals checked_, so the check goes on exactly where the history ends.
    if (!complete_)
        CheckRestKeepingStops(stop, at);
    indexed_ = true;
    stop_ = stop;
    nextStop_ = 0;
}

void STREAM_READER::CheckRestKeepingStops(std::uint8_t stop, std::size_t at) {
    // The rest checked as the walk would check it, in one go, the stops
    // kept through a local pointer (which the history's byte stores
    // cannot alias) without a branch on the opcode.
    const std::uint8_t* data = bytes_.get();
    std::uint8_t* history = history_.get();
    std::size_t count = historyCount_;
    const std::size_t size = size_;
    std::size_t kept = stopCount_;
    // A first guess of one stop per 256 bytes and 16 more: 2560 bytes left and none kept give room
    // for 26. It doubles when it runs out.
    std::size_t room = kept + (size - at) / 256 + 16;
    std::unique_ptr<STOP[]> stops(new STOP[room]);
    std::copy(stops_.get(), stops_.get() + kept, stops.get());
    bool ended = false;
    while (!ended && at < size) {
        // One slot is held spare, since the loop below writes to out[kept] for every record, stop
        // or not.
        if (kept + 1 >= room) {
            std::unique_ptr<STOP[]> more(new STOP[room * 2]);
            std::copy(stops.get(), stops.get() + kept, more.get());
            stops = std::move(more);
            room *= 2;
        }
        // Records until the stops' room is full (the call above stays
        // outside the loop, which keeps its values in registers).
        // The walk moves a pointer: a load through a plain pointer is
        // ready a cycle sooner than one through a base and an index,
        // and that load is half of the chain from record to record.
        STOP* const out = stops.get();
        const std::size_t full = room - 1;
        const std::uint8_t* const end = data + size;
        const std::uint8_t* record = data + at;
        while (record < end && kept < full) {
            const std::uint8_t opcode = *record;
            const int length = RecordLength(opcode);
            std::size_t step = static_cast<std::size_t>(length);
            if (length <= 0 || step > static_cast<std::size_t>(end - record)) [[unlikely]] {
                // A fixed record cut by the end gives 0 at once; RecordSize decides on variable
                // and unknown ones. The -1 turned into a huge step is replaced here before use.
                step = length <= 0 ? RecordSize(record, static_cast<std::size_t>(end - record)) : 0;
                if (step == 0) {
                    ended = true;
                    break;
                }
            }
            history[count] = opcode;
            // Written for every record, but kept moves on only for a stop, so the next record
            // overwrites an entry that was none.
            out[kept] = {count, static_cast<std::size_t>(record - data)};
            kept += opcode == stop ? 1 : 0;
            ++count;
            record += step;
        }
        at = static_cast<std::size_t>(record - data);
    }
    stops_ = std::move(stops);
    stopCount_ = kept;
    // Set both at the end of the bytes and at a damaged record: nothing after either is read.
    complete_ = true;
    historyCount_ = count;
    checked_ = at;
}

std::size_t STREAM_READER::StopAtOrAfter(std::size_t index) {
    // The stop met last, or the one after it, is nearly always the one.
    const std::size_t hint = nextStop_;
    // k fits when stop k is at or after index and the one before it is not. With stops at 3, 8 and
    // 12, index 9 gives 2, and index 13 gives 3, the count, meaning none is left.
    const auto fits = [&](std::size_t k) {
        return k <= stopCount_ && (k == stopCount_ || stops_[k].index >= index) &&
               (k == 0 || stops_[k - 1].index < index);
    };
    if (fits(hint))
        return hint;
    if (fits(hint + 1))
        return hint + 1;
    return static_cast<std::size_t>(
        std::lower_bound(stops_.get(), stops_.get() + stopCount_, index,
                         [](const STOP& stop, std::size_t at) { return stop.index < at; }) -
        stops_.get());
}

bool STREAM_READER::NextStop() {
    const std::size_t k = StopAtOrAfter(historyCursor_);
    if (k == stopCount_) {
        // Ends where a record by record walk would, behind the last sound record.
        historyCursor_ = historyCount_;
        cursor_ = checked_;
        nextStop_ = k;
        return false;
    }
    const STOP& stop = stops_[k];
    const int length = RecordLength(stop_);
    // The cursor goes behind the stop, so the next call finds the one after it.
    historyCursor_ = stop.index + 1;
    cursor_ = stop.offset + (length > 0 ? static_cast<std::size_t>(length) : bytes_[stop.offset + 1] + 1u);
    nextStop_ = k + 1;
    return true;
}

bool STREAM_READER::PrevStop() {
    const std::size_t k = StopAtOrAfter(historyCursor_);
    // A stop before the rebased start does not count; the cursor then rests on that start.
    if (k == 0 || stops_[k - 1].index < firstHistory_) {
        historyCursor_ = firstHistory_;
        cursor_ = first_;
        nextStop_ = k;
        return false;
    }
    // The cursor lands on the stop itself, so NextStop afterwards meets the same one again.
    historyCursor_ = stops_[k - 1].index;
    cursor_ = stops_[k - 1].offset;
    nextStop_ = k - 1;
    return true;
}

std::size_t STREAM_READER::CheckAhead(bool whole) const {
    if (complete_)
        return 0;
    const std::uint8_t* data = bytes_.get();
    const std::size_t size = size_;
    std::uint8_t* history = history_.get();
    std::size_t count = historyCount_;
    std::size_t at = checked_;
    // Without whole, at equals checked_ only before the first step, so one record is taken in. The
    // result is then that record's size, which Next uses as its step.
    while (at < size && (whole || at == checked_)) {
        const std::size_t step = SoundStep(data, at, size);
        if (step == 0) {
            // Final: a damaged record ends the stream for good, and later calls return at once.
            complete_ = true;
            break;
        }
        history[count++] = data[at];
        at += step;
    }
    if (at == size)
        complete_ = true;
    historyCount_ = count;
    const std::size_t checked = at - checked_;
    checked_ = at;
    return checked;
}

std::size_t STREAM_READER::End() const {
    CheckAhead(true);
    return checked_;
}

std::uint32_t STREAM_READER::RecordCount() const {
    CheckAhead(true);
    return static_cast<std::uint32_t>(historyCount_);
}

std::size_t STREAM_READER::PreviousStart() const {
    if (cursor_ <= first_ || historyCursor_ == 0)
        return cursor_;
    const int length = RecordLength(history_[historyCursor_ - 1]);
    const std::uint8_t* data = bytes_.get();
    // For a variable record the byte before the cursor is its L: cursor 40 with a 5 at offset 39
    // gives a start of 34.
    return cursor_ - (length > 0 ? static_cast<std::size_t>(length) : data[cursor_ - 1] + 1u);
}

std::size_t STREAM_READER::NextEnd() const {
    // May take one more record into the history, though the cursor stays where it is.
    if (cursor_ >= checked_ && CheckAhead() == 0)
        return cursor_;
    const std::uint8_t* at = bytes_.get() + cursor_;
    const int length = RecordLength(at[0]);
    return cursor_ + (length > 0 ? static_cast<std::size_t>(length) : at[1] + 1u);
}

void STREAM_READER::Rebase() {
    // Offset and history index must change together: Prev stops by the first, PrevStop by the
    // second.
    first_ = cursor_;
    firstHistory_ = historyCursor_;
}

}  // namespace FILM
