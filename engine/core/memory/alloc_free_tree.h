#pragma once

// The medium heap's free blocks, in an unbalanced binary search tree keyed by
// payload size. Equal sizes alternate between the two sides; a node with two
// children is replaced alternately by its in-order successor and predecessor.

#include <cstddef>

#include "core/memory/alloc_layout.h"

namespace CORE::ALLOC {

class FREE_TREE {
public:
    constexpr FREE_TREE() = default;

    void Insert(BLOCK_HEADER* block) noexcept;
    void Remove(BLOCK_HEADER* block) noexcept;
    // The block whose size exceeds `size` the least; the first exact fit met
    // on the way down wins. Null when none is big enough.
    BLOCK_HEADER* BestFit(std::size_t size) const noexcept;

    std::size_t Count() const noexcept { return count_; }
    BLOCK_HEADER* Root() const noexcept { return root_; }

    static TREE_LINKS* Links(BLOCK_HEADER* block) noexcept {
        return reinterpret_cast<TREE_LINKS*>(block + 1);
    }

private:
    void Replace(BLOCK_HEADER* node, BLOCK_HEADER* with) noexcept;

    BLOCK_HEADER* root_ = nullptr;
    std::size_t count_ = 0;
    bool tieToLarger_ = false;        // flips on every tie met while inserting
    bool removeBySuccessor_ = false;  // flips on every two-child removal
};

}  // namespace CORE::ALLOC
