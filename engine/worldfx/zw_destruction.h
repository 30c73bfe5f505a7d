#pragma once

// Structures shot apart piece by piece. A ZW root is a scene root whose
// direct children are groups; each group names (ZW_GROUP) an object file
// holding the same group built from breakable pieces. The first damage of a
// group replaces it by that file; every piece then carries a C_ZW2
// controller with its armour, falls, spins and explodes when the armour is
// gone and drops the pieces that rested on it. Scene edits are queued on the
// root's C_ZW_HELPER and done in its step; everything the destruction changes
// carries a C_ZW2_RESPAWN controller so that "zw2_respawn" restores it.

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "core/runtime/events.h"
#include "scene/objects/controller_list.h"
#include "scene/objects/scene_object.h"

// "C_ZW_PATH" (keyword file, key "path"): marks a ZW root and gives the
// folder of the piece files; on a root it preloads the group files.
class ZW_PATH_CONTROLLER : public OBJECTCONTROLLERQ<ZW_PATH_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "ZW_PATH_CONTROLLER";
    static constexpr const char kTypeName[] = "C_ZW_PATH";

    int Process(OBJECT&) override { return 1; }
    void Attach(OBJECT& owner) override;

    CORE::STRING path = "OBJECTS\\ZW\\";
};

// "C_ZW_HELPER": the scene edits of a ZW root, done once per frame.
class ZW_HELPER : public OBJECTCONTROLLERQ<ZW_HELPER> {
public:
    static constexpr const char kClassName[] = "ZW_HELPER";
    static constexpr const char kTypeName[] = "C_ZW_HELPER";

    ZW_HELPER() = default;
    // A copy takes the flags, the removals and the updates; the sources of
    // pending additions stay with the helper that owns them.
    ZW_HELPER(const ZW_HELPER& other);
    ZW_HELPER& operator=(const ZW_HELPER&) = delete;
    // Deletes the sources of additions still pending.
    ~ZW_HELPER() override;

    void Attach(OBJECT& owner) override;
    int Process(OBJECT& owner) override;

    // The requests, each finding the helper among the root's controllers
    // (nothing happens on a root without one).
    static void QueueAddChild(OBJECT& root, OBJECT* parent, OBJECT* source);
    static void QueueRemove(OBJECT& root, OBJECT* object);
    static void QueueIntersectUpdate(OBJECT& root, OBJECT* object);
    static void RequestIntersectRebuild(OBJECT& root);
    static void RequestIntersectRefresh(OBJECT& root);
    static ZW_HELPER* Find(OBJECT& root);

    CONTROLLER_PTR intersect;
    CORE::ARRAY<OBJECT*> addParents;
    CORE::ARRAY<OBJECT*> addSources;  // owned until the step adds their copies
    CORE::ARRAY<OBJECT*> removals;
    CORE::ARRAY<OBJECT*> intersectUpdates;
    int refreshIntersect = 0;
    int rebuildIntersect = 0;
};

// "C_ZW2": one breakable piece.
class ZW2_CONTROLLER : public OBJECTCONTROLLERQ<ZW2_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "ZW2_CONTROLLER";
    static constexpr const char kTypeName[] = "C_ZW2";

    enum STATE { STANDING = 0, DROPPING = 1, BROKEN = 2, FALLING = 3 };

    // Defaults with a random spin.
    ZW2_CONTROLLER();

    void Attach(OBJECT& piece) override;
    int Process(OBJECT& piece) override;
    // A copy restarts its clock and forgets the pending hide, the scene
    // root, the fall speed and the ground height.
    OBJECT_CONTROLLER* Clone() const override;

    int state = STANDING;
    double dropTimeout = 0.2;
    double lastTime = 0;
    double dropWait = 0.1;
    CORE::ARRAY<CORE::STRING> drops;
    float fallAcceleration = 9.8f;
    float groundPower = 20.0f;
    float breakPower = 20.0f;
    CORE::STRING groundExplosion;
    CORE::STRING breakExplosion;
    int explodeOnBreak = 0;
    int unmovable = 0;
    int hidePending = 0;
    OBJECT* sceneRoot = nullptr;
    float fallSpeed = 0;
    float groundHeight = -1000000.0f;
    VECTOR3 spinAxis{1, 0, 0};
    float spinRate = 0;
    CORE::STRING prefix;
    float armour = 19.0f;

private:
    int Break(OBJECT& piece);
    void MakeFallingBody(OBJECT& piece, OBJECT* body);
    void PlaceBomb(OBJECT& piece, const CORE::STRING& file, const VECTOR3& velocity, float power);
    void DropPieces(bool addTime);
    int Fall(OBJECT& body, float dt);
};

struct ZW2_RESPAWN_EVENT {};

// "C_ZW2_RESPAWN": restores what the destruction changed when
// "zw2_respawn" is run. The command exists while any such controller does.
class ZW2_RESPAWN_CONTROLLER : public OBJECTCONTROLLERQ<ZW2_RESPAWN_CONTROLLER>,
                               public subscriber2<ZW2_RESPAWN_EVENT> {
public:
    static constexpr const char kClassName[] = "ZW2_RESPAWN_CONTROLLER";
    static constexpr const char kTypeName[] = "C_ZW2_RESPAWN";

    explicit ZW2_RESPAWN_CONTROLLER(int replacement);
    ZW2_RESPAWN_CONTROLLER(const ZW2_RESPAWN_CONTROLLER& other);
    ~ZW2_RESPAWN_CONTROLLER() override;

    int Process(OBJECT& object) override;
    void OnEvent(ZW2_RESPAWN_EVENT*) override { respawnRequested = 1; }

    int isReplacement = 0;  // 1: added by the destruction; 0: an intact object it hid
    int respawnRequested = 0;
};

// Set by the first destruction of the program, never cleared (tests reset it).
int& ZwDestructionSeen();

// Applies damage where the segment struck hitObject under the ZW root;
// 1 when a piece took it.
int ZwApplyDamage(OBJECT& zwRoot, OBJECT& hitObject, const VECTOR3& start, const VECTOR3& end, float damage);
// The DENS_BOMB and DENS_UNMOVABLE parameters of a struck object outside a
// ZW structure; prefix may be null.
int ZwApplyDensParams(OBJECT& root, OBJECT& object, float damage, const CORE::STRING* prefix);
// Builds a C_ZW2 from the piece's parameters and attaches a copy to it.
void ZwCreatePiece(OBJECT& piece, const CORE::STRING& prefix);
// The file name of a parameter item: unchanged with a backslash, else prefixed.
CORE::STRING ZwFileName(const CORE::STRING& prefix, const CORE::STRING& item);
// The first controller of the object with the class's type id, or null.
template <class T>
T* FindZwController(OBJECT& object) {
    const int id = T::TYPE_REGISTER();
    for (OBJECT_CONTROLLER* controller : object.controllers)
        if (controller->GetTypeId() == id)
            return static_cast<T*>(controller);
    return nullptr;
}
