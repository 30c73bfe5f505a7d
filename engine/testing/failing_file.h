#pragma once

// A file on a disk that stops taking bytes: after a budget of written bytes,
// writes and truncations raise "<name>: disk full" (an I/O error). A write
// of one sector (512 bytes) or less lands whole or not at all; of a longer
// one the bytes up to the budget land, as a real disk may leave them. It
// stands in front of any file (a memory file, usually).

#include "vfs/file_adaptor.h"

namespace TESTING {

class FAILING_FILE : public VFS::OFILE_ADAPTOR {
public:
    static constexpr long long kNoLimit = 1LL << 60;

    FAILING_FILE(const GCPTR<VFS::OFILE>& target, long long budget);

    void Write(const void* buffer, int count) override;
    void Truncate() override;
    void SetSize(int size) override;

    // The bytes that landed so far.
    long long Written() const { return written_; }

private:
    [[noreturn]] void Fail() const;

    long long budget_;
    long long written_ = 0;
};

}  // namespace TESTING
