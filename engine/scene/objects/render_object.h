#pragma once

// Render objects: what draws (or sounds, or lights) a scene object. Every
// kind (meshes, cameras, lights, sounds, dummies, sprites, particle systems,
// force fields) derives from ROBJECT and keeps the common data of
// ROBJECT_DATA. A render object belongs to one OBJECT and is deleted by it;
// copying an object clones its render object.

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/text/strings.h"

class OBJECT;
class SCENE;

// Opaque requester keys of hide sets, compared by identity.
using HIDE_KEY = const void*;
using HIDE_SET = CORE::ARRAY<HIDE_KEY>;

class ROBJECT_DATA {
public:
    virtual ~ROBJECT_DATA() = default;

    // The fields a frame reads for every render object come first, so that
    // they share the first cache lines; the matrices follow.
    int worldCached = 0;      // the world matrix is current
    int secondCacheFlag = 0;  // cleared whenever the scene recomputes the world matrix
    int clipFlag = 0;         // written by the scene before use
    int unchanged = 0;
    HIDE_SET hideSet;  // the render object's own hide set
    SCENE* scene = nullptr;
    OBJECT* owner = nullptr;
    float depthKey = 0.0f;  // written by the scene before use
    float depthFactor = 1.0f;
    MATRIX4 worldMatrix = MATRIX4::Identity;  // local x the owner's world, written by the scene
    MATRIX4 localMatrix = MATRIX4::Identity;  // relative to the owning object
    MATRIX4 thirdMatrix = MATRIX4::Identity;  // for the derived classes
    CORE::STRING name;

protected:
    // Identity matrices, cleared flags, no scene or owner, depth factor 1.
    explicit ROBJECT_DATA(const CORE::STRING& objectName) : name(objectName) {}
    // Copies every field, then empties the hide set and clears the
    // world-cached, second cache and unchanged flags (the base of every clone).
    ROBJECT_DATA(const ROBJECT_DATA& other);
    ROBJECT_DATA& operator=(const ROBJECT_DATA&) = delete;
    // Starts the data afresh under a name, as the named constructor leaves
    // it: cleared flags and depth key, an empty hide set, no scene or owner,
    // identity matrices, depth factor 1.
    void InitNamed(const CORE::STRING& objectName);
};

class ROBJECT : public ROBJECT_DATA {
public:
    // 1 for render objects that draw geometry.
    virtual int IsGeometric() const { return 0; }
    // Called by the scene every frame it visits the render object.
    virtual void Attach(SCENE* newScene, OBJECT* newOwner) {
        scene = newScene;
        owner = newOwner;
    }
    // Brings the render object up to date for the frame; *wantsRender = 1
    // when it wants Render in this frame's sorted pass.
    virtual void PrepareDraw(int* wantsRender) { *wantsRender = 0; }
    virtual void Render() {}
    virtual void Detach() {
        scene = nullptr;
        owner = nullptr;
    }
    virtual ROBJECT* Clone() const = 0;
    // Box and bounding radius in the owning object's space; false when none.
    virtual bool GetBoundingBox(VECTOR3& min, VECTOR3& max, float& radius) const {
        (void)min, (void)max, (void)radius;
        return false;
    }
    // Exact segment test in the owning object's space.
    virtual bool IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& point, VECTOR3& normal) {
        (void)start, (void)end, (void)point, (void)normal;
        return false;
    }
    // Re-applies SetHidden from the own hide set.
    virtual void UpdateHidden() {}
    // Told that the owning object is now hidden (true) or shown again.
    virtual void SetHidden(bool) {}
    virtual int GetTriangleCount() const { return 0; }
    // The class's type name ("RMESH6", "RDUMMY6", ...).
    virtual const CORE::STRING& GetTypeName() const = 0;

    // The own hide set: hide puts the key in (once), show takes it out; when
    // the set changes between empty and non-empty UpdateHidden is called.
    void SetHiddenBy(bool hide, HIDE_KEY key);
    bool IsHiddenItself() const { return !hideSet.IsEmpty(); }

protected:
    using ROBJECT_DATA::ROBJECT_DATA;
};

// Adds the key to the set unless present, or removes its first occurrence;
// answers whether the set changed between empty and non-empty.
bool ChangeHideSet(HIDE_SET& set, bool hide, HIDE_KEY key);
