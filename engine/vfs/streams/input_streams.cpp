/*
 * Implements the readers that stand between a file and its caller, and the checks they share. The
 * buffered reader keeps both the unread buffer bytes and the caller's request in members: Read
 * sets the request, then alternates Refill and the virtual Transfer until it is met or the file
 * ends. The preloaded reader drains another stream in its constructor and afterwards answers from
 * memory, without touching the source again.
 */
#include "vfs/streams/input_streams.h"

#include <algorithm>
#include <cstring>

#include "vfs/exceptions.h"

namespace VFS {

namespace {

// Skips and preloads move at most this much at a time.
constexpr int CHUNK = 1 << 20;
// A preload sets aside at most this much for a size it has not seen arrive
// (a damaged compressed header may promise any size); beyond it the block
// doubles as the data comes.
constexpr int TRUSTED_RESERVE = 64 << 20;

}  // namespace

std::uint32_t FolderCapabilities(const IFILE& file) {
    GCPTR<ENUMERATOR> folder = file.GetFolder();
    return folder ? static_cast<std::uint32_t>(folder->GetCapabilities()) : 0;
}

void RaiseCantSkip(const CORE::STRING& fullName, int count, int available) {
    RaiseIOError("%s: cant skip %d bytes (actually can skip %d bytes)", fullName.c_str(), count, available);
}

CORE::STRING PoolEntry(const STRING_ARRAY& pool, int index, const CORE::STRING& fullName) {
    if (index == -1)
        return {};
    if (index < 0 || index >= pool.Count()) {
        RaiseIOError("%s: string pool index %d out of range (%d strings)", fullName.c_str(), index,
                     pool.Count());
    }
    return pool[index];
}

// ---- TRANSPARENT_ISTREAM ----

std::uint32_t TRANSPARENT_ISTREAM::GetCapabilities() const {
    return FolderCapabilities(*file_);
}

// ---- ISTREAM_BUFFERED_WRAPPER ----

ISTREAM_BUFFERED_WRAPPER::ISTREAM_BUFFERED_WRAPPER(const GCPTR<IFILE>& file, int bufferSize)
    : file_(file),
      buffer_(new unsigned char[bufferSize > 0 ? bufferSize : 1]),
      bufferSize_(bufferSize > 0 ? bufferSize : 1),
      cursor_(buffer_.get()) {
    // The base constructor runs first, so a derived reader finds the file's first bytes already in
    // the buffer when its own constructor starts.
    Refill();
    size_ = file_->GetSize();
}

std::uint32_t ISTREAM_BUFFERED_WRAPPER::GetCapabilities() const {
    return FolderCapabilities(*file_);
}

void ISTREAM_BUFFERED_WRAPPER::Refill() {
    // Refilling starts at the front and overwrites the buffer, so unread bytes are lost unless
    // left_ is 0 or the reader is starting over.
    cursor_ = buffer_.get();
    // A negative result from the file counts as no data, which Read takes as the end.
    left_ = std::max(0, file_->Read(buffer_.get(), bufferSize_));
}

bool ISTREAM_BUFFERED_WRAPPER::Transfer() {
    const int n = std::min(left_, wanted_);
    if (n > 0) {
        std::memcpy(destination_, cursor_, n);
        cursor_ += n;
        left_ -= n;
        destination_ += n;
        wanted_ -= n;
        position_ += n;
    }
    return true;
}

int ISTREAM_BUFFERED_WRAPPER::Read(void* buffer, int count) {
    if (count <= 0)
        return 0;
    // The request is kept in members because Transfer takes no arguments and an override must be
    // able to reach it.
    destination_ = static_cast<unsigned char*>(buffer);
    wanted_ = count;
    // The destructor also runs when Refill or Transfer raises, so no pointer to the caller's
    // memory outlives the call. On a normal return the result is worked out before wanted_ is
    // cleared.
    struct CLEAR {
        ISTREAM_BUFFERED_WRAPPER* stream;
        ~CLEAR() {
            stream->destination_ = nullptr;
            stream->wanted_ = 0;
        }
    } clear{this};
    // With a full 4096-byte buffer and 10000 bytes wanted, the passes move 4096, 4096 and 1808
    // bytes, leaving 2288 in the buffer for the next Read.
    for (;;) {
        bool exhausted = false;
        if (left_ == 0) {
            Refill();
            // Without this flag the loop would never end at the end of the file, because the plain
            // Transfer answers true even when it moves nothing.
            exhausted = left_ == 0;
        }
        if (!Transfer() || wanted_ <= 0 || exhausted)
            break;
    }
    return count - wanted_;
}

void ISTREAM_BUFFERED_WRAPPER::Skip(int count) {
    if (count == 0)
        return;
    const int available = size_ - position_;
    if (count < 0 || available < count)
        RaiseCantSkip(GetFullName(), count, available);
    // Skipping goes through Read instead of a file seek, because in a decoding reader the position
    // does not match the file's. A skip of 2.5 MiB reads pieces of 1, 1 and 0.5 MiB into the same
    // scratch block.
    std::unique_ptr<unsigned char[]> scratch(new unsigned char[std::min(count, CHUNK)]);
    int done = 0;
    while (done < count) {
        const int piece = std::min(count - done, CHUNK);
        const int got = Read(scratch.get(), piece);
        done += got;
        // The size promised more than arrived. The bytes read so far stay consumed, and the error
        // reports their number.
        if (got != piece)
            RaiseCantSkip(GetFullName(), count, done);
    }
}

void ISTREAM_BUFFERED_WRAPPER::Rewind() {
    // The seek must come before the refill, which reads from wherever the file stands.
    file_->Seek(0);
    Refill();
    position_ = 0;
    size_ = file_->GetSize();
}

// ---- PRELOADED_ISTREAM ----

PRELOADED_ISTREAM::PRELOADED_ISTREAM(ISTREAM& source)
    : name_(source.GetName()),
      fullName_(source.GetFullName()),
      fileSystemName_(source.GetFileSystemName()),
      capabilities_(source.GetCapabilities()),
      className6_(source.GetFolderClass6()),
      className_(source.GetFolderClass()) {
    source.GetPoolStrings(pool_);
    const int size = source.GetSize();
    if (size < 0)
        RaiseIOError("%s: invalid stream size %d", fullName_.c_str(), size);
    // Filled a piece at a time into a block that grows geometrically, so
    // that copying stays linear and a size promised by a damaged header
    // costs little more memory than the data that really comes.
    content_.Reserve(std::min(size, TRUSTED_RESERVE));
    int done = 0;
    while (done < size) {
        const int piece = std::min(size - done, CHUNK);
        // For a size of 200 MiB and a capacity of exactly 64 MiB, the first growth aims at 128 MiB
        // and the next at 200, since the target never passes size. The doubling is done in 64 bits
        // because twice done can exceed an int.
        if (done + piece > content_.Capacity()) {
            const int target = static_cast<int>(std::min<std::int64_t>(size, 2LL * done));
            content_.Reserve(std::max(target - done, piece));
        }
        content_.Resize(done + piece);
        const int got = std::max(0, source.Read(content_.data() + done, piece));
        done += got;
        // Raising here abandons the constructor, so no reader with partly filled content ever
        // exists.
        if (got != piece) {
            RaiseShortRead(fullName_, size, done, fileSystemName_, 156);
        }
    }
    creation_ = source.GetCreationTime();
    lastAccess_ = source.GetLastAccessTime();
    lastWrite_ = source.GetLastWriteTime();
}

void PRELOADED_ISTREAM::Skip(int count) {
    if (count == 0)
        return;
    const int available = content_.Count() - position_;
    if (count < 0 || available < count)
        RaiseCantSkip(fullName_, count, available);
    position_ += count;
}

int PRELOADED_ISTREAM::Read(void* buffer, int count) {
    // n is 0 or less at the end of the content and for a zero or negative count, so one test
    // covers them all.
    const int n = std::min(count, content_.Count() - position_);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, content_.data() + position_, n);
    position_ += n;
    return n;
}

CORE::STRING PRELOADED_ISTREAM::ReadPoolString(int index) {
    return PoolEntry(pool_, index, fullName_);
}

}  // namespace VFS
