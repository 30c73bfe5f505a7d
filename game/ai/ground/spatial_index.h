#pragma once

// The spatial index of the computer units' obstacles and targets: elements
// ordered by the Morton (Z-order) key of their 0.1 m grid cell, so that
// neighbouring cells lie close in the order. It answers every element in a
// box of cells and the element nearest a cell that a filter accepts.

#include <algorithm>
#include <cstdint>
#include <map>

namespace AI {

inline constexpr float kCellsPerMetre = 10.0f;

// A coordinate's cell: metres times 10, truncated toward zero (held to the
// 32-bit range).
std::int32_t CellOf(float metres);
// Both cells offset by 0x40000000, bits interleaved: bit 2i of the key is
// bit i of x, bit 2i + 1 bit i of y.
std::uint64_t MortonKey(std::int32_t cellX, std::int32_t cellY);

struct CELL_BOX {
    std::int32_t x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

// The cells whose elements may lie within reach (metres) of (x, y) on both
// axes: one cell more on each side for the truncation.
CELL_BOX CellBoxAround(float x, float y, float reach);

template <class T>
class QUADTREE {
public:
    struct ELEMENT {
        T* element;
        std::int32_t cellX, cellY;
    };
    using MAP = std::multimap<std::uint64_t, ELEMENT>;
    using HANDLE = typename MAP::iterator;

    HANDLE Insert(T* element, std::int32_t cellX, std::int32_t cellY) {
        return map_.emplace(MortonKey(cellX, cellY), ELEMENT{element, cellX, cellY});
    }
    // Repositions the element; kept in place when its key still fits
    // between its neighbours.
    HANDLE Move(HANDLE at, std::int32_t cellX, std::int32_t cellY) {
        const std::uint64_t key = MortonKey(cellX, cellY);
        if (key == at->first) {
            at->second.cellX = cellX;
            at->second.cellY = cellY;
            return at;
        }
        T* element = at->second.element;
        map_.erase(at);
        return map_.emplace(key, ELEMENT{element, cellX, cellY});
    }
    void Remove(HANDLE at) { map_.erase(at); }
    int Count() const { return static_cast<int>(map_.size()); }

    // Every element whose cell lies in the box, in key order.
    template <class VISIT>
    void VisitBox(const CELL_BOX& box, VISIT&& visit) const {
        if (box.x0 >= box.x1 || box.y0 >= box.y1)
            return;
        const auto end = map_.upper_bound(MortonKey(box.x1 - 1, box.y1 - 1));
        for (auto it = map_.lower_bound(MortonKey(box.x0, box.y0)); it != end; ++it)
            if (Inside(box, it->second))
                visit(*it->second.element);
    }
    // The accepted element in the box nearest the start cell, distance
    // max(|dx|, |dy|) + min(|dx|, |dy|) / 2 in cells; the first in key
    // order on equal distances. The box shrinks round each better one.
    template <class ACCEPT>
    T* FindNearest(std::int32_t sx, std::int32_t sy, CELL_BOX box, ACCEPT&& accept) const {
        T* best = nullptr;
        std::int64_t bestDistance = 0;
        if (box.x0 >= box.x1 || box.y0 >= box.y1)
            return nullptr;
        auto end = map_.upper_bound(MortonKey(box.x1 - 1, box.y1 - 1));
        for (auto it = map_.lower_bound(MortonKey(box.x0, box.y0)); it != end; ++it) {
            const ELEMENT& e = it->second;
            if (!Inside(box, e))
                continue;
            const std::int64_t distance = Distance(sx, sy, e);
            if ((best != nullptr && distance >= bestDistance) || !accept(*e.element))
                continue;
            best = e.element;
            bestDistance = distance;
            box = Shrunk(box, sx, sy, distance);
            end = map_.upper_bound(MortonKey(box.x1 - 1, box.y1 - 1));
            if (it == end)
                break;
        }
        return best;
    }

private:
    static bool Inside(const CELL_BOX& box, const ELEMENT& e) {
        return e.cellX >= box.x0 && e.cellX < box.x1 && e.cellY >= box.y0 && e.cellY < box.y1;
    }
    static std::int64_t Distance(std::int32_t sx, std::int32_t sy, const ELEMENT& e) {
        std::int64_t dx = static_cast<std::int64_t>(e.cellX) - sx;
        std::int64_t dy = static_cast<std::int64_t>(e.cellY) - sy;
        dx = dx < 0 ? -dx : dx;
        dy = dy < 0 ? -dy : dy;
        return dx > dy ? dx + dy / 2 : dy + dx / 2;
    }
    static CELL_BOX Shrunk(CELL_BOX box, std::int32_t sx, std::int32_t sy, std::int64_t d) {
        const auto clamp = [](std::int64_t v) {
            return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
        };
        box.x0 = std::max(box.x0, clamp(sx - d));
        box.y0 = std::max(box.y0, clamp(sy - d));
        box.x1 = std::min(box.x1, clamp(sx + d + 1));
        box.y1 = std::min(box.y1, clamp(sy + d + 1));
        return box;
    }

    MAP map_;
};

}  // namespace AI
