/*
 * Orders the free blocks by size and stores each node's links in the block's own payload, so the
 * tree needs no memory of its own. Insert walks down to an empty child, Remove splices nodes out
 * through Replace, and BestFit follows a single path. A block's size must not change while it is
 * in the tree.
 */
#include "core/memory/alloc_free_tree.h"

namespace CORE::ALLOC {

void FREE_TREE::Insert(BLOCK_HEADER* block) noexcept {
    TREE_LINKS* links = Links(block);
    links->larger = links->smallerOrEqual = nullptr;
    links->parent = nullptr;
    ++count_;
    if (!root_) {
        root_ = block;
        return;
    }
    BLOCK_HEADER* node = root_;
    for (;;) {
        TREE_LINKS* at = Links(node);
        bool toLarger = block->size > node->size;
        // The flag starts false, so a second equal block goes to `larger` and a third to
        // `smallerOrEqual`.
        if (block->size == node->size)
            toLarger = tieToLarger_ = !tieToLarger_;
        BLOCK_HEADER*& child = toLarger ? at->larger : at->smallerOrEqual;
        if (!child) {
            child = block;
            links->parent = node;
            return;
        }
        node = child;
    }
}

// Puts `with` (may be null) where `node` hangs from its parent.
void FREE_TREE::Replace(BLOCK_HEADER* node, BLOCK_HEADER* with) noexcept {
    BLOCK_HEADER* parent = Links(node)->parent;
    if (!parent)
        root_ = with;
    else if (Links(parent)->larger == node)
        Links(parent)->larger = with;
    else
        Links(parent)->smallerOrEqual = with;
    if (with)
        Links(with)->parent = parent;
}

void FREE_TREE::Remove(BLOCK_HEADER* block) noexcept {
    TREE_LINKS* links = Links(block);
    --count_;
    if (!links->larger || !links->smallerOrEqual) {
        Replace(block, links->larger ? links->larger : links->smallerOrEqual);
        return;
    }
    removeBySuccessor_ = !removeBySuccessor_;
    BLOCK_HEADER* stand;
    if (removeBySuccessor_) {
        stand = links->larger;
        while (Links(stand)->smallerOrEqual) stand = Links(stand)->smallerOrEqual;
        // The successor has no smaller child, so its larger subtree can take its place.
        Replace(stand, Links(stand)->larger);
    } else {
        stand = links->smallerOrEqual;
        while (Links(stand)->larger) stand = Links(stand)->larger;
        Replace(stand, Links(stand)->smallerOrEqual);
    }
    // `block`'s links are current again after the splice above.
    TREE_LINKS* standLinks = Links(stand);
    // If `stand` was a direct child of `block`, the splice has already put its subtree into
    // `links`, so it cannot become its own child.
    standLinks->larger = links->larger;
    standLinks->smallerOrEqual = links->smallerOrEqual;
    if (standLinks->larger)
        Links(standLinks->larger)->parent = stand;
    if (standLinks->smallerOrEqual)
        Links(standLinks->smallerOrEqual)->parent = stand;
    Replace(block, stand);
}

BLOCK_HEADER* FREE_TREE::BestFit(std::size_t size) const noexcept {
    BLOCK_HEADER* best = nullptr;
    std::size_t bestExcess = kRegionSystemBytes;
    for (BLOCK_HEADER* node = root_; node;) {
        if (node->size < size) {
            node = Links(node)->larger;
            continue;
        }
        std::size_t excess = node->size - size;
        if (excess < bestExcess) {
            best = node;
            bestExcess = excess;
            if (excess == 0)
                break;
        }
        // Whatever hangs on the larger side is at least as big, so only this side can fit more
        // tightly. For a request of 100 in a tree with 128 above 64 and 256, 128 is noted, 64 is
        // too small, and 128 is returned.
        node = Links(node)->smallerOrEqual;
    }
    return best;
}

}  // namespace CORE::ALLOC
