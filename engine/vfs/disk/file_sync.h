#pragma once

// Pushing what was written to a file down to the storage device, for the
// containers' commits: data and new table first, then the header switch.

#include "vfs/file_interfaces.h"

namespace VFS {

// Flushes the file; when an operating-system file lies under it, its data
// reaches the device before this returns. A file kept only in memory, or
// one stored inside a container (whose own commit makes it durable), needs
// no more. Raises CORE::IOException "<full name>: cant sync (<error>)".
void SyncToDevice(OFILE& file);

}  // namespace VFS
