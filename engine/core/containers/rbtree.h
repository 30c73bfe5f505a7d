#pragma once

// TREE_BASE: intrusive red-black tree with order statistics (every node knows
// the size of its subtree) and an in-order thread (every node links to its
// predecessor and successor, the tree to its first and last node), so that
// ordered walks need no stack. RBTREE<T, K, C> is its typed form.
//
// All trees share one static sentinel node (black, size 0) that stands for
// every missing child and for the root's parent. A node that is in no tree has
// a null parent. Nodes that compare equal are kept side by side, in insertion
// order. The tree does not own its nodes unless a subclass frees them in
// FreeNode; such a subclass calls Clear in its own destructor (by the time a
// base destructor runs, its FreeNode is gone). Not for concurrent use.

#include <type_traits>

#include "core/containers/removal_safe_iterator.h"

namespace CORE {

struct TREE_NODE {
    TREE_NODE* parent = nullptr;  // null while the node is in no tree
    TREE_NODE* left = nullptr;
    TREE_NODE* right = nullptr;
    TREE_NODE* previous = nullptr;  // in-order thread, null at the ends
    TREE_NODE* next = nullptr;
    int size = 0;  // nodes of the subtree rooted here
    bool red = false;

    TREE_NODE() = default;
    TREE_NODE(const TREE_NODE&) noexcept {}
    TREE_NODE& operator=(const TREE_NODE&) noexcept { return *this; }
    bool IsInTree() const { return parent != nullptr; }
};

class TREE_BASE {
public:
    TREE_BASE();
    TREE_BASE(const TREE_BASE&) = delete;
    TREE_BASE& operator=(const TREE_BASE&) = delete;
    // Unlinks the nodes without freeing them (an owning subclass clears first).
    virtual ~TREE_BASE();

    // The node that stands for every missing child (and the root's parent).
    static TREE_NODE* Sentinel();
    // The root, or null when the tree is empty.
    TREE_NODE* Root() const { return root_ == Sentinel() ? nullptr : root_; }
    TREE_NODE* First() const { return first_; }
    TREE_NODE* Last() const { return last_; }
    int Count() const { return root_->size; }
    bool IsEmpty() const { return first_ == nullptr; }

    // Links node after every node not greater than it; returns node.
    TREE_NODE* Insert(TREE_NODE* node);
    // Links node immediately before position in the order (null: after the
    // last node), whatever the comparisons say; returns node.
    TREE_NODE* InsertBefore(TREE_NODE* position, TREE_NODE* node);
    // Links node immediately after position (null: before the first node).
    TREE_NODE* InsertAfter(TREE_NODE* position, TREE_NODE* node);
    // Unlinks node (its links cleared), hands it to FreeNode and returns its
    // former in-order predecessor.
    TREE_NODE* Remove(TREE_NODE* node);
    // Unlinks every node, handing each to FreeNode.
    void Clear();

    // out = the first node not less than key (null when none); true when that
    // node equals key.
    bool Find(const void* key, TREE_NODE*& out) const;
    // The first node equal to key, or null.
    TREE_NODE* FindExact(const void* key) const;
    // The node at position index of the order (null when out of range).
    TREE_NODE* At(int index) const;
    // The position of node in the order.
    static int IndexOf(const TREE_NODE* node);

protected:
    virtual bool NodeLessKey(const TREE_NODE* node, const void* key) const = 0;
    virtual bool KeyLessNode(const void* key, const TREE_NODE* node) const = 0;
    virtual bool NodeLessNode(const TREE_NODE* a, const TREE_NODE* b) const = 0;
    virtual void FreeNode(TREE_NODE*) {}

private:
    void Attach(TREE_NODE* parent, TREE_NODE* node, bool asRight);
    void RotateLeft(TREE_NODE* x);
    void RotateRight(TREE_NODE* x);
    void Rotate(TREE_NODE* x, bool left) { left ? RotateLeft(x) : RotateRight(x); }
    void InsertFixup(TREE_NODE* node);
    void RemoveFixup(TREE_NODE* x);
    void Transplant(TREE_NODE* from, TREE_NODE* to);
    void UnlinkAll(bool free);

    TREE_NODE* first_ = nullptr;
    TREE_NODE* last_ = nullptr;
    TREE_NODE* root_;
};

// A tree of T (derived from TREE_NODE) ordered by key. C supplies
//   static K Key(const T& element);   (or a const reference to it)
//   static bool Less(const K& a, const K& b);
template <class T, class K, class C>
class RBTREE : public TREE_BASE {
    static_assert(std::is_base_of_v<TREE_NODE, T>);
    static T* Cast(TREE_NODE* node) { return static_cast<T*>(node); }

public:
    ~RBTREE() override { Clear(); }

    T* First() const { return Cast(TREE_BASE::First()); }
    T* Last() const { return Cast(TREE_BASE::Last()); }
    static T* Next(const T* element) { return Cast(element->next); }
    static T* Previous(const T* element) { return Cast(element->previous); }

    T* Insert(T* element) { return Cast(TREE_BASE::Insert(element)); }
    T* InsertBefore(T* position, T* element) { return Cast(TREE_BASE::InsertBefore(position, element)); }
    T* InsertAfter(T* position, T* element) { return Cast(TREE_BASE::InsertAfter(position, element)); }
    // Unlinks element and returns its former predecessor.
    T* Remove(T* element) { return Cast(TREE_BASE::Remove(element)); }
    // The first element not less than key, or null.
    T* Find(const K& key) const {
        TREE_NODE* node = nullptr;
        TREE_BASE::Find(&key, node);
        return Cast(node);
    }
    T* FindExact(const K& key) const { return Cast(TREE_BASE::FindExact(&key)); }
    T* At(int index) const { return Cast(TREE_BASE::At(index)); }

    // Walks first to last; the current element may be removed during the walk.
    using iterator = REMOVAL_SAFE_ITERATOR<TREE_NODE, T, &RBTREE::Cast>;
    iterator begin() const { return iterator(TREE_BASE::First()); }
    iterator end() const { return iterator(nullptr); }

private:
    static const T& Ref(const TREE_NODE* node) { return *static_cast<const T*>(node); }
    static const K& KeyArg(const void* key) { return *static_cast<const K*>(key); }

    bool NodeLessKey(const TREE_NODE* node, const void* key) const override {
        return C::Less(C::Key(Ref(node)), KeyArg(key));
    }
    bool KeyLessNode(const void* key, const TREE_NODE* node) const override {
        return C::Less(KeyArg(key), C::Key(Ref(node)));
    }
    bool NodeLessNode(const TREE_NODE* a, const TREE_NODE* b) const override {
        return C::Less(C::Key(Ref(a)), C::Key(Ref(b)));
    }
};

}  // namespace CORE
