#include "vfs/streams/streams.h"

#include <cstdio>

#include "core/base/debug_output.h"
#include "vfs/exceptions.h"

namespace VFS {

int ISTREAM::ReadExactly(void* buffer, int count) {
    const int got = Read(buffer, count);
    if (got != count) {
        RaiseShortRead(GetFullName(), count, got, GetFileSystemName(), 156);
    }
    return got;
}

// A release cannot raise: the lost error goes to the debugger and to the
// program's error output.
static void ReportLostOutput(const CORE::STRING& name, const char* error) {
    CORE::DebugTrace("%s: output lost when the stream was released: %s\n", name.c_str(), error);
    std::fprintf(stderr, "%s: output lost when the stream was released: %s\n", name.c_str(), error);
}

void OSTREAM::Destroy() {
    try {
        Close();
    } catch (const std::exception& error) {
        ReportLostOutput(GetFullName(), error.what());
    }
    delete this;
}

}  // namespace VFS
