#pragma once

// Read-only views of open files: the first bytes of a file mapped privately
// into memory, valid after the file is closed until they are unmapped.

#include <cstdint>

#include "platform/storage/file_service.h"

namespace platform {

// A view of the first size bytes (size > 0), or null.
const unsigned char* MapFileView(FILE_HANDLE file, std::uint64_t size);
void UnmapFileView(const unsigned char* bytes, std::uint64_t size);

}  // namespace platform
