#pragma once

// The object view (view mode 8): one object shown at a time, its subject
// chosen among the computer units by kind (1 to 14) and the world's scene
// objects. OBJECT_VIEW keeps the subject, the object-view-active switch,
// the pending view-reset switch (the next view key returns to the player's
// object), the view mode to return to and the walk's place in the scene
// objects. The units and scene objects are plain values the program lists
// each time (OBJECT_VIEW_WORLD); the view system acts through
// OBJECT_VIEW_HOST.

#include <array>
#include <vector>

class INTERFACE_OBJECT;

namespace MISSION_LOOP {

constexpr int kUnitKinds = 14;
constexpr int kTankGroupKind = 3;
constexpr int kObjectViewMode = 8;

// A unit of a kind's list.
struct VIEW_UNIT {
    INTERFACE_OBJECT* object = nullptr;
    bool active = true;
    bool visible = true;
    bool exists = true;  // in the world
};
using VIEW_UNIT_LIST = std::vector<VIEW_UNIT>;

// A scene object of the world with its type's score value.
struct VIEW_SCENE_OBJECT {
    INTERFACE_OBJECT* object = nullptr;
    int score = 0;
};

struct OBJECT_VIEW_WORLD {
    std::array<VIEW_UNIT_LIST, kUnitKinds + 1> kinds;  // by kind 1 to 14; 0 unused
    std::vector<VIEW_SCENE_OBJECT> sceneObjects;
    int buildingsScore = 100;  // percent
    // The kind whose list holds the object, 0 none.
    int KindOf(const INTERFACE_OBJECT* object) const;
};

// After (forwards) or before `after` in the list: the neighbour, unless
// activeOnly is set or it is not active, then the first unit on that is
// both active and visible. Without `after`: the list's end when activeOnly
// is clear and it exists, else the first visible unit that exists. Null at
// the list's end.
INTERFACE_OBJECT* NextUnitOfKind(const VIEW_UNIT_LIST& list, const INTERFACE_OBJECT* after, bool activeOnly,
                                 bool forwards = true);

struct OBJECT_VIEW_HOST {
    virtual ~OBJECT_VIEW_HOST() = default;
    // The subject's scene object leaves the object view's activity (and its
    // activity value is cleared), or takes it; false when the activity value
    // taken is 0.
    virtual void Release(INTERFACE_OBJECT* subject) = 0;
    virtual bool Engage(INTERFACE_OBJECT* subject) = 0;
    // The padlock target cleared when it is the object; the object viewed.
    virtual void DropPadlockOn(INTERFACE_OBJECT* object) = 0;
    virtual void ViewObject(INTERFACE_OBJECT* object) = 0;
    virtual void ResetZoom() = 0;
    // The arena's tank group rule.
    virtual bool TankGroupAllowed() = 0;
    virtual int ScreenMode() = 0;
    virtual void LeaveGameScreenMode() = 0;
    // The view mode now, the one the view system keeps aside (0 none), and
    // a mode change (1 when set).
    virtual int ViewMode() = 0;
    virtual int SavedViewMode() = 0;
    virtual int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) = 0;
    // The view in the mode on the player's object, under the arena's view
    // rules.
    virtual void ReturnToView(int mode) = 0;
};

class OBJECT_VIEW {
public:
    INTERFACE_OBJECT* Subject() const { return subject_; }
    bool Active() const { return active_; }
    bool ResetPending() const { return resetPending_; }
    int ReturnMode() const { return returnMode_; }

    // n the new subject (null: none): the old one released; while the
    // object view is active or a reset is pending, n is viewed (and no
    // longer the padlock target).
    void SetObjectView(INTERFACE_OBJECT* n, OBJECT_VIEW_HOST& host);
    // The next (or previous) subject: after a unit, the units of its kind
    // and the kinds on; after a scene object, the scene objects; at the end
    // the walk starts over (kinds 1 to 14, then the scene objects).
    void NextObjectViewSubject(const OBJECT_VIEW_WORLD& world, OBJECT_VIEW_HOST& host, bool forwards = true);
    // Key command 221: the first visible tank group unit in the object
    // view, the view reset pending; false when not taken (no TankGroup
    // rule, no tank, no visible tank or a reset pending).
    bool ViewTankGroup(const OBJECT_VIEW_WORLD& world, OBJECT_VIEW_HOST& host);
    // The next (or previous) active, visible tank group unit after the
    // subject, else the first (or last) visible one; none when the group
    // has none.
    void NextTankGroupView(const OBJECT_VIEW_WORLD& world, OBJECT_VIEW_HOST& host, bool forwards = true);
    // While active: the object view ends, the pending reset with it, and the
    // view returns to the mode kept when the tank group was shown (none
    // kept: the full-screen view); false when not active.
    bool Return(OBJECT_VIEW_HOST& host);
    // A pending reset taken: the object view ends (true), else false.
    bool TakeViewReset(OBJECT_VIEW_HOST& host);
    // The object view ends: no subject, not active.
    void End(OBJECT_VIEW_HOST& host);
    // The scene object after (or before) the remembered one whose score
    // counts (score x BuildingsScore / 100 not negative); null and the walk
    // reset at the end.
    INTERFACE_OBJECT* NextSceneObject(const OBJECT_VIEW_WORLD& world, bool forwards = true);
    // The object left the world: no longer the subject (nothing released).
    void Forget(const INTERFACE_OBJECT* object) {
        if (subject_ == object)
            subject_ = nullptr;
    }
    // A new flight: everything back to the start.
    void Clear() { *this = OBJECT_VIEW{}; }

private:
    INTERFACE_OBJECT* UnitFrom(const OBJECT_VIEW_WORLD& world, int kind, const INTERFACE_OBJECT* after,
                               bool forwards) const;
    INTERFACE_OBJECT* StartOver(const OBJECT_VIEW_WORLD& world, bool forwards);

    INTERFACE_OBJECT* subject_ = nullptr;
    bool active_ = false;
    bool resetPending_ = false;
    int returnMode_ = 0;
    int sceneIndex_ = -1;
};

}  // namespace MISSION_LOOP
