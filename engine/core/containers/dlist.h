#pragma once

// Intrusive double lists: the element carries the links, so linking and
// unlinking never allocate.
//
//   DLIS            head-and-tail list of DLIS_NODE {previous, next}, ends null;
//   DLIS_OF<T>      the same, typed over elements derived from a DLIS_NODE;
//   DLIST_NODE<T,N> a ring link mixed into an object (an object may sit in
//                   several numbered rings); its destructor unlinks it;
//   DLIST_HEAD<T,N> the head of such a ring.
//
// A node that is in no list is linked to itself, so removing it a second time
// is harmless. Copying an object never copies its links: the copy starts
// unlinked. Not for concurrent use.

#include "core/containers/function_ref.h"
#include "core/containers/removal_safe_iterator.h"

namespace CORE {

// ---------------------------------------------------------------------------
// Head-and-tail lists

struct DLIS_NODE {
    DLIS_NODE* previous;
    DLIS_NODE* next;

    DLIS_NODE() noexcept : previous(this), next(this) {}
    DLIS_NODE(const DLIS_NODE&) noexcept : DLIS_NODE() {}
    DLIS_NODE& operator=(const DLIS_NODE&) noexcept { return *this; }
    // True while the node is in no list.
    bool IsSelfLinked() const { return next == this; }
};

// A numbered DLIS_NODE base, for objects that sit in several lists.
template <int N>
struct DLIS_LINK : DLIS_NODE {};

// less(a, b): a goes before b.
using DLIS_LESS = FUNCTION_REF<bool(const DLIS_NODE*, const DLIS_NODE*)>;

class DLIS {
public:
    DLIS() = default;
    DLIS(const DLIS&) = delete;
    DLIS& operator=(const DLIS&) = delete;

    DLIS_NODE* Head() const { return head_; }
    DLIS_NODE* Tail() const { return tail_; }
    bool IsEmpty() const { return head_ == nullptr; }
    int Count() const;

    void PushFront(DLIS_NODE* node);
    void PushBack(DLIS_NODE* node);
    // Links node before position; a null position appends.
    void InsertBefore(DLIS_NODE* position, DLIS_NODE* node);
    // Links node before the first element that it goes before (after every
    // element equal to it), in a list sorted by less.
    void InsertSorted(DLIS_LESS less, DLIS_NODE* node);

    // Unlinks node (left linked to itself) and returns it.
    DLIS_NODE* Remove(DLIS_NODE* node);
    // Unlink and return the first or last node; the list must not be empty.
    DLIS_NODE* PopFront() { return Remove(head_); }
    DLIS_NODE* PopBack() { return Remove(tail_); }

    // Unlinks every node (each left linked to itself), calling visit on each
    // after unlinking it; returns the last node visited (null when empty).
    DLIS_NODE* Clear();
    DLIS_NODE* Clear(FUNCTION_REF<void(DLIS_NODE*)> visit);

    void Swap(DLIS& other);
    // Moves every node of other before position (null: at the end); other
    // becomes empty.
    void Splice(DLIS& other, DLIS_NODE* position);
    // Links map(node) for each node of other, in order, before position (null:
    // at the end). other is left as it was.
    void AppendMapped(const DLIS& other, FUNCTION_REF<DLIS_NODE*(DLIS_NODE*)> map, DLIS_NODE* position);

    // Stable merge sort.
    void Sort(DLIS_LESS less);
    // Stable insertion sort, quick on nearly sorted lists.
    void InsertionSort(DLIS_LESS less);

private:
    DLIS_NODE* head_ = nullptr;
    DLIS_NODE* tail_ = nullptr;
};

// A position in a DLIS.
struct LIST_CURSOR {
    DLIS_NODE* node;
    // Moves n nodes forward (n > 0) or back (n < 0), stopping at the first or
    // last node; returns the number of steps not taken.
    int Advance(int n);
};

// DLIS over elements of type T, which derives from LINK (a DLIS_NODE or a
// DLIS_LINK<N>).
template <class T, class LINK = DLIS_NODE>
class DLIS_OF : public DLIS {
public:
    static DLIS_NODE* Node(const T* element) { return const_cast<LINK*>(static_cast<const LINK*>(element)); }
    static T* Element(DLIS_NODE* node) {
        return node != nullptr ? static_cast<T*>(static_cast<LINK*>(node)) : nullptr;
    }
    static T* Next(const T* element) { return Element(Node(element)->next); }
    static T* Previous(const T* element) { return Element(Node(element)->previous); }

    T* First() const { return Element(Head()); }
    T* Last() const { return Element(Tail()); }
    void PushFront(T* element) { DLIS::PushFront(Node(element)); }
    void PushBack(T* element) { DLIS::PushBack(Node(element)); }
    void InsertBefore(T* position, T* element) {
        DLIS::InsertBefore(position != nullptr ? Node(position) : nullptr, Node(element));
    }
    T* Remove(T* element) { return Element(DLIS::Remove(Node(element))); }
    T* PopFront() { return Element(DLIS::PopFront()); }
    T* PopBack() { return Element(DLIS::PopBack()); }

