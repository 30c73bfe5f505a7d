#include "core/text/text_buffer.h"

#include <new>

#include "core/memory/allocator.h"

namespace CORE {

namespace {

// The one buffer all empty STRINGs and WSTRINGs point at: capacity 0 marks it,
// so it is never counted, never written past its terminator, never freed.
struct SHARED_EMPTY {
    TEXT_HEADER header;
    char chars[8];
};

constinit SHARED_EMPTY g_sharedEmpty = {{0, 0, 0, 0}, {}};

}  // namespace

char* SharedEmptyText() noexcept {
    return g_sharedEmpty.chars;
}

void FreeTextBuffer(TEXT_HEADER* header) noexcept {
    Deallocate(header);
}

void* text_buffer::Allocate(int capacity, int unitSize) {
    if (capacity <= 0) {
        return SharedEmptyText();
    }
    std::size_t bytes = sizeof(TEXT_HEADER) + (static_cast<std::size_t>(capacity) + 1) * unitSize;
    auto* header = static_cast<TEXT_HEADER*>(CORE::Allocate(bytes));
    if (header == nullptr) {
        throw std::bad_alloc();
    }
    header->refs = 1;
    header->capacity = capacity + 1;
    header->length = 0;
    header->reserved = 0;
    char* chars = reinterpret_cast<char*>(header + 1);
    chars[0] = 0;
    chars[1] = 0;
    return chars;
}

}  // namespace CORE
