/*
 * Edits a null-terminated chain through pointers to its link words, so the head needs no special
 * case. Nodes leaving the list are linked to themselves, the mark of a node in no list.
 */
#include "core/containers/slist.h"

#include "core/containers/list_merge_sort.h"

namespace CORE {

int SLIST::Count() const {
    int n = 0;
    for (const SLIST_NODE* p = head_; p != nullptr; p = p->next) {
        ++n;
    }
    return n;
}

SLIST_NODE** SLIST::FindLink(const SLIST_NODE* node) {
    for (SLIST_NODE** link = &head_; *link != nullptr; link = &(*link)->next) {
        if (*link == node) {
            return link;
        }
    }
    return nullptr;
}

bool SLIST::Remove(SLIST_NODE* node) {
    // The node's next is used only once membership is proven; a self-linked node yields false.
    SLIST_NODE** link = FindLink(node);
    if (link == nullptr) {
        return false;
    }
    *link = node->next;
    node->next = node;
    return true;
}

void SLIST::Clear() {
    Clear([](SLIST_NODE*) {});
}

void SLIST::Clear(FUNCTION_REF<void(SLIST_NODE*)> visit) {
    SLIST_NODE* node = head_;
    head_ = nullptr;
    while (node != nullptr) {
        // Read before visit, which may therefore delete the node or link it elsewhere.
        SLIST_NODE* next = node->next;
        node->next = node;
        visit(node);
        node = next;
    }
}

void SLIST::AppendMapped(const SLIST& other, FUNCTION_REF<SLIST_NODE*(SLIST_NODE*)> map) {
    // Build the new chain apart first: other may be this list.
    SLIST_NODE* chain = nullptr;
    SLIST_NODE** chainTail = &chain;
    for (SLIST_NODE* p = other.head_; p != nullptr; p = p->next) {
        // Must not be null, and map must leave p->next intact because the loop reads it
        // afterwards.
        SLIST_NODE* mapped = map(p);
        *chainTail = mapped;
        chainTail = &mapped->next;
    }
    *chainTail = nullptr;
    // The tail is sought only now, so a list appended to itself doubles once instead of chasing
    // its own new nodes.
    SLIST_NODE** tail = &head_;
    while (*tail != nullptr) {
        tail = &(*tail)->next;
    }
    *tail = chain;
}

void SLIST::Sort(FUNCTION_REF<bool(const SLIST_NODE*, const SLIST_NODE*)> less) {
    head_ = detail::MergeSortChain(head_, less);
}

}  // namespace CORE
