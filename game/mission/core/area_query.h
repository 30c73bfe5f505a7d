#pragma once

// AREA_QUERY: one walk over a cell table of the mission for the objects
// whose class bits meet a mask, in the square of cells within a radius of a
// point. The cells to visit are a list of entries taken from one
// program-wide pool (made on first use, kept for the program's life); the
// query gives them back when it ends, also when its caller stops early.
// Several cells share a bucket, so an object counts only in its own cell.

#include <cstddef>
#include <cstdint>

#include "world/grids/cell_table.h"

// Class bits of the objects in the mission's cell tables.
namespace AREA_CATEGORY {
inline constexpr std::uint32_t kPlane = 7;
inline constexpr std::uint32_t kParachutist = 0x13;
inline constexpr std::uint32_t kProjectile = 9;
inline constexpr std::uint32_t kSceneObject = 0x20;
inline constexpr std::uint32_t kTank = 0x40;
inline constexpr std::uint32_t kRailcar = 0x80;
inline constexpr std::uint32_t kRoadCar = 0x100;
inline constexpr std::uint32_t kShip = 0x200;
inline constexpr std::uint32_t kWreck = 0x800;
inline constexpr std::uint32_t kSoldier = 0x1000;
// The masks of the checks: contact (every ground class), blasts (no
// wrecks), planes and parachutists, projectiles.
inline constexpr std::uint32_t kContactMask = 0x1BE0;
inline constexpr std::uint32_t kBlastMask = 0x13E0;
inline constexpr std::uint32_t kPlaneMask = 0x14;
inline constexpr std::uint32_t kProjectileMask = 8;
}  // namespace AREA_CATEGORY

class AREA_QUERY {
public:
    // The cells within radius of (x, y) (a radius below one cell: the 3 x 3
    // cells around it; one wider than half the table keeps to half the
    // table around the point); moves to the first match.
    AREA_QUERY(const CELL_TABLE& grid, std::uint32_t mask, float x, float y, float radius);
    ~AREA_QUERY();
    AREA_QUERY(const AREA_QUERY&) = delete;
    AREA_QUERY& operator=(const AREA_QUERY&) = delete;

    // 1 while the current element is a match.
    bool Valid() const { return current_ != nullptr; }
    CELL_NODE* Current() const { return current_; }
    // The owner of the current element.
    template <class T>
    T* Object() const {
        return current_ != nullptr ? static_cast<T*>(current_->owner) : nullptr;
    }
    // Steps past the current element to the next match. The element after
    // the current one is taken when the current one is found, so the caller
    // may take the current one out of the table meanwhile.
    void Advance();
    // The element lies in the current cell and meets the mask.
    bool Matches(const CELL_NODE& node) const;

    // Cell entries of the pool: live ones and chunks taken so far.
    static std::size_t LiveCells();
    static std::size_t PoolChunks();

    struct CELL {
        CELL* next;
        int column;
        int row;
        int bucket;
    };

private:
    // From the element (or the current cell's first when null) onwards.
    void Seek(CELL_NODE* from);
    void FreeHitList();

    const CELL_TABLE& grid_;
    CELL* cells_ = nullptr;
    std::uint32_t mask_;
    CELL_NODE* current_ = nullptr;
    CELL_NODE* next_ = nullptr;
    CELL* cell_ = nullptr;
};
