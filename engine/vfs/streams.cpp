/*
 * Turns incomplete reads into exceptions and closes an output stream before it is deleted.
 */
#include "vfs/streams.h"

#include "core/system/debug_output.h"
#include "vfs/exceptions.h"

namespace VFS {

int ISTREAM::ReadExactly(void* buffer, int count) {
    const int got = Read(buffer, count);
    if (got != count) {
        RaiseShortRead(GetFullName(), count, got, GetFileSystemName(), 156);
    }
    return got;
}

void OSTREAM::Destroy() {
    try {
        // Closing happens while the derived object is still whole. A failure is only traced, so
        // the delete below still runs; code that must know of lost output has to call Close
        // itself.
        Close();
    } catch (const CORE::Exception& error) {
        CORE::DebugTrace("%s: output lost when the stream was released: %s\n", GetFullName().c_str(),
                         error.what());
    } catch (const std::exception& error) {
        CORE::DebugTrace("%s: output lost when the stream was released: %s\n", GetFullName().c_str(),
                         error.what());
    }
    delete this;
}

}  // namespace VFS
