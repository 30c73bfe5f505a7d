/*
 * Implements a last-in, first-out stack of texts on a list, with one program-wide instance held by
 * a WAKEUP.
 */
#include "console/language/value_stack.h"

#include "core/runtime/wakeup.h"

namespace CONSOLE {

namespace {
WAKEUP<RAW_STACK, 0> g_stack;
}  // namespace

CORE::STRING RAW_STACK::Pop() {
    if (items_.IsEmpty())
        return CORE::STRING();
    // Copied before the erase, which removes the stored text.
    CORE::STRING top = items_.First()->value;
    items_.Erase(items_.First());
    return top;
}

void RAW_STACK::Drop() {
    if (!items_.IsEmpty())
        items_.Erase(items_.First());
}

RAW_STACK* GetValueStack() {
    return g_stack.Get();
}

}  // namespace CONSOLE