    // less(a, b) on elements: a goes before b.
    template <class LESS>
    void Sort(LESS less) {
        DLIS::Sort([&less](const DLIS_NODE* a, const DLIS_NODE* b) { return less(*Cast(a), *Cast(b)); });
    }
    template <class LESS>
    void InsertSorted(LESS less, T* element) {
        DLIS::InsertSorted(
            [&less](const DLIS_NODE* a, const DLIS_NODE* b) { return less(*Cast(a), *Cast(b)); },
            Node(element));
    }

    // Walks the elements; the current element may be removed during the walk.
    using iterator = REMOVAL_SAFE_ITERATOR<DLIS_NODE, T, &DLIS_OF::Element>;
    iterator begin() const { return iterator(Head()); }
    iterator end() const { return iterator(nullptr); }

private:
    static const T* Cast(const DLIS_NODE* node) {
        return static_cast<const T*>(static_cast<const LINK*>(node));
    }
};

// ---------------------------------------------------------------------------
// Rings

// A link of a circular ring {next, previous}. The ring head is a link of the
// same kind. Destroying a link unlinks it.
class DLIST_NODE_BASE {
public:
    DLIST_NODE_BASE() noexcept : next_(this), previous_(this) {}
    DLIST_NODE_BASE(const DLIST_NODE_BASE&) noexcept : DLIST_NODE_BASE() {}
    DLIST_NODE_BASE& operator=(const DLIST_NODE_BASE&) noexcept { return *this; }
    ~DLIST_NODE_BASE() { Remove(); }

    DLIST_NODE_BASE* Next() const { return next_; }
    DLIST_NODE_BASE* Previous() const { return previous_; }
    bool IsLinked() const { return next_ != this; }

    // Links this (unlinked) node right after or right before position.
    void LinkAfter(DLIST_NODE_BASE* position);
    void LinkBefore(DLIST_NODE_BASE* position) { LinkAfter(position->previous_); }
    // Unlinks the node (left linked to itself); returns its former previous
    // neighbour (itself when it was not linked).
    DLIST_NODE_BASE* Remove();

private:
    DLIST_NODE_BASE* next_;
    DLIST_NODE_BASE* previous_;
};

// Ring link number N of an object of type T (T derives from it).
template <class T, int N = 0>
class DLIST_NODE : public DLIST_NODE_BASE {
public:
    static T* Element(DLIST_NODE_BASE* link) { return static_cast<T*>(static_cast<DLIST_NODE*>(link)); }
    static DLIST_NODE_BASE* Link(const T* element) {
        return const_cast<DLIST_NODE*>(static_cast<const DLIST_NODE*>(element));
    }
};

// The head of a ring of T objects linked through their DLIST_NODE<T, N>.
// Destroying the head leaves the remaining nodes linked to each other only.
template <class T, int N = 0>
class DLIST_HEAD {
    using NODE = DLIST_NODE<T, N>;

public:
    DLIST_HEAD() = default;
    DLIST_HEAD(const DLIST_HEAD&) = delete;
    DLIST_HEAD& operator=(const DLIST_HEAD&) = delete;

    bool IsEmpty() const { return !head_.IsLinked(); }
    T* First() const { return IsEmpty() ? nullptr : NODE::Element(head_.Next()); }
    T* Last() const { return IsEmpty() ? nullptr : NODE::Element(head_.Previous()); }
    // The element after or before element in the ring order, null at the ends.
    T* Next(const T* element) const { return ElementOrNull(NODE::Link(element)->Next()); }
    T* Previous(const T* element) const { return ElementOrNull(NODE::Link(element)->Previous()); }

    // Links an unlinked element first or last.
    void PushFront(T* element) { NODE::Link(element)->LinkAfter(&head_); }
    void PushBack(T* element) { NODE::Link(element)->LinkBefore(&head_); }
    static void Remove(T* element) { NODE::Link(element)->Remove(); }

    int Count() const {
        int n = 0;
        for (const DLIST_NODE_BASE* p = head_.Next(); p != &head_; p = p->Next()) {
            ++n;
        }
        return n;
    }
    // Unlinks every element.
    void Clear() {
        while (head_.IsLinked()) {
            head_.Next()->Remove();
        }
    }

    // Walks first to last; the current element may be removed during the walk.
    class iterator {
    public:
        explicit iterator(DLIST_NODE_BASE* link) : link_(link), next_(link->Next()) {}
        T& operator*() const { return *NODE::Element(link_); }
        T* operator->() const { return NODE::Element(link_); }
        iterator& operator++() {
            link_ = next_;
            next_ = link_->Next();
            return *this;
        }
        bool operator==(const iterator& other) const { return link_ == other.link_; }

    private:
        DLIST_NODE_BASE* link_;
        DLIST_NODE_BASE* next_;
    };
    iterator begin() const { return iterator(head_.Next()); }
    iterator end() const { return iterator(const_cast<DLIST_NODE_BASE*>(&head_)); }

private:
    T* ElementOrNull(DLIST_NODE_BASE* link) const { return link == &head_ ? nullptr : NODE::Element(link); }

    mutable DLIST_NODE_BASE head_;
};

}  // namespace CORE
