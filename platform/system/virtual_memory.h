#pragma once

// Address-space reservation and page commitment, the stand-in for
// VirtualAlloc/VirtualFree. Sizes are rounded up to whole pages by the system;
// a range is released with the same size it was obtained with.

#include <cstddef>

namespace platform {

// Size of one page of virtual memory.
std::size_t MemoryPageSize() noexcept;

// Reserves and commits `size` bytes of zeroed read-write memory; null on failure.
void* AllocateMemory(std::size_t size) noexcept;

// Reserves `size` bytes of address space with no access; null on failure.
void* ReserveMemory(std::size_t size) noexcept;

// Makes part of a reservation readable and writable (zeroed when first
// touched). `address` must be page-aligned. False on failure.
bool CommitMemory(void* address, std::size_t size) noexcept;

// Gives the pages of a committed range back to the system and removes access;
// the address space stays reserved. `address` must be page-aligned.
bool DecommitMemory(void* address, std::size_t size) noexcept;

// Releases a range from AllocateMemory or ReserveMemory. Null is ignored.
void ReleaseMemory(void* address, std::size_t size) noexcept;

}  // namespace platform
