/*
 * Collects the square of cells around a point in a list of pooled entries, then walks the table's
 * buckets for those cells one match at a time. The constructor builds the list and finds the first
 * match, Advance moves on through Seek, and the destructor returns the entries to the pool.
 */
#include "mission/core/area_query.h"

#include <algorithm>
#include <cmath>

#include "core/memory/fixed_pool.h"

namespace {

constexpr std::size_t kCellsPerChunk = 409;

// Never destroyed: queries may end during the program's take-down.
CORE::FIXED_POOL& CellPool() {
    static CORE::FIXED_POOL* pool = new CORE::FIXED_POOL(sizeof(AREA_QUERY::CELL), kCellsPerChunk);
    return *pool;
}

int CellsAround(float radius, int shift) {
    // Written as a negation so that NaN, like zero and negative radii, gives one cell.
    if (!(radius > 0.0f))
        return 1;
    // Limits the value before the conversion, because a float too large for int has no defined
    // result. With a shift of 9, radius 1300 gives 2 + 1 = 3 cells.
    const float clamped = std::min(radius, 1.0e6f);
    return (static_cast<int>(clamped) >> shift) + 1;
}

}  // namespace

AREA_QUERY::AREA_QUERY(const CELL_TABLE& grid, std::uint32_t mask, float x, float y, float radius)
    : grid_(grid), mask_(mask) {
    int column = 0, row = 0;
    grid.CellIndex(x, y, &column, &row);
    const int n = CellsAround(radius, grid.ColumnShift());
    const int reach = std::min(n, grid.CellsPerRow() / 2);
    const int step = grid.RowStep();
    for (int dr = -reach; dr <= reach; ++dr)
        for (int dc = -reach; dc <= reach; ++dc) {
            auto* cell = static_cast<CELL*>(CellPool().Alloc());
            cell->column = column + dc;
            cell->row = row + dr * step;
            cell->bucket = grid.Bucket(cell->column, cell->row);
            cell->next = cells_;
            cells_ = cell;
        }
    cell_ = cells_;
    Seek(nullptr);
}

AREA_QUERY::~AREA_QUERY() {
    FreeHitList();
}

void AREA_QUERY::FreeHitList() {
    while (cells_ != nullptr) {
        CELL* next = cells_->next;
        CellPool().Free(cells_);
        cells_ = next;
    }
    cell_ = nullptr;
    current_ = nullptr;
}

bool AREA_QUERY::Matches(const CELL_NODE& node) const {
    return cell_ != nullptr && node.cx == cell_->column && node.cz == cell_->row &&
           (node.category & mask_) != 0;
}

void AREA_QUERY::Seek(CELL_NODE* from) {
    // The start element applies to the current cell alone; later cells begin at their bucket's
    // first element.
    for (; cell_ != nullptr; cell_ = cell_->next, from = nullptr) {
        for (CELL_NODE* node = from != nullptr ? from : grid_.First(cell_->bucket); node != nullptr;
             node = node->next)
            if (Matches(*node)) {
                current_ = node;
                next_ = node->next;
                return;
            }
    }
    current_ = nullptr;
}

void AREA_QUERY::Advance() {
    if (current_ == nullptr)
        return;
    CELL_NODE* next = next_;
    // The bucket is used up, so the cell must move on first: Seek with null would walk the same
    // cell again.
    if (next == nullptr) {
        cell_ = cell_->next;
        Seek(nullptr);
    } else {
        Seek(next);
    }
}

std::size_t AREA_QUERY::LiveCells() {
    return CellPool().LiveCount();
}

std::size_t AREA_QUERY::PoolChunks() {
    return CellPool().ChunkCount();
}
