/*
 * Maps and unmaps private read-only views; the caller keeps the size, since unmapping needs the
 * same one.
 */
#include "platform/storage/file_mapping.h"

#include <sys/mman.h>

namespace platform {

const unsigned char* MapFileView(FILE_HANDLE file, std::uint64_t size) {
    // mmap refuses a zero length, so an empty file gives null.
    if (file < 0 || size == 0)
        return nullptr;
    void* bytes = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, file, 0);
    return bytes != MAP_FAILED ? static_cast<const unsigned char*>(bytes) : nullptr;
}

void UnmapFileView(const unsigned char* bytes, std::uint64_t size) {
    if (bytes != nullptr)
        ::munmap(const_cast<unsigned char*>(bytes), static_cast<size_t>(size));
}

}  // namespace platform
