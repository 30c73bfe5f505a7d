// The breakable piece C_ZW2: its parameters, the break, the drop of the
// pieces resting on it and the fall of its body.

#include <cmath>

#include "core/base/engine_clock.h"
#include "core/maths/random15.h"
#include "core/text/text.h"
#include "scene/records/keyword_file.h"
#include "scene/view/scene.h"
#include "scene/view/world.h"
#include "worldfx/dens_bomb.h"
#include "worldfx/destruction_models.h"
#include "worldfx/object_parameters.h"
#include "worldfx/zw_destruction.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Removes the object a scatter bomb of this module finished on.
class ZW2_KLUDGE_FINISH_LISTENER : public OBJECT_CONTROLLER::LISTENER {
public:
    // Runs when the bomb ends on its owner. An owner with a parent belongs to a structure, so its
    // removal goes through the helper on its root; one without a parent is queued for deletion by
    // the scene itself.
    void OnControllerDetached(OBJECT_CONTROLLER*, OBJECT& owner) override {
        if (owner.parent)
            ZW_HELPER::QueueRemove(*owner.GetRoot(), &owner);
        else
            SCENE::QueueDeleteObject(&owner);
    }
};

// One static instance serves every bomb placed here, so the listener pointer a bomb holds does not
// depend on the life of the piece that placed it.
ZW2_KLUDGE_FINISH_LISTENER& KludgeListener() {
    static ZW2_KLUDGE_FINISH_LISTENER listener;
    return listener;
}

VECTOR3 LocalPosition(const OBJECT& object) {
    return VECTOR3{object.localMatrix.m[3][0], object.localMatrix.m[3][1], object.localMatrix.m[3][2]};
}

// The search starts at the parent, so the piece itself is not considered, and it ignores case. It
// gives null when no ancestor carries the name.
OBJECT* FindSceneRoot(OBJECT& piece) {
    for (OBJECT* up = piece.parent; up; up = up->parent)
        if (up->robject && CORE::StrICmp(up->robject->name.c_str(), "Scene Root") == 0)
            return up;
    return nullptr;
}

// Item 0 is the file for both explosions. The rest are "active" or a power, read from last to
// first so that the leftmost number wins: with items boom, 30, active, 40 the power is first 40,
// then 30. Without a number the default powers stay.
void ReadExplode(ZW2_CONTROLLER& zw, const CORE::STRING& value) {
    const CORE::ARRAY<CORE::STRING> items = SplitParameterList(value);
    if (items.IsEmpty())
        return;
    zw.groundExplosion = zw.breakExplosion = ZwFileName(zw.prefix, items[0]);
    for (int i = items.Count() - 1; i >= 1; --i) {
        if (CORE::StrICmp(items[i].c_str(), "active") == 0) {
            zw.explodeOnBreak = 1;
        } else {
            zw.groundPower = zw.breakPower = FARSH_LOAD::ToFloat(items[i].c_str());
        }
    }
}

// Changes the break side only; a ground explosion read earlier from ZW_EXPLODE stays. The power is
// 50 when no second item is given.
void ReadDensBomb(ZW2_CONTROLLER& zw, const CORE::STRING& value) {
    const CORE::ARRAY<CORE::STRING> items = SplitParameterList(value);
    if (items.IsEmpty())
        return;
    zw.breakExplosion = ZwFileName(zw.prefix, items[0]);
    zw.breakPower = items.Count() > 1 ? FARSH_LOAD::ToFloat(items[1].c_str()) : 50.0f;
    zw.explodeOnBreak = 1;
}

}  // namespace

ZW2_CONTROLLER::ZW2_CONTROLLER() : lastTime(g_EngineClock.time) {
    float x = RandomSigned(), y = RandomSigned();
    const float length = std::sqrt(x * x + y * y);
    // Two values near zero give no usable direction, so the default x axis stays and the division
    // is avoided. The axis is horizontal in either case.
    if (length > 0.00001f)
        spinAxis = VECTOR3{x / length, y / length, 0};
    spinRate = RandomSigned() * kPi / 16.0f;
}

// Restarts the clock so that the time between construction and attachment does not count as fall
// or waiting time in the first step.
void ZW2_CONTROLLER::Attach(OBJECT&) {
    lastTime = g_EngineClock.time;
}

// State, armour, waits and drops are carried over as they are; MakeFallingBody relies on that to
// hand its settings to the body.
OBJECT_CONTROLLER* ZW2_CONTROLLER::Clone() const {
    auto* copy = new ZW2_CONTROLLER(*this);
    copy->attached = 0;
    copy->lastTime = g_EngineClock.time;
    copy->hidePending = 0;
    copy->sceneRoot = nullptr;
    copy->fallSpeed = 0;
    copy->groundHeight = -1000000.0f;
    return copy;
}

