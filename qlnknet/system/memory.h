#pragma once

// The library's memory: zero-filled blocks from the C heap, or from the
// functions the caller gave to qlnkOpen.

#include <cstddef>

namespace QLNK {

void* Allocate(std::size_t bytes);
void FreeBlock(void* block);
// Replaces the two functions (none: back to the C heap).
void SetMemoryFunctions(void* (*allocate)(std::size_t), void (*release)(void*));

}  // namespace QLNK
