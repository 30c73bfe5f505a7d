/*
 * Counts landed bytes against a budget before forwarding each call to the wrapped file.
 */
#include "testing/failing_file.h"

#include "vfs/exceptions.h"

namespace TESTING {

namespace {

const int kSector = 512;

}  // namespace

FAILING_FILE::FAILING_FILE(const GCPTR<VFS::OFILE>& target, long long budget)
    : OFILE_ADAPTOR(target), budget_(budget) {}

void FAILING_FILE::Write(const void* buffer, int count) {
    // With 1000 bytes left, a write of 1500 lands 1000 and raises; with 100 left, a write of 200
    // lands nothing.
    if (count > budget_ - written_) {
        const int part = static_cast<int>(budget_ - written_);
        if (count > kSector && part > 0) {
            OFILE_ADAPTOR::Write(buffer, part);
            written_ += part;
        }
        // Makes the failure lasting: even a smaller write that would have fitted now raises.
        budget_ = written_;
        Fail();
    }
    OFILE_ADAPTOR::Write(buffer, count);
    written_ += count;
}

void FAILING_FILE::Truncate() {
    if (written_ >= budget_)
        Fail();
    OFILE_ADAPTOR::Truncate();
}

void FAILING_FILE::SetSize(int size) {
    if (written_ >= budget_)
        Fail();
    OFILE_ADAPTOR::SetSize(size);
}

void FAILING_FILE::Fail() const {
    VFS::RaiseIOError("%s: disk full", GetFullName().c_str());
}

}  // namespace TESTING