void ZwCreatePiece(OBJECT& piece, const CORE::STRING& prefix) {
    ZW2_CONTROLLER zw;
    // Must come before the explosion parameters are read, because their file names are built from
    // it. DENS_BOMB is read after ZW_EXPLODE and so overrides its break file and power.
    zw.prefix = prefix;
    if (const CORE::STRING* value = FindObjectParameter(piece, "ZW_EXPLODE"))
        ReadExplode(zw, *value);
    if (const CORE::STRING* value = FindObjectParameter(piece, "DENS_BOMB"))
        ReadDensBomb(zw, *value);
    // The parameter is scaled so that 1000 gives the default acceleration of 9.8; 500 gives 4.9.
    zw.fallAcceleration = ObjectParameterNumber(piece, "ZW_MASS", zw.fallAcceleration / 0.0098f) * 0.0098f;
    if (FindObjectParameter(piece, "ZW_UNMOVABLE"))
        zw.unmovable = 1;
    zw.armour = ObjectParameterNumber(piece, "ZW_ARMOR", zw.armour);
    zw.dropTimeout = ObjectParameterNumber(piece, "ZW_DROP_TIMEOUT", static_cast<float>(zw.dropTimeout));
    zw.dropWait = ObjectParameterNumber(piece, "ZW_DROP_WAIT", static_cast<float>(zw.dropWait));
    if (const CORE::STRING* value = FindObjectParameter(piece, "ZW_DROP"))
        zw.drops = SplitParameterList(*value);
    // The value is in degrees and is scaled by a random factor: 90 with a factor of 0.5 gives 45
    // degrees, stored as about 0.785 radians. The axis remains the random one.
    if (const CORE::STRING* value = FindObjectParameter(piece, "ZW_ROTATE"))
        zw.spinRate = FARSH_LOAD::ToFloat(value->c_str()) * RandomSigned() * kPi / 180.0f;
    piece.controllers.AddAttached(zw, false, piece);
}

// The bomb is carried by the piece itself, and the listener removes that piece when the bomb is
// detached.
void ZW2_CONTROLLER::PlaceBomb(OBJECT& piece, const CORE::STRING& file, const VECTOR3& velocity,
                               float power) {
    DENS_BOMB_CONTROLLER bomb(file, LocalPosition(piece), velocity, power);
    bomb.listener = &KludgeListener();
    piece.controllers.AddAttached(bomb, false, piece);
}

void ZW2_CONTROLLER::MakeFallingBody(OBJECT& piece, OBJECT* body) {
    if (!body)
        return;  // an unmovable piece whose ground explosion does not load: no body
    // Controllers the body arrived with must go first, or it would act as a second standing piece.
    // It then gets the piece's world matrix as its local one, since it is placed outside the
    // piece's parent.
    body->DetachAllControllers();
    MATRIX4 world;
    piece.GetWorldMatrix(world);
    body->SetLocalMatrix(world);
    // The copy takes the state of this controller, so the state is FALLING just while the copy is
    // made and is then put back.
    const int keep = state;
    state = FALLING;
    body->controllers.AddAttached(*this, false, *body);
    state = keep;
    body->controllers.AddAttached(ZW2_RESPAWN_CONTROLLER(1), false, *body);
    SCENE::QueueAddCamDepended(body);
    hidePending = 1;
    body->ProcessControllers();
}

// Finds the objects named by the drop patterns, skips hidden ones and sets standing ones to
// DROPPING. With addTime this piece's timeout is added to their wait, since an exploding piece
// does not sit out that timeout itself: 0.1 plus 0.2 makes 0.3.
void ZW2_CONTROLLER::DropPieces(bool addTime) {
    if (!sceneRoot)
        return;
    for (const CORE::STRING& pattern : drops) {
        OBJECT::OBJECTS found;
        sceneRoot->CollectRenderObjects(pattern.c_str(), found);
        for (OBJECT* object : found) {
            if (!object->hideSet.IsEmpty())
                continue;
            if (!FindZwController<ZW2_CONTROLLER>(*object))
                ZwCreatePiece(*object, prefix);
            ZW2_CONTROLLER* dropped = FindZwController<ZW2_CONTROLLER>(*object);
            if (!dropped)
                continue;
            if (addTime)
                dropped->dropWait += dropTimeout;
            if (dropped->state == STANDING)
                dropped->state = DROPPING;
        }
    }
}

