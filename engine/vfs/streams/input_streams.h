#pragma once

// The plain reader forms: transparent (straight to the file), buffered
// (read-ahead; the decompressing reader derives from it) and preloaded (the
// whole content copied into memory when built).

#include <memory>

#include "core/containers/array.h"
#include "vfs/streams/streams.h"

namespace VFS {

// Every operation is the file's own; no buffer of its own.
class TRANSPARENT_ISTREAM : public ISTREAM {
public:
    explicit TRANSPARENT_ISTREAM(const GCPTR<IFILE>& file) : file_(file) {}

    CORE::STRING GetFolderClass() const override { return file_->GetFolderClass(); }
    CORE::STRING GetFolderClass6() const override { return file_->GetFolderClass6(); }
    FILETIME GetCreationTime() const override { return file_->GetCreationTime(); }
    FILETIME GetLastAccessTime() const override { return file_->GetLastAccessTime(); }
    FILETIME GetLastWriteTime() const override { return file_->GetLastWriteTime(); }
    int GetSize() override { return file_->GetSize(); }
    int Tell() override { return file_->Tell(); }
    void Skip(int count) override { file_->Skip(count); }
    void Rewind() override { file_->Seek(0); }
    int Read(void* buffer, int count) override { return file_->Read(buffer, count); }
    CORE::STRING ReadPoolString(int index) override { return file_->ReadPoolString(index); }
    void GetPoolStrings(STRING_ARRAY& out) override { file_->GetPoolStrings(out); }
    CORE::STRING GetFullName() const override { return file_->GetFullName(); }
    CORE::STRING GetName() const override { return file_->GetName(); }
    CORE::STRING GetFileSystemName() const override { return file_->GetFileSystemName(); }
    std::uint32_t GetCapabilities() const override;
    GCPTR<REFERENCEABLE> GetCryptor(int a, int b) override { return file_->GetCryptor(a, b); }
    void ReservedNoOp() override { file_->ReservedNoOp(); }
    int ReservedTrue() override { return file_->ReservedTrue(); }

private:
    GCPTR<IFILE> file_;
};

// Reads the file a buffer at a time. Derived readers (decompression) change
// how bytes move from the buffer to the caller by overriding Transfer.
class ISTREAM_BUFFERED_WRAPPER : public ISTREAM {
public:
    // Fills the buffer once from the file's position and takes the file's size.
    ISTREAM_BUFFERED_WRAPPER(const GCPTR<IFILE>& file, int bufferSize);

    CORE::STRING GetFolderClass() const override { return file_->GetFolderClass(); }
    CORE::STRING GetFolderClass6() const override { return file_->GetFolderClass6(); }
    FILETIME GetCreationTime() const override { return file_->GetCreationTime(); }
    FILETIME GetLastAccessTime() const override { return file_->GetLastAccessTime(); }
    FILETIME GetLastWriteTime() const override { return file_->GetLastWriteTime(); }
    int GetSize() override { return size_; }
    int Tell() override { return position_; }
    // Reads and discards count bytes; more than are left raises
    // "%s: cant skip %d bytes (actually can skip %d bytes)".
    void Skip(int count) override;
    // Seeks the file to 0, refills the buffer, takes the size again.
    void Rewind() override;
    int Read(void* buffer, int count) override;
    CORE::STRING ReadPoolString(int index) override { return file_->ReadPoolString(index); }
    void GetPoolStrings(STRING_ARRAY& out) override { file_->GetPoolStrings(out); }
    CORE::STRING GetFullName() const override { return file_->GetFullName(); }
    CORE::STRING GetName() const override { return file_->GetName(); }
    CORE::STRING GetFileSystemName() const override { return file_->GetFileSystemName(); }
    std::uint32_t GetCapabilities() const override;

protected:
    // Moves bytes from the buffer (cursor_, left_) to the destination
    // (destination_, wanted_), adding what reached the destination to
    // position_; answers true to go on, false when nothing more can come.
    // Read calls it while bytes are wanted, refilling the buffer whenever it
    // runs empty, and once more with an empty buffer when the file has no
    // more bytes (so a decoder can hand out what it still holds).
    virtual bool Transfer();
    // Refills the whole buffer from the file.
    void Refill();

    GCPTR<IFILE> file_;
    int position_ = 0;
    int size_ = 0;
    std::unique_ptr<unsigned char[]> buffer_;
    int bufferSize_;
    unsigned char* cursor_;
    int left_ = 0;
    unsigned char* destination_ = nullptr;
    int wanted_ = 0;
};

// The whole content and every answer of another stream, copied when built:
// the file can be closed, replaced or deleted while this is read.
class PRELOADED_ISTREAM : public ISTREAM {
public:
    // Copies the source's names, capabilities, class names, pool and times,
    // and GetSize bytes from its current position; a source that delivers
    // fewer raises the short-read error of ReadExactly.
    explicit PRELOADED_ISTREAM(ISTREAM& source);

    CORE::STRING GetFolderClass() const override { return className_; }
    CORE::STRING GetFolderClass6() const override { return className6_; }
    FILETIME GetCreationTime() const override { return creation_; }
    FILETIME GetLastAccessTime() const override { return lastAccess_; }
    FILETIME GetLastWriteTime() const override { return lastWrite_; }
    int GetSize() override { return content_.Count(); }
    int Tell() override { return position_; }
    void Skip(int count) override;
    void Rewind() override { position_ = 0; }
    int Read(void* buffer, int count) override;
    // -1 gives the empty string; an index outside the pool raises CORE::IOException.
    CORE::STRING ReadPoolString(int index) override;
    void GetPoolStrings(STRING_ARRAY& out) override { out = pool_; }
    CORE::STRING GetFullName() const override { return fullName_; }
    CORE::STRING GetName() const override { return name_; }
    CORE::STRING GetFileSystemName() const override { return fileSystemName_; }
    std::uint32_t GetCapabilities() const override { return capabilities_; }

private:
    CORE::STRING name_;
    CORE::STRING fullName_;
    CORE::STRING fileSystemName_;
    std::uint32_t capabilities_;
    CORE::STRING className6_;
    CORE::STRING className_;
    STRING_ARRAY pool_;
    CORE::ARRAY<unsigned char> content_;
    int position_ = 0;
    FILETIME creation_;
    FILETIME lastAccess_;
    FILETIME lastWrite_;
};

// Capability word of the folder that holds the file (0 without one).
std::uint32_t FolderCapabilities(const IFILE& file);

// Raises CORE::IOException "%s: cant skip %d bytes (actually can skip %d bytes)".
[[noreturn]] void RaiseCantSkip(const CORE::STRING& fullName, int count, int available);

// Answers pool entry index (-1: the empty string) or raises CORE::IOException
// for an index outside the pool (an index read from a damaged file).
CORE::STRING PoolEntry(const STRING_ARRAY& pool, int index, const CORE::STRING& fullName);

}  // namespace VFS
