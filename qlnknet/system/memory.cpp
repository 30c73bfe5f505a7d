#include "qlnknet/system/memory.h"

#include <cstdlib>
#include <cstring>

namespace QLNK {
namespace {

void* (*g_allocate)(std::size_t) = nullptr;
void (*g_release)(void*) = nullptr;

}  // namespace

void* Allocate(std::size_t bytes) {
    if (g_allocate) {
        void* block = g_allocate(bytes);
        if (block)
            std::memset(block, 0, bytes);
        return block;
    }
    return std::calloc(1, bytes);
}

void FreeBlock(void* block) {
    if (!block)
        return;
    if (g_release)
        g_release(block);
    else
        std::free(block);
}

void SetMemoryFunctions(void* (*allocate)(std::size_t), void (*release)(void*)) {
    g_allocate = allocate;
    g_release = release;
}

}  // namespace QLNK