int ZW2_CONTROLLER::Break(OBJECT& piece) {
    ZwDestructionSeen() = 1;
    state = FALLING;
    if (!(unmovable && groundExplosion.IsEmpty())) {
        if (explodeOnBreak) {
            // Armour is zero or below here, so damage beyond it strengthens the bomb: power 20
            // with armour -5 gives 40.
            PlaceBomb(piece, breakExplosion, VECTOR3{0, 0, 0}, breakPower - 4.0f * armour);
            DropPieces(true);
            return 0;
        }
        // An unmovable piece leaves the model of its ground explosion instead of a copy of itself.
        // The model's controller is unmovable too, so Fall ends at once and it stays in place.
        MakeFallingBody(piece, unmovable ? TryLoadDataModel(groundExplosion) : NewSceneObject(piece));
    }
    state = BROKEN;
    return 1;
}

int ZW2_CONTROLLER::Process(OBJECT& piece) {
    const double now = g_EngineClock.time;
    const float dt = static_cast<float>(now - lastTime);
    lastTime = now;
    const int pending = hidePending;
    // The body was made in an earlier step; the original is hidden now, and the intersection data
    // is told of it.
    if (hidePending) {
        piece.SetHiddenBy(true, nullptr);
        hidePending = 0;
        ZW_HELPER::QueueIntersectUpdate(*piece.GetRoot(), &piece);
        if (state == FALLING)
            return 0;
    }
    // A falling body drops nothing and may have no scene root above it, so it alone goes on
    // without one.
    if (!(state == FALLING && !pending) && !sceneRoot) {
        sceneRoot = FindSceneRoot(piece);
        if (!sceneRoot)
            return 0;
    }
    // A piece breaks once: after the break it waits in BROKEN with its
    // armour still used up.
    if ((state == STANDING || state == DROPPING) && armour < 0.00001f && !Break(piece))
        return 0;
    // With a wait of 0.1 and steps of 0.04 the piece comes loose in the third step. It then passes
    // straight into the BROKEN block below, which takes the same step off its timeout.
    if (state == DROPPING) {
        dropWait -= dt;
        if (!(dropWait < 0))
            return 1;
        if (!unmovable) {
            MakeFallingBody(piece, NewSceneObject(piece));
            state = BROKEN;
        } else if (explodeOnBreak) {
            PlaceBomb(piece, breakExplosion, VECTOR3{0, 0, 0}, breakPower);
            DropPieces(true);
            return 0;
        } else {
            state = BROKEN;
        }
    }
    if (state == BROKEN) {
        dropTimeout -= dt;
        if (!(dropTimeout < 0))
            return 1;
        state = FALLING;
        if (piece.parent)
            sceneRoot = piece.parent;
        DropPieces(false);
        if (!unmovable)
            ZW_HELPER::QueueRemove(*piece.GetRoot(), &piece);
        return 0;
    }
    if (state == FALLING)
        return Fall(piece, dt);
    return 1;
}

int ZW2_CONTROLLER::Fall(OBJECT& body, float dt) {
    ZwDestructionSeen() = 1;
    if (unmovable)
        return 0;
    VECTOR3 position = LocalPosition(body);
    // Looked up as long as the stored height is negative, which includes the starting value. A
    // height of zero or more is kept for the rest of the fall.
    if (groundHeight < 0 && WORLD::GetCurrent())
        groundHeight = WORLD::CurrentGroundHeight(position);
    const float v = fallSpeed;
    fallSpeed += fallAcceleration * dt;
    // Distance under constant acceleration, using the speed before this step: from rest at 9.8 a
    // step of 0.1 drops the body by 0.049.
    position.z -= dt * (v + 0.5f * fallAcceleration * dt);
    MATRIX4 local = body.localMatrix;
    if (position.z < groundHeight) {
        local.m[3][2] = groundHeight;
        body.SetLocalMatrix(local);
        // The bomb moves upwards at a quarter of the landing speed. Without a ground explosion the
        // body just stays on the ground.
        if (!groundExplosion.IsEmpty())
            PlaceBomb(body, groundExplosion, VECTOR3{0, 0, fallSpeed * 0.25f}, groundPower);
        return 0;
    }
    MATRIX4 rotation;
    rotation.SetRotation(spinAxis, spinRate * dt);
    local.m[3][2] = position.z;
    // The rotation goes in front of the local matrix, whose position is in row 3, so the body
    // turns about its own origin and keeps the height just set.
    MatrixPreMultiplyBy(local, rotation);
    body.SetLocalMatrix(local);
    return 1;
}
