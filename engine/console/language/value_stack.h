#pragma once

// The console's value stack (the "push" and "pop" commands): a stack of
// texts, held from start-up level 0 until calm-down.

#include <new>  // placement new for core/pooled_list.h

#include "core/containers/pooled_list.h"
#include "core/text/strings.h"

namespace CONSOLE {

class RAW_STACK {
public:
    // A copy of the text on top.
    void Push(const CORE::STRING& text) { items_.PushFront(text); }
    // The top text, removed; the empty text when the stack is empty.
    CORE::STRING Pop();
    // Removes the top (nothing when empty).
    void Drop();
    bool IsEmpty() const { return items_.IsEmpty(); }
    int Count() const { return items_.Count(); }

private:
    CORE::LIST<CORE::STRING> items_;  // the head is the top
};

// The program's stack; null before start-up level 0 and after calm-down.
RAW_STACK* GetValueStack();

}  // namespace CONSOLE
