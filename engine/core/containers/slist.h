#pragma once

// SLIST: intrusive singly linked list {head} of SLIST_NODE {next}, ending in
// null. A node in no list is linked to itself. Removal walks to the
// predecessor; everything else is constant time. Not for concurrent use.

#include "core/containers/function_ref.h"

namespace CORE {

struct SLIST_NODE {
    SLIST_NODE* next;

    SLIST_NODE() noexcept : next(this) {}
    SLIST_NODE(const SLIST_NODE&) noexcept : SLIST_NODE() {}
    SLIST_NODE& operator=(const SLIST_NODE&) noexcept { return *this; }
    bool IsSelfLinked() const { return next == this; }
};

class SLIST {
public:
    SLIST() = default;
    SLIST(const SLIST&) = delete;
    SLIST& operator=(const SLIST&) = delete;

    SLIST_NODE* Head() const { return head_; }
    bool IsEmpty() const { return head_ == nullptr; }
    int Count() const;

    void PushFront(SLIST_NODE* node) {
        node->next = head_;
        head_ = node;
    }
    // The link word that points at node (the head or a node's next), or null
    // when node is not in the list.
    SLIST_NODE** FindLink(const SLIST_NODE* node);
    // Unlinks node (left linked to itself); false when it is not in the list.
    bool Remove(SLIST_NODE* node);
    // Unlinks every node (each left linked to itself), calling visit on each
    // after unlinking it.
    void Clear();
    void Clear(FUNCTION_REF<void(SLIST_NODE*)> visit);
    // Appends map(node) for each node of other, in order.
    void AppendMapped(const SLIST& other, FUNCTION_REF<SLIST_NODE*(SLIST_NODE*)> map);
    // Stable merge sort; less(a, b): a goes before b.
    void Sort(FUNCTION_REF<bool(const SLIST_NODE*, const SLIST_NODE*)> less);

private:
    SLIST_NODE* head_ = nullptr;
};

}  // namespace CORE
