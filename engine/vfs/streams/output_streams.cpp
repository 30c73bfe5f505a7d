/*
 * Gathers written bytes in one block and passes them to the file whenever the block fills. Write
 * and Flush both drive the virtual Transfer, which moves data into the block, and WriteBuffer,
 * which empties it. Close does a final flush and then refuses further use.
 */
#include "vfs/streams/output_streams.h"

#include <algorithm>
#include <cstring>

#include "vfs/exceptions.h"
#include "vfs/streams/input_streams.h"

namespace VFS {

// writePointer_ and free_ are set from buffer_ and bufferSize_, so those two must stay declared
// before them in the class.
OSTREAM_BUFFERED_WRAPPER::OSTREAM_BUFFERED_WRAPPER(const GCPTR<OFILE>& file, int closed, int bufferSize)
    : closed_(closed),
      file_(file),
      buffer_(new unsigned char[bufferSize > 0 ? bufferSize : 1]),
      bufferSize_(bufferSize > 0 ? bufferSize : 1),
      writePointer_(buffer_.get()),
      free_(bufferSize_) {}

std::uint32_t OSTREAM_BUFFERED_WRAPPER::GetCapabilities() const {
    return FolderCapabilities(*file_);
}

bool OSTREAM_BUFFERED_WRAPPER::Transfer(int final) {
    if (final)
        return false;
    const int n = std::min(sourceLeft_, free_);
    if (n > 0) {
        std::memcpy(writePointer_, source_, n);
        writePointer_ += n;
        free_ -= n;
        source_ += n;
        sourceLeft_ -= n;
        total_ += n;
    }
    return true;
}

void OSTREAM_BUFFERED_WRAPPER::WriteBuffer() {
    const int used = bufferSize_ - free_;
    if (used > 0)
        file_->Write(buffer_.get(), used);
    writePointer_ = buffer_.get();
    free_ = bufferSize_;
}

void OSTREAM_BUFFERED_WRAPPER::Write(const void* data, int count) {
    // This comes before the count check, so even an empty write to a closed stream raises.
    if (closed_)
        RaiseIOError("%s: cant write to stream", GetFullName().c_str());
    if (count <= 0)
        return;
    source_ = static_cast<const unsigned char*>(data);
    sourceLeft_ = count;
    struct CLEAR {
        OSTREAM_BUFFERED_WRAPPER* stream;
        ~CLEAR() {
            stream->source_ = nullptr;
            stream->sourceLeft_ = 0;
        }
    } clear{this};
    while (sourceLeft_ > 0) {
        if (!Transfer(0))
            break;
        // Emptying a full block at once means Transfer always starts with room. Writing 5 MiB
        // through an empty 2 MiB block gives two file writes and leaves 1 MiB waiting.
        if (free_ == 0)
            WriteBuffer();
    }
}

void OSTREAM_BUFFERED_WRAPPER::Flush(int final) {
    if (closed_)
        RaiseIOError("%s: cant flush stream", GetFullName().c_str());
    // A coder may hold more than one block of output, so it is asked again until it answers false.
    while (Transfer(1)) {
        if (free_ == 0)
            WriteBuffer();
    }
    WriteBuffer();
    if (final)
        file_->FinishWrite(final);
    // Finish may move the file position, so it is saved after all data is out and then restored.
    const int position = file_->Tell();
    Finish();
    file_->Seek(position);
}

void OSTREAM_BUFFERED_WRAPPER::Close() {
    if (closed_)
        return;
    // Closed even when completing fails: the error is reported once, here.
    struct MARK {
        // The mark is set on leaving, not before, because Flush raises once closed_ is set.
        int& closed;
        ~MARK() { closed = 1; }
    } mark{closed_};
    Flush(1);
    file_->Flush();
}

}  // namespace VFS
