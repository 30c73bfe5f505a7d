/*
 * Relinks nodes for two kinds of list. DLIS keeps head_ and tail_, both null when empty, and its
 * single-node insertions go through InsertBefore, while Splice joins a whole chain at once.
 * DLIST_NODE_BASE forms rings without null ends, so its linking needs no end cases.
 */
#include "core/containers/dlist.h"

#include <utility>

#include "core/containers/list_merge_sort.h"

namespace CORE {

int DLIS::Count() const {
    int n = 0;
    for (const DLIS_NODE* p = head_; p != nullptr; p = p->next) {
        ++n;
    }
    return n;
}

// On an empty list head_ is null, which InsertBefore takes as append; the result is the same.
void DLIS::PushFront(DLIS_NODE* node) {
    InsertBefore(head_, node);
}

void DLIS::PushBack(DLIS_NODE* node) {
    InsertBefore(nullptr, node);
}

// The old links of node are overwritten unread, so it must be in no list.
void DLIS::InsertBefore(DLIS_NODE* position, DLIS_NODE* node) {
    DLIS_NODE* previous = position != nullptr ? position->previous : tail_;
    node->previous = previous;
    node->next = position;
    (previous != nullptr ? previous->next : head_) = node;
    (position != nullptr ? position->previous : tail_) = node;
}

void DLIS::InsertSorted(DLIS_LESS less, DLIS_NODE* node) {
    DLIS_NODE* position = head_;
    while (position != nullptr && !less(node, position)) {
        position = position->next;
    }
    InsertBefore(position, node);
}

// A linked node must belong to this list, because removing an end node writes this list's head_ or
// tail_.
DLIS_NODE* DLIS::Remove(DLIS_NODE* node) {
    (node->previous != nullptr ? node->previous->next : head_) = node->next;
    (node->next != nullptr ? node->next->previous : tail_) = node->previous;
    node->previous = node->next = node;
    return node;
}

DLIS_NODE* DLIS::Clear() {
    return Clear([](DLIS_NODE*) {});
}

DLIS_NODE* DLIS::Clear(FUNCTION_REF<void(DLIS_NODE*)> visit) {
    DLIS_NODE* node = head_;
    DLIS_NODE* last = nullptr;
    head_ = tail_ = nullptr;
    while (node != nullptr) {
        // Read before visit runs, so visit may free the node or link it elsewhere. If it frees
        // nodes, the returned pointer must not be dereferenced.
        DLIS_NODE* next = node->next;
        node->previous = node->next = node;
        visit(node);
        last = node;
        node = next;
    }
    return last;
}

void DLIS::Swap(DLIS& other) {
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
}

void DLIS::Splice(DLIS& other, DLIS_NODE* position) {
    if (&other == this || other.head_ == nullptr) {
        return;
    }
    DLIS_NODE* first = std::exchange(other.head_, nullptr);
    DLIS_NODE* last = std::exchange(other.tail_, nullptr);
    DLIS_NODE* previous = position != nullptr ? position->previous : tail_;
    first->previous = previous;
    last->next = position;
    (previous != nullptr ? previous->next : head_) = first;
    (position != nullptr ? position->previous : tail_) = last;
}

// Collecting in a local list first lets other be this list. map must not return its argument:
// PushBack would null p->next and end the walk.
void DLIS::AppendMapped(const DLIS& other, FUNCTION_REF<DLIS_NODE*(DLIS_NODE*)> map, DLIS_NODE* position) {
    DLIS mapped;
    for (DLIS_NODE* p = other.head_; p != nullptr; p = p->next) {
        mapped.PushBack(map(p));
    }
    Splice(mapped, position);
}

void DLIS::Sort(DLIS_LESS less) {
    if (head_ == nullptr) {
        return;
    }
    head_ = detail::MergeSortChain(head_, less);
    // Restore the previous links and the tail.
    DLIS_NODE* previous = nullptr;
    for (DLIS_NODE* p = head_; p != nullptr; p = p->next) {
        p->previous = previous;
        previous = p;
    }
    tail_ = previous;
}

void DLIS::InsertionSort(DLIS_LESS less) {
    DLIS_NODE* node = head_ != nullptr ? head_->next : nullptr;
    while (node != nullptr) {
        DLIS_NODE* next = node->next;
        if (less(node, node->previous)) {
            DLIS_NODE* position = node->previous;
            // In 1, 3, 4, 2 the node 2 steps back past 4 and 3 and is linked before 3. A node
            // already in order costs one comparison.
            while (position->previous != nullptr && less(node, position->previous)) {
                position = position->previous;
            }
            Remove(node);
            InsertBefore(position, node);
        }
        node = next;
    }
}

// From the second node, Advance(-3) takes one step and returns 2.
int LIST_CURSOR::Advance(int n) {
    for (; n > 0 && node->next != nullptr; --n) {
        node = node->next;
    }
    for (; n < 0 && node->previous != nullptr; ++n) {
        node = node->previous;
    }
    return n > 0 ? n : -n;
}

void DLIST_NODE_BASE::LinkAfter(DLIST_NODE_BASE* position) {
    DLIST_NODE_BASE* next = position->next_;
    previous_ = position;
    next_ = next;
    next->previous_ = this;
    position->next_ = this;
}

DLIST_NODE_BASE* DLIST_NODE_BASE::Remove() {
    // Saved because the node's own links are reset before the return.
    DLIST_NODE_BASE* previous = previous_;
    previous_->next_ = next_;
    next_->previous_ = previous_;
    next_ = previous_ = this;
    return previous;
}

}  // namespace CORE
