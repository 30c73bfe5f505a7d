#pragma once

// REMOVAL_SAFE_ITERATOR<NODE, T, ELEMENT>: a forward walk over nodes chained
// through `next` that reads the next node before the current element is
// handed out, so the current element may be removed (or deleted) during the
// walk. ELEMENT turns a node into its element.

namespace CORE {

template <class NODE, class T, T* (*ELEMENT)(NODE*)>
class REMOVAL_SAFE_ITERATOR {
public:
    explicit REMOVAL_SAFE_ITERATOR(NODE* node) : node_(node), next_(node != nullptr ? node->next : nullptr) {}
    T& operator*() const { return *ELEMENT(node_); }
    T* operator->() const { return ELEMENT(node_); }
    REMOVAL_SAFE_ITERATOR& operator++() {
        node_ = next_;
        next_ = node_ != nullptr ? node_->next : nullptr;
        return *this;
    }
    bool operator==(const REMOVAL_SAFE_ITERATOR& other) const { return node_ == other.node_; }

private:
    NODE* node_;
    NODE* next_;
};

}  // namespace CORE
