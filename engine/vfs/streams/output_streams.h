#pragma once

// The buffered writer (write-behind into one block); the compressing writer
// derives from it.

#include <memory>

#include "vfs/streams/streams.h"

namespace VFS {

class OSTREAM_BUFFERED_WRAPPER : public OSTREAM {
public:
    // The plain writer's block: a typical file reaches the file system in one write.
    static constexpr int DEFAULT_BUFFER_SIZE = 2097152;

    // closed set: every write and flush raises (the openers build writers open).
    OSTREAM_BUFFERED_WRAPPER(const GCPTR<OFILE>& file, int closed, int bufferSize = DEFAULT_BUFFER_SIZE);

    CORE::STRING GetFullName() const override { return file_->GetFullName(); }
    CORE::STRING GetName() const override { return file_->GetName(); }
    CORE::STRING GetFileSystemName() const override { return file_->GetFileSystemName(); }
    std::uint32_t GetCapabilities() const override;
    void SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) override {
        file_->SetTimes(creation, lastAccess, lastWrite);
    }
    CORE::STRING GetFolderClass() const override { return file_->GetFolderClass(); }
    CORE::STRING GetFolderClass6() const override { return file_->GetFolderClass6(); }
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) override {
        file_->SetFolderClasses(className, className6);
    }
    // Raises "<full name>: cant write to stream" when closed.
    void Write(const void* data, int count) override;
    int Tell() override { return total_; }
    // Raises "<full name>: cant flush stream" when closed. Writes what the
    // buffer holds, notifies the file when final is not 0, then calls Finish
    // with the file's position kept.
    void Flush(int final) override;
    CORE::STRING ReadPoolString(int index) override { return file_->ReadPoolString(index); }
    int WritePoolString(const CORE::STRING& text) override { return file_->WritePoolString(text); }
    void SetPoolStrings(const STRING_ARRAY& strings) override { file_->SetPoolStrings(strings); }
    // Flush(1) and OFILE::Flush, then the stream is closed.
    void Close() override;

protected:
    // Called by every flush after the data is written (the compressing
    // writer writes its header there). Default: nothing.
    virtual void Finish() {}
    // Moves bytes from the source (source_, sourceLeft_) into the buffer
    // (writePointer_, free_), adding what it took to total_; answers true to
    // go on. With final set no source is given (the flush asks for what a
    // coder still holds); the plain form then answers false at once.
    virtual bool Transfer(int final);
    // Writes the filled part of the buffer to the file and resets it.
    void WriteBuffer();

    int closed_;
    GCPTR<OFILE> file_;
    int total_ = 0;
    std::unique_ptr<unsigned char[]> buffer_;
    int bufferSize_;
    const unsigned char* source_ = nullptr;
    int sourceLeft_ = 0;
    unsigned char* writePointer_;
    int free_;
};

}  // namespace VFS
