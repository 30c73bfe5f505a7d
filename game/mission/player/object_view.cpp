/*
 * Moves a single viewed subject through the units and scene objects and keeps the view switches in
 * step with it. NextObjectViewSubject and NextTankGroupView pick the next object, and subject
 * changes made here go through SetObjectView, which releases the old subject before the new one is
 * engaged. ViewTankGroup raises the pending reset first and the active switch last; Return or
 * TakeViewReset later drops both through End. The place among the scene objects is kept as an
 * index in sceneIndex_, apart from the subject itself.
 */
#include "mission/player/object_view.h"

namespace MISSION_LOOP {

namespace {

constexpr int kTankGroupScreen = 1;
constexpr int kFullScreenMode = 1;

// True for the modes that ViewTankGroup must not record as the mode to return to.
bool KeptAsideMode(int mode) {
    return mode == 9 || mode == 10 || mode == 15 || mode == 18;
}

}  // namespace

// Kinds are searched upwards, so an object listed under two kinds reports the lower one. Null
// gives 0, which NextObjectViewSubject takes to mean a scene object.
int OBJECT_VIEW_WORLD::KindOf(const INTERFACE_OBJECT* object) const {
    for (int kind = 1; kind <= kUnitKinds; ++kind)
        for (const VIEW_UNIT& unit : kinds[static_cast<std::size_t>(kind)])
            if (object != nullptr && unit.object == object)
                return kind;
    return 0;
}

INTERFACE_OBJECT* NextUnitOfKind(const VIEW_UNIT_LIST& list, const INTERFACE_OBJECT* after, bool activeOnly,
                                 bool forwards) {
    const int count = static_cast<int>(list.size());
    const int step = forwards ? 1 : -1;
    const auto unit = [&list](int i) -> const VIEW_UNIT& { return list[static_cast<std::size_t>(i)]; };
    if (after == nullptr) {
        const int start = forwards ? 0 : count - 1;
        if (count > 0 && !activeOnly && unit(start).exists)
            return unit(start).object;
        for (int i = start; i >= 0 && i < count; i += step)
            if (unit(i).visible && unit(i).exists)
                return unit(i).object;
        return nullptr;
    }
    // If the object is listed twice, its last position counts. An object that is not in the list
    // gives null, which lets NextTankGroupView start from the list's end when the subject is no
    // tank.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (unit(i).object == after)
            at = i;
    if (at < 0)
        return nullptr;
    const int next = at + step;
    if (next < 0 || next >= count)
        return nullptr;
    if (!activeOnly && unit(next).active)
        return unit(next).object;
    for (int i = next; i >= 0 && i < count; i += step)
        if (unit(i).active && unit(i).visible)
            return unit(i).object;
    return nullptr;
}

// Setting the same subject again does nothing, not even a new Engage. A caller that wants it
// engaged afresh must set null first.
void OBJECT_VIEW::SetObjectView(INTERFACE_OBJECT* n, OBJECT_VIEW_HOST& host) {
    if (n == subject_)
        return;
    if (subject_ != nullptr)
        host.Release(subject_);
    // resetPending_ counts as well because ViewTankGroup sets its subject before active_ can be
    // true.
    if (n != nullptr && (active_ || resetPending_)) {
        host.DropPadlockOn(n);
        host.ViewObject(n);
        if (!host.Engage(n))
            host.ResetZoom();
    }
    subject_ = n;
}

INTERFACE_OBJECT* OBJECT_VIEW::NextSceneObject(const OBJECT_VIEW_WORLD& world, bool forwards) {
    const int count = static_cast<int>(world.sceneObjects.size());
    // An index of -1 means no place yet. With 5 objects, going backwards from -1 starts at 4;
    // going backwards from 0 gives -1, so the loop is skipped, the index is reset and null
    // returned.
    int i = forwards ? sceneIndex_ + 1 : (sceneIndex_ < 0 ? count - 1 : sceneIndex_ - 1);
    for (; i >= 0 && i < count; i += forwards ? 1 : -1) {
        const VIEW_SCENE_OBJECT& object = world.sceneObjects[static_cast<std::size_t>(i)];
        // The product is widened so that it can't overflow an int. Division truncates towards
        // zero: at 50 percent a score of -1 gives 0 and counts, while -2 gives -1 and is passed
        // over.
        if (static_cast<long long>(object.score) * world.buildingsScore / 100 >= 0) {
            sceneIndex_ = i;
            return object.object;
        }
    }
    sceneIndex_ = -1;
    return nullptr;
}

// Only active, visible units of the kind are shown.
INTERFACE_OBJECT* OBJECT_VIEW::UnitFrom(const OBJECT_VIEW_WORLD& world, int kind,
                                        const INTERFACE_OBJECT* after, bool forwards) const {
    return NextUnitOfKind(world.kinds[static_cast<std::size_t>(kind)], after, true, forwards);
}

// The whole walk from its start: kinds 1 to 14, then the scene objects
// (backwards: the scene objects from the last, then kinds 14 to 1).
INTERFACE_OBJECT* OBJECT_VIEW::StartOver(const OBJECT_VIEW_WORLD& world, bool forwards) {
    sceneIndex_ = -1;
    if (!forwards)
        if (INTERFACE_OBJECT* object = NextSceneObject(world, false))
            return object;
    for (int n = 0; n < kUnitKinds; ++n)
        if (INTERFACE_OBJECT* unit = UnitFrom(world, forwards ? 1 + n : kUnitKinds - n, nullptr, forwards))
            return unit;
    return forwards ? NextSceneObject(world, true) : nullptr;
}

void OBJECT_VIEW::NextObjectViewSubject(const OBJECT_VIEW_WORLD& world, OBJECT_VIEW_HOST& host,
                                        bool forwards) {
    INTERFACE_OBJECT* next = nullptr;
    if (subject_ != nullptr) {
        const int kind = world.KindOf(subject_);
        if (kind > 0) {
            // The units after it, the kinds on, and forwards the scene objects
            // from their start.
            next = UnitFrom(world, kind, subject_, forwards);
            for (int k = forwards ? kind + 1 : kind - 1; next == nullptr && k >= 1 && k <= kUnitKinds;
                 k += forwards ? 1 : -1)
                next = UnitFrom(world, k, nullptr, forwards);
            if (next == nullptr && forwards) {
                sceneIndex_ = -1;
                next = NextSceneObject(world, true);
            }
        } else {
            // The walk goes on from sceneIndex_, not from a search for the subject. Forwards, the
            // loop below doesn't run, and StartOver takes over at the end.
            next = NextSceneObject(world, forwards);
            for (int k = kUnitKinds; next == nullptr && !forwards && k >= 1; --k)
                next = UnitFrom(world, k, nullptr, false);
        }
    }
    if (next == nullptr) {
        // Clearing the subject first matters when the walk comes back to the same object, as with
        // a single unit: SetObjectView would otherwise return early and not engage it again.
        SetObjectView(nullptr, host);
        next = StartOver(world, forwards);
    }
    SetObjectView(next, host);
}

bool OBJECT_VIEW::ViewTankGroup(const OBJECT_VIEW_WORLD& world, OBJECT_VIEW_HOST& host) {
    if (!host.TankGroupAllowed() || world.kinds[kTankGroupKind].empty() || resetPending_)
        return false;
    // Raised before SetObjectView so that the unit is really viewed; taken back below when no tank
    // can be shown.
    resetPending_ = true;
    INTERFACE_OBJECT* unit = UnitFrom(world, kTankGroupKind, nullptr, true);
    if (unit == nullptr) {
        resetPending_ = false;
        return false;
    }
    if (host.ScreenMode() != kTankGroupScreen)
        host.LeaveGameScreenMode();
    const int saved = host.SavedViewMode();
    const int now = host.ViewMode();
    // A saved mode wins. With saved 0, mode 5 now is kept as 5, but mode 9 now keeps 0, and Return
    // then falls back to kFullScreenMode.
    returnMode_ = saved != 0 || KeptAsideMode(now) ? saved : now;
    SetObjectView(unit, host);
    host.SetViewMode(kObjectViewMode, subject_, false);
    // Read back from the host, since the mode change may not have taken effect. The reset stays
    // pending either way, so TakeViewReset can still end the view.
    active_ = host.ViewMode() == kObjectViewMode;
    return true;
}

void OBJECT_VIEW::NextTankGroupView(const OBJECT_VIEW_WORLD& world, OBJECT_VIEW_HOST& host, bool forwards) {
    const VIEW_UNIT_LIST& tanks = world.kinds[kTankGroupKind];
    INTERFACE_OBJECT* next = subject_ != nullptr ? NextUnitOfKind(tanks, subject_, true, forwards) : nullptr;
    if (next == nullptr)
        next = NextUnitOfKind(tanks, nullptr, true, forwards);
    SetObjectView(next, host);
}

bool OBJECT_VIEW::Return(OBJECT_VIEW_HOST& host) {
    if (!active_)
        return false;
    resetPending_ = false;
    End(host);
    host.ReturnToView(returnMode_ != 0 ? returnMode_ : kFullScreenMode);
    return true;
}

bool OBJECT_VIEW::TakeViewReset(OBJECT_VIEW_HOST& host) {
    if (!resetPending_)
        return false;
    resetPending_ = false;
    End(host);
    return true;
}

// Leaves resetPending_ and returnMode_ alone: Return and TakeViewReset clear the first themselves,
// and Return still reads the second afterwards.
void OBJECT_VIEW::End(OBJECT_VIEW_HOST& host) {
    SetObjectView(nullptr, host);
    active_ = false;
}

}  // namespace MISSION_LOOP
