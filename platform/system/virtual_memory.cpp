/*
 * A thin layer over mmap, mprotect and munmap for private anonymous memory. A range is either
 * usable at once, or reserved without access and then opened and closed in pieces; Map serves both
 * ways and turns MAP_FAILED into null.
 */
#include "platform/system/virtual_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {
void* Map(std::size_t size, int protection) noexcept {
    if (size == 0)
        return nullptr;
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
    // A mere reservation asks for no swap space to be set aside for it.
    if (protection == PROT_NONE)
        flags |= MAP_NORESERVE;
    void* p = mmap(nullptr, size, protection, flags, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}
}  // namespace

std::size_t MemoryPageSize() noexcept {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void* AllocateMemory(std::size_t size) noexcept {
    return Map(size, PROT_READ | PROT_WRITE);
}

void* ReserveMemory(std::size_t size) noexcept {
    return Map(size, PROT_NONE);
}

bool CommitMemory(void* address, std::size_t size) noexcept {
    return mprotect(address, size, PROT_READ | PROT_WRITE) == 0;
}

// MAP_FIXED replaces the pages in place, so the addresses stay taken throughout; a later
// CommitMemory on them shows zeros.
bool DecommitMemory(void* address, std::size_t size) noexcept {
    // Mapping fresh anonymous pages over the range drops the old ones at once.
    void* p = mmap(address, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
    return p != MAP_FAILED;
}

void ReleaseMemory(void* address, std::size_t size) noexcept {
    if (address)
        munmap(address, size);
}

}  // namespace platform
