/*
 * Sorts objects by position into doubly linked lists threaded through the nodes themselves, so
 * linking and unlinking allocate nothing. Place finds the bucket through CellIndex and takes the
 * node out of its old list before linking it. Each linked node records its table and bucket index,
 * and Remove relies on both.
 */
#include "world/grids/cell_table.h"

#include <algorithm>
#include <cmath>

namespace {

// trunc(v) as an int; positions beyond the int range (and NaN) stay in it.
int Truncated(float v) {
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

}  // namespace

// Order 5 gives 16 buckets, 4 to a row, in cells 8 units wide; the point (17, 9) has column 2 and
// row value 4, so index 6.
CELL_TABLE::CELL_TABLE(int order)
    : bucketCount_(1 << (order & ~1)),
      xShift_(order - order / 2),
      zShift_(order & 1),
      zMask_(static_cast<int>(~0u << (order / 2))),
      xMask_((1 << (order / 2)) - 1),
      zIndexMask_(((1 << (order / 2)) - 1) << (order / 2)),
      cellsPerRow_(1 << (order / 2)),
      half_(order / 2) {
    buckets_ = std::make_unique<CELL_NODE*[]>(static_cast<std::size_t>(bucketCount_));
}

int CELL_TABLE::CellIndex(float x, float z, int* cx, int* cz) const {
    const int column = Truncated(x) >> xShift_;
    const int row = (Truncated(z) >> zShift_) & zMask_;
    if (cx != nullptr)
        *cx = column;
    if (cz != nullptr)
        *cz = row;
    return (column & xMask_) + (row & zIndexMask_);
}

void CELL_TABLE::Place(CELL_NODE& node, float x, float z) {
    // The node's cx and cz are refreshed even when the bucket stays the same, as after a move of
    // one whole wrap.
    const int index = CellIndex(x, z, &node.cx, &node.cz);
    if (node.table == this && index == node.index)
        return;
    Remove(node);
    CELL_NODE*& head = buckets_[static_cast<std::size_t>(index)];
    node.prev = nullptr;
    node.next = head;
    if (head != nullptr)
        head->prev = &node;
    head = &node;
    node.index = index;
    node.table = this;
    ++nodeCount_;
}

CELL_TABLE::~CELL_TABLE() {
    for (int i = 0; i < bucketCount_; ++i)
        while (CELL_NODE* node = buckets_[static_cast<std::size_t>(i)]) Remove(*node);
}

void CELL_TABLE::Remove(CELL_NODE& node) {
    if (node.table == nullptr)
        return;
    // Unlinking may change a bucket head, so the table that holds the node must do it.
    if (node.table != this) {
        node.table->Remove(node);
        return;
    }
    if (node.prev != nullptr)
        node.prev->next = node.next;
    else
        buckets_[static_cast<std::size_t>(node.index)] = node.next;
    if (node.next != nullptr)
        node.next->prev = node.prev;
    node.next = node.prev = nullptr;
    node.index = -1;
    node.table = nullptr;
    --nodeCount_;
}

CELL_NODE::~CELL_NODE() {
    if (table != nullptr)
        table->Remove(*this);
}
