/*
 * Files ground targets by square cell and finds those within a range. cells_ lists the targets of
 * each cell and places_ remembers each target's cell and exact position; the two must agree, since
 * a search reads the position of each target it meets in a cell. Watchers are kept per registered
 * target and are told once when it is unregistered.
 */
#include "ai/target_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace AI {

std::uint64_t GRDTARGET_TREE::CellOf(float x, float y) {
    // floor comes before the shift so that cells stay equally wide across zero: -0.5 becomes -1
    // and falls in cell -1, not 0.
    const auto cx = static_cast<std::int32_t>(std::floor(x)) >> kCellShift;
    const auto cy = static_cast<std::int32_t>(std::floor(y)) >> kCellShift;
    // Both halves pass through an unsigned word; otherwise the sign of a negative cy would spill
    // over cx. Cell (-1, 2) has the halves FFFFFFFF and 2.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

void GRDTARGET_TREE::Unfile(GROUND_TARGET& target, std::uint64_t cell) {
    auto found = cells_.find(cell);
    if (found == cells_.end())
        return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), &target), list.end());
    // Empty cells are dropped because FindInRange weighs the number of filed cells against the
    // size of its square.
    if (list.empty())
        cells_.erase(found);
}

void GRDTARGET_TREE::Register(GROUND_TARGET& target, const VECTOR3& position) {
    // Registering again is how a target moves: it must leave the old cell first, or it would be
    // found twice. Its watchers stay.
    if (auto filed = places_.find(&target); filed != places_.end())
        Unfile(target, filed->second.cell);
    const std::uint64_t cell = CellOf(position.x, position.y);
    cells_[cell].push_back(&target);
    places_[&target] = PLACE{cell, position};
}

void GRDTARGET_TREE::Unregister(GROUND_TARGET& target) {
    auto filed = places_.find(&target);
    if (filed == places_.end())
        return;
    Unfile(target, filed->second.cell);
    places_.erase(filed);
    // Comes last, so a watcher that is told finds the target already gone: Watch refuses it and no
    // search returns it.
    DropWatchers(target);
}

bool GRDTARGET_TREE::Watch(const GROUND_TARGET& target, GROUND_TARGET_WATCHER& watcher) {
    if (!IsRegistered(target))
        return false;
    auto& list = watchers_[&target];
    // Watching twice files the watcher once, so it is told once, and still returns true.
    if (std::find(list.begin(), list.end(), &watcher) == list.end())
        list.push_back(&watcher);
    return true;
}

void GRDTARGET_TREE::StopWatching(const GROUND_TARGET& target, GROUND_TARGET_WATCHER& watcher) {
    auto found = watchers_.find(&target);
    if (found == watchers_.end())
        return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), &watcher), list.end());
    if (list.empty())
        watchers_.erase(found);
}

void GRDTARGET_TREE::DropWatchers(const GROUND_TARGET& target) {
    auto found = watchers_.find(&target);
    if (found == watchers_.end())
        return;
    // Taken first: a watcher told may watch again or stop watching others.
    const std::vector<GROUND_TARGET_WATCHER*> told = std::move(found->second);
    watchers_.erase(found);
    for (GROUND_TARGET_WATCHER* watcher : told) watcher->OnTargetRemoved(target);
}

std::vector<GROUND_TARGET*> GRDTARGET_TREE::FindInRange(const VECTOR3& centre, float range,
                                                        unsigned sideMask) const {
    std::vector<GROUND_TARGET*> found;
    // Refuses a negative range and one that is not a number.
    if (!(range >= 0.0f))
        return found;
    const auto lowX = static_cast<std::int64_t>(std::floor(centre.x - range)) >> kCellShift;
    const auto highX = static_cast<std::int64_t>(std::floor(centre.x + range)) >> kCellShift;
    const auto lowY = static_cast<std::int64_t>(std::floor(centre.y - range)) >> kCellShift;
    const auto highY = static_cast<std::int64_t>(std::floor(centre.y + range)) >> kCellShift;
    const float range2 = range * range;
    const auto visit = [&](const std::vector<GROUND_TARGET*>& list) {
        for (GROUND_TARGET* target : list) {
            const VECTOR3& p = places_.at(target).position;
            const float dx = p.x - centre.x, dy = p.y - centre.y;
            // The cells are only a coarse choice; this is the true circle, edge included and
            // height ignored. With range 5 about the origin, (3, 4) gives 25 and is in, (4, 4)
            // gives 32 and is out.
            if (dx * dx + dy * dy <= range2 && (target->SideBits() & sideMask) != 0)
                found.push_back(target);
        }
    };
    // A wide search walks the filed cells (in cell order, as the square walk
    // does) rather than every square it covers.
    if ((highX - lowX + 1) * (highY - lowY + 1) > static_cast<std::int64_t>(cells_.size())) {
        // Cells outside the square are visited too, and the distance test in visit drops their
        // targets.
        std::vector<std::uint64_t> filed;
        for (const auto& entry : cells_) filed.push_back(entry.first);
        // The halves are compared as signed numbers; as raw words, cell -1 would come after cell 0
        // and the order of the results would differ from the square walk's.
        std::sort(filed.begin(), filed.end(), [](std::uint64_t a, std::uint64_t b) {
            return std::pair(static_cast<std::int32_t>(a >> 32), static_cast<std::int32_t>(a)) <
                   std::pair(static_cast<std::int32_t>(b >> 32), static_cast<std::int32_t>(b));
        });
        for (std::uint64_t cell : filed) visit(cells_.at(cell));
    } else {
        for (auto x = lowX; x <= highX; ++x)
            for (auto y = lowY; y <= highY; ++y) {
                // Must build the same key as CellOf.
                const std::uint64_t cell = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                           static_cast<std::uint32_t>(static_cast<std::int32_t>(y));
                // Looked up with find, so squares without targets add no empty cells.
                if (auto list = cells_.find(cell); list != cells_.end())
                    visit(list->second);
            }
    }
    return found;
}

}  // namespace AI
