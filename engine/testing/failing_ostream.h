#pragma once

// An output stream that takes a budget of bytes, then raises
// "<name>: disk full" (an I/O error) on the write that would pass it. It
// stores nothing: for checking that writers pass a stream's errors on.

#include "vfs/streams/streams.h"

namespace TESTING {

class FAILING_OSTREAM : public VFS::OSTREAM {
public:
    FAILING_OSTREAM(const char* name, int budget);

    CORE::STRING GetFullName() const override { return name_; }
    CORE::STRING GetName() const override { return name_; }
    CORE::STRING GetFileSystemName() const override { return "test"; }
    std::uint32_t GetCapabilities() const override { return 0; }
    void SetTimes(const VFS::FILETIME*, const VFS::FILETIME*, const VFS::FILETIME*) override {}
    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) override {}
    void Write(const void* data, int count) override;
    int Tell() override { return written_; }
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int) override { return ""; }
    int WritePoolString(const CORE::STRING&) override { return -1; }
    void SetPoolStrings(const VFS::STRING_ARRAY&) override {}
    void Close() override {}

private:
    CORE::STRING name_;
    int budget_;
    int written_ = 0;
};

}  // namespace TESTING
