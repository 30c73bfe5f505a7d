#pragma once

// Smoke, fire and dust sources that an object carries with it: a source is
// made by kind (1 fire, 2 smoke, 3 dust, 4 light dust, 5 spray) at a point
// in the owner's model axes, then put into or taken out of the scene, moved,
// pointed, hidden and shown, and released by its owner. The debris an
// object throws off when hit is one render object per owner, made at its
// first burst, put into the scene once, moved with its owner's model and
// released with it. SMOKE_SOURCES makes both; the shell installs the
// program's, tests install testing/recording_smoke_sources.h.

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

class OBJECT;

class SMOKE_INTERFACE {
public:
    virtual ~SMOKE_INTERFACE() = default;
    virtual void AddToScene() = 0;
    virtual void RemoveFromScene() = 0;
    // Ends the source; the owner forgets it (the maker frees it).
    virtual void Release() = 0;
    virtual void SetPosition(const VECTOR3& point) = 0;
    virtual void SetDirection(const VECTOR3& direction) = 0;
    // 1 hides the source, 0 shows it again.
    virtual void SetVisible(int hidden) = 0;
};

class DEBRIS_INTERFACE {
public:
    virtual ~DEBRIS_INTERFACE() = default;
    // A burst (type 1 explosive, 0 not) at a point of the owner's model axes,
    // thrown by the hitting object or by none.
    virtual void AddHit(int type, const VECTOR3& point, OBJECT* object) = 0;
    virtual void AddToScene() = 0;
    // The owner's model matrix.
    virtual void SetMatrix(const MATRIX4& matrix) = 0;
    // Ends the debris; the owner forgets it (the maker frees it).
    virtual void Release() = 0;
    // Every fragment in the world gone at once (a played film jumping in time).
    virtual void RemoveAllDebris() {}
};

struct SMOKE_SOURCES {
    static constexpr const char* kInterfaceName = "SMOKE_SOURCES";
    static constexpr int kInterfaceVersion = 2;
    virtual ~SMOKE_SOURCES();

    // A source of the kind on the owner's model at the point (model axes);
    // null when none can be made.
    virtual SMOKE_INTERFACE* AddSmoke(OBJECT* model, int kind, const VECTOR3& point) = 0;
    // The debris object of the owner's model; null when none can be made.
    virtual DEBRIS_INTERFACE* MakeDebris(OBJECT* /*model*/) { return nullptr; }
};
