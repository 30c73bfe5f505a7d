#pragma once

// String-pool streams: every file carries, besides its bytes, two class names
// and a pool of strings that its data refers to by index. File systems that
// keep them natively (capability bits 0x4 and 0x200) store them beside the
// file; on the others these streams keep them inside the file, ahead of the
// data, in one of three header forms:
//   "//O6BF1 " uint32 data length, uint32 pool count, both class names and
//              the pool as binary strings, then the data;
//   "//O6TF1 " "class" "class6" CR LF, then the data;
//   "//O6TF2 " the same line, "{" CR LF, one line per pool string
//              (  "escaped",   // index), "}" CR LF, then the data.
// A file with neither names nor pool has no header at all. The codecs are in
// string_pool_codec.h. The stream openers put these streams in place, so
// readers only see a stream with class names and a pool.

#include "core/containers/array.h"
#include "vfs/streams/streams.h"

namespace VFS {

// Reads the header (if any) when built, then serves the data straight from
// the inner stream, which it leaves at the first data byte: only the header
// is held in memory, so a headerless file reads as fast as the inner stream.
class ISTREAM_SP : public ISTREAM {
public:
    // headerOnly set: the header is taken apart exactly as without it (the
    // same files have one), but the data is not read: names and pool only.
    // Damaged class-name lines and binary headers whose counts do not fit
    // the file leave the file headerless; a damaged "//O6TF2 " pool block
    // raises CORE::IOException ("%s: corrupted TF2, '{' expected", "%s:
    // unexpected end of SP", "%s: corrupted TF2, CR/LF expected", the
    // too-long string error, and "%s: valid TF2 on SP-powered FS [%s]" on a
    // file system that keeps pools itself).
    ISTREAM_SP(const GCPTR<ISTREAM>& inner, int headerOnly);

    CORE::STRING GetFolderClass() const override { return className_; }
    CORE::STRING GetFolderClass6() const override { return className6_; }
    FILETIME GetCreationTime() const override { return inner_->GetCreationTime(); }
    FILETIME GetLastAccessTime() const override { return inner_->GetLastAccessTime(); }
    FILETIME GetLastWriteTime() const override { return inner_->GetLastWriteTime(); }
    // The data length (a binary header's count, else the rest of the inner
    // stream when this was built).
    int GetSize() override { return dataLength_; }
    int Tell() override { return position_; }
    // Past the end of the data raises "%s: cant skip %d bytes (actually can
    // skip %d bytes)"; otherwise the inner stream skips.
    void Skip(int count) override;
    // Back to the first data byte (the inner stream rewinds and skips the header).
    void Rewind() override;
    // Reads through, never past the end of the data.
    int Read(void* buffer, int count) override;
    // -1 gives the empty string; an index outside the pool raises CORE::IOException.
    CORE::STRING ReadPoolString(int index) override;
    void GetPoolStrings(STRING_ARRAY& out) override { out = pool_; }
    CORE::STRING GetFullName() const override { return inner_->GetFullName(); }
    CORE::STRING GetName() const override { return inner_->GetName(); }
    CORE::STRING GetFileSystemName() const override { return inner_->GetFileSystemName(); }
    // The inner word with 0x4 and 0x200 added.
    std::uint32_t GetCapabilities() const override;

private:
    // The first bytes of the inner stream, read while looking for a header.
    struct HEAD;
    // What a header reader made of the head: not this form, the form (its
    // fields stored), or too few bytes held to tell.
    enum class FOUND { NO, YES, MORE };

    FOUND ReadBinaryHeader(const HEAD& head, std::int64_t innerSize, bool headerOnly);
    FOUND ReadTextHeader(const HEAD& head, bool headerOnly, bool nativePools);
    // The data is length bytes from headerLength bytes past the start.
    void SetData(const HEAD& head, int headerLength, std::int64_t length);

    GCPTR<ISTREAM> inner_;
    CORE::STRING className6_;
    CORE::STRING className_;
    STRING_ARRAY pool_;
    int dataStart_ = 0;  // inner position of the first data byte
    int dataLength_ = 0;
    int position_ = 0;  // kept here: asking the inner stream may cost a system call
};

// Collects names, pool and data in memory and writes the header form and the
// data to the inner stream when it is closed (or released).
class OSTREAM_SP : public OSTREAM {
public:
    explicit OSTREAM_SP(const GCPTR<OSTREAM>& inner);

    CORE::STRING GetFullName() const override { return inner_->GetFullName(); }
    CORE::STRING GetName() const override { return inner_->GetName(); }
    CORE::STRING GetFileSystemName() const override { return inner_->GetFileSystemName(); }
    // The inner word with 0x4 and 0x200 added.
    std::uint32_t GetCapabilities() const override;
    void SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) override {
        inner_->SetTimes(creation, lastAccess, lastWrite);
    }
    CORE::STRING GetFolderClass() const override { return className_; }
    CORE::STRING GetFolderClass6() const override { return className6_; }
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) override;
    // Appends to the data in memory; raises "%s: cant write to stream" once closed.
    void Write(const void* data, int count) override;
    int Tell() override { return data_.Count(); }
    // Nothing reaches the file before Close.
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int index) override;
    // -1 for the empty string; the index of an equal entry (searched from
    // the last), else the index of the newly appended one.
    int WritePoolString(const CORE::STRING& text) override;
    void SetPoolStrings(const STRING_ARRAY& strings) override { pool_ = strings; }
    // Writes the form that the names, the pool and the inner capabilities
    // call for, then closes the inner stream. Strings that the chosen form
    // cannot hold (a binary string over 126 characters, an escaped pool
    // string over 8,188, a text class name over 511 or with a double quote)
    // raise CORE::IOException before anything is written.
    void Close() override;

private:
    GCPTR<OSTREAM> inner_;
    CORE::STRING className6_;
    CORE::STRING className_;
    STRING_ARRAY pool_;
    CORE::ARRAY<unsigned char> data_;
    bool closed_ = false;
};

// The two class names of a file (empty when it has none): compressed files
// are decompressed, and on file systems without native names only the
// header is read.
void ReadFileClasses(const GCPTR<IFILE>& file, CORE::STRING& className, CORE::STRING& className6);

}  // namespace VFS
