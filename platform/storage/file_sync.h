#pragma once

// Ordering writes for a power cut: a file's written data reaches the storage
// device before the call returns (fdatasync; the size is included when it
// changed, other metadata such as times is not waited for). A container
// syncs its new data and table before it switches its header to them, and
// the header after.

#include "platform/storage/file_service.h"

namespace platform {

// 0 when the data is on the device; otherwise the Windows error number of
// the failure (an I/O error, a full device, a bad handle).
int SyncFileData(FILE_HANDLE file);

}  // namespace platform
