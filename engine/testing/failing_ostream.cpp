/*
 * Only counts bytes; a write that would pass the budget raises and leaves the count unchanged.
 */
#include "testing/failing_ostream.h"

#include "vfs/exceptions.h"

namespace TESTING {

FAILING_OSTREAM::FAILING_OSTREAM(const char* name, int budget) : name_(name), budget_(budget) {}

void FAILING_OSTREAM::Write(const void*, int count) {
    if (count > budget_ - written_)
        VFS::RaiseIOError("%s: disk full", name_.c_str());
    written_ += count;
}

}  // namespace TESTING
