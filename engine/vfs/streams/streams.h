#pragma once

// The counted streams through which the program reads and writes file
// contents: ISTREAM for reading, OSTREAM for writing. A stream sits on one
// open file and adds buffering, preloading, (de)compression or the
// string-pool header depending on how it was opened (stream_openers.h).

#include <cstdint>

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/file_interfaces.h"

namespace VFS {

// A reader.
class ISTREAM : public REFERENCEABLE {
public:
    // The file's class names ("FOLDER"/"FOLDER6" for a folder file).
    virtual CORE::STRING GetFolderClass() const = 0;
    virtual CORE::STRING GetFolderClass6() const = 0;
    virtual FILETIME GetCreationTime() const = 0;
    virtual FILETIME GetLastAccessTime() const = 0;
    virtual FILETIME GetLastWriteTime() const = 0;
    // Bytes the stream delivers from its start (uncompressed for compressed files).
    virtual int GetSize() = 0;
    // Bytes delivered since the start.
    virtual int Tell() = 0;
    // Moves forward count bytes.
    virtual void Skip(int count) = 0;
    // Back to the start.
    virtual void Rewind() = 0;
    // Copies up to count bytes and answers how many came; fewer means the
    // end was reached (not an error).
    virtual int Read(void* buffer, int count) = 0;
    // Entry of the file's string pool; -1 gives the empty string.
    virtual CORE::STRING ReadPoolString(int index) = 0;
    virtual void GetPoolStrings(STRING_ARRAY& out) = 0;
    // Full file-system name of the file (used in every message).
    virtual CORE::STRING GetFullName() const = 0;
    virtual CORE::STRING GetName() const = 0;
    virtual CORE::STRING GetFileSystemName() const = 0;
    // Capability word of the file system that holds the file.
    virtual std::uint32_t GetCapabilities() const = 0;
    virtual GCPTR<REFERENCEABLE> GetCryptor(int, int) { return {}; }
    virtual void ReservedNoOp() {}
    virtual int ReservedTrue() { return 1; }

    // Reads exactly count bytes or raises CORE::IOException
    // "%s: cant read %d bytes (actually can read %d bytes) (%s)" after
    // consuming what there was.
    int ReadExactly(void* buffer, int count);
};

// A writer. Closing it (explicitly with Close, or by releasing the last
// counted pointer) pushes everything to the file and completes it.
class OSTREAM : public REFERENCEABLE {
public:
    virtual CORE::STRING GetFullName() const = 0;
    virtual CORE::STRING GetName() const = 0;
    virtual CORE::STRING GetFileSystemName() const = 0;
    virtual std::uint32_t GetCapabilities() const = 0;
    virtual void SetTimes(const FILETIME* creation, const FILETIME* lastAccess,
                          const FILETIME* lastWrite) = 0;
    virtual CORE::STRING GetFolderClass() const = 0;
    virtual CORE::STRING GetFolderClass6() const = 0;
    virtual void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) = 0;
    virtual void Write(const void* data, int count) = 0;
    // Bytes accepted so far.
    virtual int Tell() = 0;
    // Pushes everything to the file; a non-zero final also tells the file
    // that writing ended (OFILE::FinishWrite).
    virtual void Flush(int final) = 0;
    virtual CORE::STRING ReadPoolString(int index) = 0;
    // Index of the string in the pool, -1 for the empty string.
    virtual int WritePoolString(const CORE::STRING& text) = 0;
    virtual void SetPoolStrings(const STRING_ARRAY& strings) = 0;
    virtual void ReservedNoOp() {}
    virtual int ReservedTrue() { return 1; }

    // Completes the stream: everything written reaches the file, the file is
    // told that writing ended and asked to flush (OFILE::Flush); failures
    // raise the file's exceptions. Afterwards writing raises; closing again
    // does nothing. Writers call it on their normal path, so that an error
    // is reported to them rather than found when the last reference goes.
    virtual void Close() = 0;

protected:
    // The last release closes a stream that was not closed; an error found
    // then cannot be raised from a release and goes to the debug output.
    void Destroy() override;
};

}  // namespace VFS
