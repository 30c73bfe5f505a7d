#pragma once

// CELL_TABLE: a square grid of cells over the world that wraps around in
// both directions; objects link their node at the head of their cell's
// list. A terrain of order h gets 2^(h/2) x 2^(h/2) cells of 2^(h - h/2)
// units. Queries visit a cell and its eight neighbours.

#include <cstdint>
#include <memory>

class CELL_TABLE;

// An object's place in a cell table. A node leaves its table when it is
// destroyed, and a table unlinks the nodes it still holds when it goes, so
// either may end first. A copy is a node of its own, not linked.
struct CELL_NODE {
    CELL_NODE() = default;
    CELL_NODE(const CELL_NODE& other) : owner(other.owner), category(other.category) {}
    CELL_NODE& operator=(const CELL_NODE&) { return *this; }
    ~CELL_NODE();

    CELL_NODE* next = nullptr;
    CELL_NODE* prev = nullptr;
    int cx = 0;
    int cz = 0;
    int index = -1;  // -1 while not in a table
    void* owner = nullptr;
    CELL_TABLE* table = nullptr;  // the table it is linked in
    // The owner's class bits, which area queries test against their mask.
    std::uint32_t category = 0;
};

class CELL_TABLE {
public:
    explicit CELL_TABLE(int order);
    // Unlinks every node still linked: objects that outlive the table keep
    // nodes that point nowhere.
    ~CELL_TABLE();
    CELL_TABLE(const CELL_TABLE&) = delete;
    CELL_TABLE& operator=(const CELL_TABLE&) = delete;

    int CellsPerRow() const { return cellsPerRow_; }
    int CellWidth() const { return 1 << xShift_; }
    int BucketCount() const { return bucketCount_; }
    int NodeCount() const { return nodeCount_; }

    // The cell of a point, with its column and its row bits.
    int CellIndex(float x, float z, int* cx = nullptr, int* cz = nullptr) const;
    // Links the node into the cell of the point (moving it when linked elsewhere,
    // in this table or another).
    void Place(CELL_NODE& node, float x, float z);
    // Unlinks the node from the table it is in (nothing when it is in none).
    void Remove(CELL_NODE& node);
    CELL_NODE* First(int index) const { return buckets_[static_cast<std::size_t>(index)]; }
    // The column shift (a cell is 2 to it units wide), the step between the
    // row values CellIndex gives, and the bucket of a column and row value.
    int ColumnShift() const { return xShift_; }
    int RowStep() const { return 1 << half_; }
    int Bucket(int column, int row) const { return (column & xMask_) + (row & zIndexMask_); }

    // Visits every node of the 3 x 3 cells around the point: rows z + 1,
    // z, z - 1, columns x + 1, x, x - 1 in each, wrapping at the edges.
    template <class VISIT>
    void VisitNeighbours(float x, float z, VISIT visit) const {
        int cx = 0, cz = 0;
        CellIndex(x, z, &cx, &cz);
        const int row = (cz >> half_) & xMask_;
        for (int dz = 1; dz >= -1; --dz)
            for (int dx = 1; dx >= -1; --dx) {
                const int index = ((cx + dx) & xMask_) + (((row + dz) & xMask_) << half_);
                for (CELL_NODE* n = buckets_[static_cast<std::size_t>(index)]; n != nullptr;) {
                    CELL_NODE* next = n->next;
                    visit(*n);
                    n = next;
                }
            }
    }

private:
    std::unique_ptr<CELL_NODE*[]> buckets_;
    int bucketCount_;
    int nodeCount_ = 0;
    int xShift_;
    int zShift_;
    int zMask_;
    int xMask_;
    int zIndexMask_;
    int cellsPerRow_;
    int half_;
};
