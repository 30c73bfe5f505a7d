/*
 * Serves small reads and skips from a buffer filled from the stream. The unread bytes lie between
 * cursor_ and end_, and the stream itself stands ahead of the reader by that many, so code that
 * uses the stream directly in between would miss them.
 */
#include "bitmaps/stream_byte_reader.h"

#include <algorithm>
#include <cstring>

#include "vfs/streams/streams.h"

namespace BITMAPIO {

void STREAM_BYTE_READER::Bytes(void* out, int count) {
    unsigned char* target = static_cast<unsigned char*>(out);
    while (count > 0) {
        if (cursor_ == end_) {
            // Large remainders go straight to the caller.
            if (count >= static_cast<int>(sizeof buffer_)) {
                stream_.ReadExactly(target, count);
                return;
            }
            // Yields at least one byte or raises, so the loop always moves on.
            Refill();
        }
        const int n = std::min(count, static_cast<int>(end_ - cursor_));
        std::memcpy(target, cursor_, static_cast<size_t>(n));
        cursor_ += n;
        target += n;
        count -= n;
    }
}

void STREAM_BYTE_READER::Skip(long long count) {
    if (count <= 0)
        return;
    const long long buffered = std::min<long long>(count, end_ - cursor_);
    cursor_ += buffered;
    count -= buffered;
    // Skipped bytes are read, not seeked over, so skipping past the end raises the short-read
    // error.
    while (count > 0) {
        Refill();
        const long long n = std::min<long long>(count, end_ - cursor_);
        cursor_ += n;
        count -= n;
    }
}

long long STREAM_BYTE_READER::Position() const {
    // With the stream at 1000 and 300 bytes unread, the position is 700.
    return static_cast<long long>(stream_.Tell()) - (end_ - cursor_);
}

// Overwrites the buffer, so it may be called only when no unread bytes remain.
void STREAM_BYTE_READER::Refill() {
    int got = stream_.Read(buffer_, sizeof buffer_);
    if (got <= 0) {
        // At the end: the exact read raises the stream's short-read error.
        stream_.ReadExactly(buffer_, 1);
        got = 1;
    }
    cursor_ = buffer_;
    end_ = buffer_ + got;
}

}  // namespace BITMAPIO
