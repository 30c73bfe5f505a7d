#pragma once

// Pooled lists: double lists whose nodes {next, previous, value} come from
// chunks of a fixed number of nodes (10 by default) that the list allocates
// on demand. Freed nodes are reused first; when the last node goes, every
// chunk is freed at once.
//
//   POOLED_LIST  the untyped list: links, node recycling and chunks;
//   LIST<T>      the typed list of values T. For pointer values the list can
//                also own the objects (DeleteNode, DeleteAll).
//
// Not for concurrent use.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace CORE {

// Chunks of nodes linked through their first word.
struct BLOCK_LIST {
    // Space before the first node of a chunk (the link word, padded so that
    // nodes stay aligned).
    static constexpr std::size_t kHeaderSize = alignof(std::max_align_t);
    // A new chunk of count nodes of `size` bytes, linked at the head of chain;
    // returns the address of its first node.
    static std::byte* AddBlock(void*& chain, int count, std::size_t size);
};

// Frees a chain of chunks linked through their first word.
void FreeNodeChain(void* first);

struct POOLED_NODE {
    POOLED_NODE* next;
    POOLED_NODE* previous;
};

class POOLED_LIST {
public:
    explicit POOLED_LIST(std::size_t nodeSize, int nodesPerChunk = 10);
    POOLED_LIST(POOLED_LIST&& other) noexcept;
    POOLED_LIST(const POOLED_LIST&) = delete;
    POOLED_LIST& operator=(const POOLED_LIST&) = delete;
    // Frees the chunks; nodes still in the list are dropped without any
    // clean-up of their values (the typed list empties itself first).
    ~POOLED_LIST();

    // Back to an empty list with 10 nodes per chunk (the list must be empty).
    void Init();

    POOLED_NODE* Head() const { return head_; }
    POOLED_NODE* Tail() const { return tail_; }
    // Nodes handed out and not yet recycled.
    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    int NodesPerChunk() const { return nodesPerChunk_; }
    int ChunkCount() const;

    // A node whose links are preset to the given neighbours; the caller links
    // the neighbours to it. Its value bytes are zeroed.
    POOLED_NODE* AllocNode(POOLED_NODE* previous, POOLED_NODE* next);
    // AllocNode, then links the node before position (null: at the end).
    POOLED_NODE* LinkNewBefore(POOLED_NODE* position);
    // Unlinks node from the list (the node is not recycled).
    void Unlink(POOLED_NODE* node);
    // Recycles an unlinked node; the last one frees every chunk.
    void FreeNode(POOLED_NODE* node);
    // Unlinks and recycles.
    void Erase(POOLED_NODE* node) {
        Unlink(node);
        FreeNode(node);
    }

protected:
    void SwapWith(POOLED_LIST& other) noexcept;

private:
    POOLED_NODE* head_ = nullptr;
    POOLED_NODE* tail_ = nullptr;
    int count_ = 0;
    POOLED_NODE* freeNodes_ = nullptr;
    void* chunks_ = nullptr;
    int nodesPerChunk_;
    std::size_t nodeSize_;
};

template <class T>
class LIST : public POOLED_LIST {
public:
    struct NODE : POOLED_NODE {
        T value;
        NODE* Next() const { return static_cast<NODE*>(next); }
        NODE* Previous() const { return static_cast<NODE*>(previous); }
    };
    static_assert(alignof(NODE) <= BLOCK_LIST::kHeaderSize);

    explicit LIST(int nodesPerChunk = 10) : POOLED_LIST(sizeof(NODE), nodesPerChunk) {}
    LIST(LIST&& other) noexcept = default;
    LIST& operator=(LIST&& other) noexcept {
        LIST moved(std::move(other));
        SwapWith(moved);
        return *this;
    }
    // Destroys the values; objects owned through pointer values are not
    // deleted (DeleteAll does that).
    ~LIST() { Clear(); }

    NODE* First() const { return static_cast<NODE*>(Head()); }
    NODE* Last() const { return static_cast<NODE*>(Tail()); }

    template <class U>
    NODE* PushBack(U&& value) {
        return InsertBefore(nullptr, std::forward<U>(value));
    }
    template <class U>
    NODE* PushFront(U&& value) {
        return InsertBefore(First(), std::forward<U>(value));
    }
    // Links a new node holding value before position (null: at the end).
    template <class U>
    NODE* InsertBefore(NODE* position, U&& value) {
        auto* node = static_cast<NODE*>(LinkNewBefore(position));
        ::new (static_cast<void*>(&node->value)) T(std::forward<U>(value));
        return node;
    }
    void Erase(NODE* node) {
        node->value.~T();
        POOLED_LIST::Erase(node);
    }
    // Erases every node.
    void Clear() {
        while (!IsEmpty()) {
            Erase(First());
        }
    }
    NODE* Find(const T& value) const {
        for (NODE* node = First(); node != nullptr; node = node->Next()) {
            if (node->value == value) {
                return node;
            }
        }
        return nullptr;
    }

    // Owned objects (pointer values): unlinks node, deletes its object and
    // recycles the node; returns the count left.
    int DeleteNode(NODE* node) {
        static_assert(std::is_pointer_v<T>, "only lists of pointers own objects");
        Unlink(node);
        delete node->value;
        FreeNode(node);
        return Count();
    }
    // Deletes every owned object and frees the chunks.
    void DeleteAll() {
        while (!IsEmpty()) {
            DeleteNode(First());
        }
    }

    // Walks the values first to last; the current node may be erased during
    // the walk.
    template <class V>
    class ITERATOR {
    public:
        explicit ITERATOR(NODE* node) : node_(node), next_(node != nullptr ? node->Next() : nullptr) {}
        V& operator*() const { return node_->value; }
        V* operator->() const { return &node_->value; }
        NODE* Node() const { return node_; }
        ITERATOR& operator++() {
            node_ = next_;
            next_ = node_ != nullptr ? node_->Next() : nullptr;
            return *this;
        }
        bool operator==(const ITERATOR& other) const { return node_ == other.node_; }

    private:
        NODE* node_;
        NODE* next_;
    };
    using iterator = ITERATOR<T>;
    using const_iterator = ITERATOR<const T>;
    iterator begin() { return iterator(First()); }
    iterator end() { return iterator(nullptr); }
    const_iterator begin() const { return const_iterator(First()); }
    const_iterator end() const { return const_iterator(nullptr); }
};

}  // namespace CORE
