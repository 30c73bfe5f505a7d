#pragma once

// INTERFACE_OBJECT: the base of every object the game shows in the world.
// It owns the object's scene model (unless the world placed it), shares a
// collision definition by name, keeps its size, shows and hides the model in
// the world's scene lists, tests shots against the model and puts hit marks
// on it, and takes at most one pending explosion hit at a time.
//
// The world's scene lists and the explosion belong to modules above this one;
// they reach it through the OBJECT_WORLD and EXPLOSION interfaces here.

#include <cstdint>
#include <functional>

#include "base/events/time_events.h"
#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "world/collision/collision_defs.h"
#include "world/grids/cell_table.h"

class OBJECT;

// The world's scene lists (the world module installs its own).
class OBJECT_WORLD {
public:
    virtual ~OBJECT_WORLD() = default;
    virtual void AddCamDependedObject(OBJECT* model) = 0;
    // destroy: the world deletes the model; else it is only unlinked.
    virtual void DeleteCamDependedObject(OBJECT* model, bool destroy) = 0;
    virtual void AddSecondSceneObject(OBJECT* model) = 0;
    virtual void DeleteSecondSceneObject(OBJECT* model, bool destroy) = 0;
    // A model made in the world's terrain scene at the matrix; the world
    // keeps it. Null when it cannot be placed.
    virtual OBJECT* CreateObjectModel(const char* /*modelName*/, const MATRIX4& /*matrix*/) {
        return nullptr;
    }

    // Null while no world is loaded: the scene-list operations do nothing.
    static OBJECT_WORLD* Current();
    static void SetCurrent(OBJECT_WORLD* world);
};

// A circular list node, self-linked when free.
struct HIT_LINK {
    HIT_LINK* next = this;
    HIT_LINK* prev = this;
    HIT_LINK() = default;
    HIT_LINK(const HIT_LINK&) = delete;
    HIT_LINK& operator=(const HIT_LINK&) = delete;
    ~HIT_LINK() { Unlink(); }
    bool IsLinked() const { return next != this; }
    void Unlink();
    void LinkAfter(HIT_LINK& head);
};

class INTERFACE_OBJECT;

// An explosion of the mission runtime, as the delayed hit sees it.
class EXPLOSION {
public:
    virtual ~EXPLOSION() = default;
    // The value the hit at the point passes on.
    virtual VECTOR3 HitValue(const VECTOR3& point) = 0;
    HIT_LINK targets;  // the objects about to be hit
};

// What the hit-event subscribers are told of a new hit mark.
struct HIT_RECORD {
    VECTOR3 point;
    VECTOR3 direction;
    float size;
    OBJECT* mark;
    INTERFACE_OBJECT* object;
};

// What the view cache needs of the frame being drawn (the mission's or the
// film's): its stamp, view-projection matrix, camera position and side axis.
struct VIEW_FRAME {
    std::uint32_t stamp;
    MATRIX4 viewProjection;
    VECTOR3 camera;
    VECTOR3 side;
};

// Where an object stands: position, forward and up vectors.
struct OBJECT_PLACEMENT {
    VECTOR3 position;
    VECTOR3 forward;
    VECTOR3 up;
};

class INTERFACE_OBJECT : public COLLISION_OBJECT, public GAME::TIME_EVENT_CLIENT {
public:
    enum FLAGS { FLAG_ALWAYS = 1, FLAG_SECOND_SCENE = 4 };
    // Texture categories of the model loads.
    static constexpr int kReloadCategory = 0;
    static constexpr int kAttachedCategory = 3;
    static constexpr int kWorldCategory = 4;
    struct PROJECTILE_MODEL {};

    // Takes the model; worldPlaced: the world made it and keeps it.
    INTERFACE_OBJECT(OBJECT* model, const char* modelName, const char* collisionName, int flags,
                     bool worldPlaced);
    // From a model file: with a placement the world makes the model there
    // (rows right, forward, up, position); without one it is loaded and
    // given the reflection map. Then the detail levels and the size.
    INTERFACE_OBJECT(const char* modelName, const char* collisionName, int flags,
                     const OBJECT_PLACEMENT* placement);
    // From a placement record: the world makes the model at the matrix.
    INTERFACE_OBJECT(const char* modelName, const char* collisionName, int flags, const MATRIX4& matrix);
    // Projectiles and film projectiles: no collision definition, the
    // identity matrix, the size from the model's box.
    INTERFACE_OBJECT(PROJECTILE_MODEL, const char* modelName, int flags);
    // Takes over the other's model (wrecks): model, shown flag, size and
    // model name move here; the model runs again.
    INTERFACE_OBJECT(INTERFACE_OBJECT& other, const char* collisionName, int flags);
    ~INTERFACE_OBJECT() override;

    // The placement's model matrix (axes normalised, forward rebuilt).
    static MATRIX4 PlacementMatrix(const OBJECT_PLACEMENT& placement);
    // The detail levels (when a world is loaded) and the size.
    void FinishConstruction();
    // The second model (a destroyed or other look), loaded once.
    OBJECT* LoadAttachedModel(const char* fileName, const char* collisionName);
    // Shows the attached model (on) or the main one, with its collision definition.
    void SwitchToAttachedModel(bool on);
    // The model loaded anew from its file (a repaired plane).
    void ReloadModel();
    void DeleteModel();
    OBJECT* AttachedModel() const { return attached_; }
    bool IsAttachedShown() const { return attachedShown_; }
    const char* ModelName() const { return modelName_.c_str(); }

