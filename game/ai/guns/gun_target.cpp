/*
 * Keeps the ground and air targets findable and answers the guns' searches for the nearest one. A
 * registered entry stands in its kind's tree and in its kind's list at once, and registered_
 * guards both, so the two and the count change together. A search starts at a gun, which turns its
 * own local point into a world start, box and side mask; these become a filter, and the tree
 * returns the nearest entry the filter accepts.
 */
#include "ai/guns/gun_target.h"

#include <algorithm>
#include <vector>

#include "ai/guns/gun_base.h"

namespace AI {
namespace {

constexpr float kLowestHeight = -10000.0f;

}  // namespace

void GUNTARGET::TellRemoved() {
    REMOVEGUNTGT event{this, 0};
    Send(event);
}

TARGET_INDEX& TargetIndex(TARGET_KIND kind) {
    static TARGET_INDEX indexes[2];
    return indexes[kind == TARGET_KIND::kAir ? 1 : 0];
}

// The watchers can't be told here: GetGunTarget belongs to the derived class, which is already
// destroyed. An owner that wants them told calls Unregister first.
TARGET_ENTRY::~TARGET_ENTRY() {
    if (!registered_)
        return;
    TARGET_INDEX& index = TargetIndex(kind_);
    index.tree.Remove(handle_);
    link_.Unlink();
    --index.count;
}

void TARGET_ENTRY::Register(const VECTOR3& position) {
    // A second Register only moves the entry; its place in the list, the count and the sort
    // countdown stay as they are.
    if (registered_) {
        Move(position);
        return;
    }
    TARGET_INDEX& index = TargetIndex(kind_);
    handle_ = index.tree.Insert(this, CellOf(position.x), CellOf(position.y));
    link_.LinkAfter(index.list);
    registered_ = true;
    ++index.count;
    --index.sortCountdown;
}

void TARGET_ENTRY::Move(const VECTOR3& position) {
    // Move hands back the handle to use from now on, so it must be stored or a later Remove would
    // work with the old one.
    if (registered_)
        handle_ = TargetIndex(kind_).tree.Move(handle_, CellOf(position.x), CellOf(position.y));
}

void TARGET_ENTRY::Unregister() {
    if (!registered_)
        return;
    // The watchers hear of it while the entry is still in tree and list, so IsRegistered answers
    // true during the call.
    GetGunTarget().TellRemoved();
    TARGET_INDEX& index = TargetIndex(kind_);
    index.tree.Remove(handle_);
    link_.Unlink();
    registered_ = false;
    --index.count;
}

TARGET_ENTRY* TARGET_ENTRY::NextInList() const {
    if (!registered_)
        return nullptr;
    const GAME::DOUBLELINKED* next = link_.next;
    // The list head is a bare link without an entry, so it must be recognised before the cast.
    return next == &TargetIndex(kind_).list ? nullptr : static_cast<const LINK*>(next)->entry;
}

TARGET_ENTRY* TARGET_ENTRY::FirstInList(TARGET_KIND kind) {
    GAME::DOUBLELINKED& list = TargetIndex(kind).list;
    return list.next == &list ? nullptr : static_cast<LINK*>(list.next)->entry;
}

// Only the list is reordered, not the tree. Equal values keep their order: 5a, 2, 5b becomes 2,
// 5a, 5b.
void TARGET_ENTRY::SortList(TARGET_KIND kind) {
    std::vector<TARGET_ENTRY*> entries;
    for (TARGET_ENTRY* e = FirstInList(kind); e != nullptr; e = e->NextInList()) entries.push_back(e);
    std::stable_sort(entries.begin(), entries.end(), [](TARGET_ENTRY* a, TARGET_ENTRY* b) {
        return a->GetGunTarget().GetValue() < b->GetGunTarget().GetValue();
    });
    GAME::DOUBLELINKED& list = TargetIndex(kind).list;
    // Moving each entry to the tail in sorted order leaves the whole ring sorted after one pass.
    for (TARGET_ENTRY* e : entries) {
        e->link_.Unlink();
        e->link_.LinkAfter(*list.previous);
    }
}

bool TARGET_FILTER::Accepts(GUNTARGET& target) const {
    // Written as a negated <=, so an armour that is not a number is refused too.
    if (&target == exclude || (target.GetSideMask() & sideMask) == 0 || !(target.GetArmour() <= maxArmour))
        return false;
    const float h = target.GetHeight();
    return h >= minHeight && h <= maxHeight;
}

GUNTARGET* FindTarget(TARGET_KIND kind, const TARGET_FILTER& filter, const VECTOR3& start,
                      const VECTOR3& corner1, const VECTOR3& corner2) {
    if (filter.sideMask == 0)
        return nullptr;
    // The + 1 takes in corner2's own cell: a corner in cell 7 gives an upper bound of 8. corner1
    // must be the lower corner.
    const CELL_BOX box{CellOf(corner1.x), CellOf(corner1.y), CellOf(corner2.x) + 1, CellOf(corner2.y) + 1};
    TARGET_ENTRY* found =
        TargetIndex(kind).tree.FindNearest(CellOf(start.x), CellOf(start.y), box,
                                           [&](TARGET_ENTRY& e) { return filter.Accepts(e.GetGunTarget()); });
    return found != nullptr ? &found->GetGunTarget() : nullptr;
}

GUNTARGET* FindGroundTarget(std::uint32_t sideMask, float maxArmour, const VECTOR3& start,
                            const VECTOR3& corner1, const VECTOR3& corner2, const GUNTARGET* self) {
    TARGET_FILTER filter;
    filter.sideMask = sideMask, filter.maxArmour = maxArmour, filter.exclude = self;
    return FindTarget(TARGET_KIND::kGround, filter, start, corner1, corner2);
}

GUNTARGET* FindAirTarget(std::uint32_t sideMask, float maxArmour, const VECTOR3& start,
                         const VECTOR3& corner1, const VECTOR3& corner2, const GUNTARGET* self) {
    TARGET_FILTER filter;
    filter.sideMask = sideMask, filter.maxArmour = maxArmour, filter.exclude = self;
    // With a start at 500 and corners at -12000 and 900, the band is -10000 to 900. With the start
    // at -10500 its top drops to -10000 as well.
    filter.minHeight = std::max(corner1.z, kLowestHeight);
    filter.maxHeight = start.z < kLowestHeight ? std::min(corner2.z, kLowestHeight) : corner2.z;
    return FindTarget(TARGET_KIND::kAir, filter, start, corner1, corner2);
}

void ClearTargetIndexes() {
    // Unregister unlinks the first entry, which is what ends the loop.
    for (TARGET_KIND kind : {TARGET_KIND::kGround, TARGET_KIND::kAir})
        while (TARGET_ENTRY* e = TARGET_ENTRY::FirstInList(kind)) e->Unregister();
}

// ---- a gun's searches ----

GUNTARGET* GUNBASE::FindGroundTarget(const VECTOR3& point, float halfSize, const GUNTARGET* self) const {
    if (owner_ == nullptr)
        return nullptr;
    const VECTOR3 start = LocalPointToWorld(VECTOR3{point.x, point.y, 0.0f});
    const VECTOR3 muzzle = LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
    // The own side is struck from the mask even if the owner lists it: side 3 gives 8, and a mask
    // of 10 becomes 2. The & 31 keeps the shift within the word.
    const std::uint32_t own = 1u << (static_cast<std::uint32_t>(owner_->GetSide()) & 31u);
    // The box lies around the muzzle, while nearness is measured from start. AI:: picks the free
    // function over this member of the same name.
    return AI::FindGroundTarget(owner_->GetEnemyMask() & ~own, params_->penetration, start,
                                VECTOR3{muzzle.x - halfSize, muzzle.y - halfSize, 0.0f},
                                VECTOR3{muzzle.x + halfSize, muzzle.y + halfSize, 0.0f}, self);
}

GUNTARGET* GUNBASE::FindAirTarget(const VECTOR3& point, float halfSize, float low, float high,
                                  const GUNTARGET* self) const {
    if (owner_ == nullptr)
        return nullptr;
    const VECTOR3 start = LocalPointToWorld(point);
    const VECTOR3 muzzle = LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
    // low and high count from the muzzle: at height 50, -20 and 300 give a band of 30 to 350.
    return AI::FindAirTarget(owner_->GetEnemyMask(), params_->penetration, start,
                             VECTOR3{muzzle.x - halfSize, muzzle.y - halfSize, muzzle.z + low},
                             VECTOR3{muzzle.x + halfSize, muzzle.y + halfSize, muzzle.z + high}, self);
}

}  // namespace AI
