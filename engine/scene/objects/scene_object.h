#pragma once

// OBJECT: the node of the scene tree. It carries a local matrix relative to
// its parent, a cached world matrix, bounds, a hide set of requesters, at
// most one render object, ordered owned children, ordered owned controllers
// and named string parameters. Objects are copied from prototypes (object
// files) and come from one fixed-size pool of the program.
//
// Matrices are row-major and used with row vectors: world = local x parent
// world; rows 0-2 are the X, Y, Z axes, row 3 the translation.

#include <cstddef>
#include <memory>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "scene/objects/controller_list.h"
#include "scene/objects/render_object.h"

struct OBJECT_DATA {
    struct OBJECTPARAM {
        CORE::STRING name;
        CORE::STRING value;
    };
    using PARAMS = CORE::ARRAY<OBJECTPARAM>;

    OBJECT_DATA(const MATRIX4& local, const PARAMS& parameters);
    OBJECT_DATA(const OBJECT_DATA&) = delete;
    OBJECT_DATA& operator=(const OBJECT_DATA&) = delete;

    // The fields a frame reads for every object come first, so that they
    // share the first cache lines; the matrices and bounds follow.
    int id = -1;  // -1 when none
    int clipFlag = 1;
    ROBJECT* robject = nullptr;  // owned, may be null
    int worldCached = 0;
    int inverseCached = 0;
    HIDE_SET hideSet;  // requesters hiding this object; empty = shown
    OBJECT* parent = nullptr;
    CONTROLLER_LIST controllers;
    CORE::LIST<OBJECT*> children;  // owned
    MATRIX4 localMatrix;
    MATRIX4 worldMatrix = MATRIX4::Identity;
    MATRIX4 inverseLocalMatrix = MATRIX4::Identity;
    // Bounding box corners in the object's own space, in the order
    // (min x, min y, min z), (min x, max y, min z), (min x, min y, max z),
    // (min x, max y, max z), then the same four with max x.
    VECTOR3 corners[8] = {};
    float radius = -1.0f;
    VECTOR3 centre = {0, 0, 0};
    int boundsValid = 0;
    PARAMS parameters;
};

class OBJECT : public OBJECT_DATA {
public:
    using CONTROLLERS = CORE::ARRAY<OBJECT_CONTROLLER*>;
    using OBJECTS = CORE::ARRAY<OBJECT*>;

    // The conventional entry names of object files.
    static const CORE::STRING& RootName();           // "Corpus Dei"
    static const CORE::STRING& RootIntentionName();  // "Corpus Dei Intention"

    explicit OBJECT(const MATRIX4& local = MATRIX4::Identity, const PARAMS& parameters = PARAMS());
    // A copy of the source's tree (see Assign); a new object has no parent.
    OBJECT(const OBJECT& source);
    OBJECT& operator=(const OBJECT& source) {
        Assign(source);
        return *this;
    }
    // Removes (detaches) every controller, destroys the children, deletes
    // the render object. The object does not unlink itself from its parent.
    ~OBJECT();

    // Blocks from the object pool (64 objects a chunk).
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // Makes this object a copy of the source: id, a clone of its render
    // object, clip flag, matrices, copies of its children, bounds and
    // parameters. The copy starts shown with both cache flags cleared and
    // keeps its own parent; its controllers are replaced by clones of the
    // source's, and a clone of an attached controller is attached at once.
    void Assign(const OBJECT& source);

    // Replaces the render object (the old one is deleted; ownership taken).
    void SetRenderObject(ROBJECT* renderObject);
    // Sets the local matrix and clears both cache flags.
    void SetLocalMatrix(const MATRIX4& local);

    // Appends a copy of the source as the last child and answers the copy.
    OBJECT* AddChild(const OBJECT& source);
    // Appends the object itself as the last child (ownership taken).
    OBJECT* AdoptChild(OBJECT* child);
    // Unlinks every node holding the child and destroys it; answers the
    // number of nodes removed (0, destroying nothing, for a stranger).
    int RemoveChild(OBJECT* child);
    void DeleteChildren();
    int GetChildCount() const { return children.Count(); }

    // Hide requests by key (see the hide set): the object is shown again
    // when the last key is released. A change between shown and hidden
    // clears the world-cached flag and calls ROBJECT::SetHidden on every
    // render object of the subtree.
    void SetHiddenBy(bool hide, HIDE_KEY key);
    // This object's or an ancestor's hide set is not empty.
    bool IsHidden() const;

    // The cached world matrix when it is current along the whole parent
    // chain; otherwise the product of the local matrices up to the root
    // (the cache is not written). Answers out.
    MATRIX4& GetWorldMatrix(MATRIX4& out) const;
    // Rebuilds the rotation rows from a forward and an up vector; keeps the
    // translation; clears both cache flags.
    void SetDirectionUp(const VECTOR3& forward, const VECTOR3& up);
    OBJECT* GetRoot();

    // Pre-order searches of the subtree; results are appended.
    void CollectRenderObjects(const char* pattern, OBJECTS& out);
    void CollectById(int wanted, OBJECTS& out);
    void CollectControllers(const char* pattern, CONTROLLERS& out);

    // Controller operations over the subtree (own list first, then the
    // children in order). Removing detaches attached controllers.
    int RemoveControllers(const char* pattern);
    int DetachAllControllers();
    void AttachControllers();
    // Steps each controller in order; the first that answers 0 is removed
    // and ends this object's pass. Then the children, in order.
    void ProcessControllers();

    // Recomputes the bounds of the subtree in this object's space and
    // outputs them in the parent's space; answers 0 when the subtree has
    // none (the stored corners, radius and centre then keep their values).
    int UpdateBounds(VECTOR3 outCorners[8], float& outRadius, VECTOR3& outCentre);
    int GetWorldBoundingSphere(VECTOR3& outCentre, float& outRadius) const;
    int GetWorldBoundingBox(VECTOR3 outCorners[8], float& outRadius) const;

    // Nearest object of the subtree hit by the segment (start and end in the
    // parent's space), with the hit point and normal in that space; null for
    // none. Render objects whose box radius is below the probe radius are
    // tested as spheres.
    OBJECT* IntersectSegment(const VECTOR3& start, const VECTOR3& end, VECTOR3& hit, VECTOR3& normal,
                             float probeRadius);

private:
    void DestroyContents();
    void CopyControllersFrom(const OBJECT& source);
    void NotifyHiddenChange(bool hidden);
};

// A copy of the source from the object pool.
OBJECT* NewSceneObject(const OBJECT& source);
// Destroys the object and returns its block to the pool.
void DeleteSceneObject(OBJECT* object);
// Destroys the object; with flag 1 its block goes back to the pool.
void DeleteSceneObjectFlagged(OBJECT* object, int flags);
// Bytes each pooled object takes.
std::size_t SceneObjectBlockSize();

// An owning pointer that deletes through DeleteSceneObject.
struct SCENE_OBJECT_DELETER {
    void operator()(OBJECT* object) const { DeleteSceneObject(object); }
};
using OBJECT_HOLDER = std::unique_ptr<OBJECT, SCENE_OBJECT_DELETER>;