    virtual int GetObjectType() const { return 0; }
    virtual INTERFACE_OBJECT* AsPlane() { return nullptr; }
    // A plane's parts' alive flags: the boxes of parts it lost count for
    // nothing in the contact test. Null: every box counts.
    virtual const COLLISION_PART_MASK* PartMask() { return nullptr; }
    virtual int IsParachuter() const { return 0; }
    virtual int OnExplosionHit(float /*strength*/, EXPLOSION* /*explosion*/, const VECTOR3& /*value*/) {
        return 0;
    }
    // A shot through the point (model frame) along the direction (world).
    virtual void HitTest(const VECTOR3& point, const VECTOR3& direction, float value, float size);

    void Show();
    void Hide(bool destroy);
    bool IsShown() const { return shown_; }
    OBJECT* Model() const { return model_; }
    bool IsWorldPlaced() const { return worldPlaced_; }
    int Flags() const { return flags_; }
    float Size() const { return size_; }
    // The size from the collision bounds; below 0.5 from the model's box.
    void ComputeSize();
    VECTOR3 ModelPosition() const;
    // The object's place in a cell table of the mission (owner: this object).
    CELL_NODE cellNode;

    // Recomputes the view position, distance and projected size once per
    // frame stamp (null frame: neither a mission nor a film; the cache
    // stays); answers the view distance.
    float UpdateViewData(const VIEW_FRAME* frame);
    const VECTOR3& ViewPosition() const { return viewPosition_; }
    // -1 behind the camera, -0.5 outside the view, else the width on screen.
    float ProjectedSize() const { return projectedSize_; }
    // A frame has filled the view cache.
    bool ViewDataValid() const { return viewValid_; }

    // 0 when the models are farther apart than the two sizes; otherwise the
    // other becomes the collision partner and the shared definitions decide
    // (a plane's with its parts' alive flags as the mask).
    int CollidesWith(INTERFACE_OBJECT& other);
    INTERFACE_OBJECT* CollisionPartner() const { return partner_; }
    // What the last CollidesWith touched: the part word of this object's box
    // that the other's contact point lies in; -1 when it touched nothing or
    // a body without boxes. Kept as a number, as a cut may free the box.
    int ContactKind() const { return contactKind_; }
    using COLLISION_TEST = int (*)(INTERFACE_OBJECT& self, INTERFACE_OBJECT& other,
                                   const COLLISION_PART_MASK* mask);
    static COLLISION_TEST SetCollisionTest(COLLISION_TEST test);
    // A point of the partner's model frame in this model's frame, x 100, truncated.
    void TransformPartnerPoint(const VECTOR3& point, int out[3]) const;
    // The other object's contact point through both models' frames.
    void MoveContactPoint(const COLLISION_OBJECT& other, const COLLISION_POINT& point,
                          std::int32_t out[3]) const override;
    // A point of the other's model frame in this model's frame, x 100, truncated.
    void PointFrom(const INTERFACE_OBJECT& other, const VECTOR3& point, int out[3]) const;

    // Projects the model position (height from GetAltitude) through the
    // map's matrix into a view of the given pixels; the mark of half-size h
    // must lie inside (inner: inside the middle half). Stores the map point.
    bool ProjectOnMap(const MATRIX4& mapMatrix, int width, int height, int left, int top, bool inner);
    virtual float GetAltitude() const { return 0.0f; }
    int MapX() const { return mapX_; }
    int MapY() const { return mapY_; }
    void SetMarkHalfSize(int pixels) { markHalfSize_ = pixels; }

    // The delayed explosion hit: the first explosion wins until delivered.
    static void ScheduleExplosionHit(INTERFACE_OBJECT* object, EXPLOSION* explosion, int delay);
    EXPLOSION* PendingExplosion() const { return pendingExplosion_; }

    // The mark model put on the hit (the game's hit mark object file by
    // default); null: no mark.
    using MARK_LOADER = OBJECT* (*)();
    static MARK_LOADER SetMarkLoader(MARK_LOADER loader);
    using HIT_SUBSCRIBER = std::function<void(const HIT_RECORD&)>;
    // Subscribers are told newest first. Answers a key for removal.
    static int SubscribeHits(HIT_SUBSCRIBER subscriber);
    static void UnsubscribeHits(int key);

    // Turns the z axis onto the unit normal: none above 0.999, by pi below -0.999.
    static MATRIX4 MarkRotation(const VECTOR3& normal);
    // Level distances after the detail settings: three levels follow the
    // plane detail, others the object detail (value, steps).
    static void AdjustLevelDistances(float* distances, int count, int planeDetail, int objectDetail,
                                     int objectSteps);

private:
    std::uint32_t DeliverExplosionHit(int argument);
    void AdjustDetailLevels();
    OBJECT* model_;
    OBJECT* attached_ = nullptr;
    bool shown_ = false;
    bool attachedShown_ = false;
    bool worldPlaced_;
    int flags_;
    float size_ = 0.0f;
    CORE::STRING modelName_;
    CORE::STRING collisionName_;
    CORE::STRING attachedCollisionName_;
    HIT_LINK pendingLink_;
    INTERFACE_OBJECT* partner_ = nullptr;
    int contactKind_ = -1;
    VECTOR3 viewPosition_ = {0, 0, 0};
    float viewDistance_ = 0.0f;
    std::uint32_t viewStamp_ = 0;
    bool viewValid_ = false;
    float projectedSize_ = -1.0f;
    int mapX_ = 0;
    int mapY_ = 0;
    int markHalfSize_ = 1;
    EXPLOSION* pendingExplosion_ = nullptr;
};
