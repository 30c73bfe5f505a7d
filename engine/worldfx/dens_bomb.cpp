/*
 * Blows a model apart: a bomb attached to a visible object hides it, loads a model in its place
 * and turns the model's movable children into separate scene objects that fly, bounce, spin and
 * die. Bomb and pieces hold no pointers to each other; they share a bomb number and talk through
 * broadcast events, each receiver dropping events with another number. Pieces report their birth,
 * death, mass and position, and the bomb lives on until its count of pieces is zero and its
 * waiting time is over. A bomb that is detached tells its pieces to die. Some pieces burst into
 * further pieces under the same number.
 */
#include "worldfx/dens_bomb.h"

#include <cmath>

#include "core/base/engine_clock.h"
#include "core/base/fatal_error.h"
#include "core/maths/random15.h"
#include "core/runtime/wakeup.h"
#include "core/text/text.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/particle_render_object.h"
#include "scene/records/record_factory.h"
#include "scene/view/scene.h"
#include "scene/view/world.h"
#include "worldfx/destruction_models.h"
#include "worldfx/explosion_controller.h"
#include "worldfx/object_parameters.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// One counter serves all bombs, and Attach raises it before use, so numbers start at 1.
int& BombCounter() {
    static int counter = 0;
    return counter;
}

// Both ends are included: a draw of 32767 gives exactly 1.
float Fraction() {
    return static_cast<float>(Random15()) / 32767.0f;
}

VECTOR3 LocalPosition(const OBJECT& object) {
    return VECTOR3{object.localMatrix.m[3][0], object.localMatrix.m[3][1], object.localMatrix.m[3][2]};
}

void SetLocalPosition(OBJECT& object, const VECTOR3& position) {
    MATRIX4 local = object.localMatrix;
    local.m[3][0] = position.x;
    local.m[3][1] = position.y;
    local.m[3][2] = position.z;
    object.SetLocalMatrix(local);
}

// Takes back a hiding made with SetHiddenBy(true, nullptr), on the object and on everything below
// it.
void ShowSubtree(OBJECT& object) {
    object.SetHiddenBy(false, nullptr);
    for (OBJECT* child : object.children) ShowSubtree(*child);
}

// A controller-less copy of the object as a new root.
OBJECT* CopyWithoutControllers(const OBJECT& source) {
    // The copy brings the source's controllers along; they are taken off so that the piece
    // controller attached later works alone.
    OBJECT* copy = NewSceneObject(source);
    copy->DetachAllControllers();
    return copy;
}

// The mere presence of "Unmovable" is enough; its value is not read.
bool StaysInModel(const OBJECT& child) {
    return FindObjectParameter(child, "Unmovable") != nullptr || RenderObjectNameMatches(child, "AE*", true);
}

}  // namespace

DENS_BOMB_CONTROLLER::DENS_BOMB_CONTROLLER(const CORE::STRING& model, const VECTOR3& centre,
                                           const VECTOR3& speed, float strength, float gravity,
                                           float spreadValue, double wait)
    : modelFile(model),
      position(centre),
      velocity(speed),
      power(strength),
      gravityFactor(gravity),
      spread(spreadValue),
      endWait(wait) {}

void DENS_BOMB_CONTROLLER::Attach(OBJECT& owner) {
    bombId = ++BombCounter();
    livePieces = 0;
    startFrames = 2;
    // The count includes this controller, which is already in the owner's list when Attach runs,
    // so 1 means that no other bomb is there.
    int bombs = 0;
    for (OBJECT_CONTROLLER* controller : owner.controllers)
        if (CORE::MatchWildcard(kTypeName, controller->GetTypeName().c_str()))
            ++bombs;
    if (bombs != 1) {
        // Another bomb already works on this object.
        active = 0;
        for (auto* node = owner.controllers.First(); node; node = node->Next())
            if (node->value == this) {
                // active is already 0, so OnDetach sends no event for this bomb. The list being
                // walked has just changed, so the method must return at once.
                owner.controllers.Remove(node, owner);
                return;
            }
        return;
    }
    active = 1;
    massSums[0] = massSums[1] = massSums[2] = massSums[3] = 0;
    // If the owner is already hidden, no model is loaded and no piece is born; the bomb then just
    // lasts until endWait has passed.
    if (owner.hideSet.IsEmpty()) {
        owner.SetHiddenBy(true, nullptr);
        OBJECT* model = modelFile.IsEmpty() ? nullptr : TryLoadDataModel(modelFile);
        if (!model) {
            active = 0;  // no body: the bomb ends at its first step
            return;
        }
        MATRIX4 world;
        // The model becomes a root of the scene, so the owner's world matrix serves as its local
        // one.
        owner.GetWorldMatrix(world);
        model->SetLocalMatrix(world);
        SCENE::QueueAddCamDepended(model);
        WAIT_END_PARTICLES_CONTROLLER wait;
        // Lies endWait ahead of the present time, while a dying piece starts the same controller
        // with the present time.
        wait.startTime = g_EngineClock.time + endWait;
        model->controllers.AddAttached(wait, false, *model);
        // Must come before ThrowPieces, which hides the thrown children again; the other way round
        // they would be seen beside their copies.
        ShowSubtree(*model);
        SetParticleSystemsRunning(*model, 1, 1);
        ThrowPieces(*model);
    }
    startTime = g_EngineClock.time;
}

// Looks at the direct children only; whatever hangs below a thrown child goes with its copy.
// Children that are neither mesh nor dummy, such as particle systems, stay visible in the model.
void DENS_BOMB_CONTROLLER::ThrowPieces(OBJECT& model) {
    for (OBJECT* child : model.children) {
        const bool body = dynamic_cast<RMESH*>(child->robject) || dynamic_cast<RDUMMY*>(child->robject);
        if (!body || StaysInModel(*child)) {
            child->SetHiddenBy(false, nullptr);
            continue;
        }
        OBJECT* piece = CopyWithoutControllers(*child);
        MATRIX4 local;
        // The piece is a root without the model as its parent, so the model's matrix must be
        // multiplied into its own.
        MatrixMultiply(local, child->localMatrix, model.localMatrix);
        piece->SetLocalMatrix(local);
        // The matrix has to be set by now, because the piece's Attach works out its throw from its
        // position.
        piece->controllers.AddAttached(
            PIECE_CONTROLLER(bombId, position, velocity, power, gravityFactor, spread), false, *piece);
        SCENE::QueueAddCamDepended(piece);
        child->SetHiddenBy(true, nullptr);
    }
}

int DENS_BOMB_CONTROLLER::Process(OBJECT&) {
    if (!active)
        return 0;
    // The first two steps always go on, whatever the count and the wait. With endWait 0 and no
    // pieces, the third step is the first that can end the bomb.
    if (startFrames > 0) {
        --startFrames;
        return 1;
    }
    if (livePieces == 0 && g_EngineClock.time - startTime > endWait)
        return 0;
    return 1;
}

void DENS_BOMB_CONTROLLER::OnDetach(OBJECT&) {
    // A bomb that was refused or found no model has no pieces to tell.
    if (!active)
        return;
    DENS_BOMB_CONTROLLER_MUSTDIE_EVENT event{bombId};
    subscriber2<DENS_BOMB_CONTROLLER_MUSTDIE_EVENT>::Send(event);
}

void DENS_BOMB_CONTROLLER::OnEvent(DENS_BOMB_CONTROLLER_BORN_DIED_EVENT* event) {
    if (event->bombId == bombId)
        livePieces += event->born ? 1 : -1;
}

// Sums mass times position in the first three fields and mass in the fourth, over all reports
// since Attach; the quotient is the weighted mean. Masses 10 at x = 0 and 30 at x = 4 give 120 /
// 40 = 3.
void DENS_BOMB_CONTROLLER::OnEvent(DENS_BOMB_CONTROLLER_ACCUMPOS_EVENT* event) {
    if (event->bombId != bombId)
        return;
    massSums[0] += event->mass * event->position.x;
    massSums[1] += event->mass * event->position.y;
    massSums[2] += event->mass * event->position.z;
    massSums[3] += event->mass;
}

using PIECE = DENS_BOMB_CONTROLLER::PIECE_CONTROLLER;

PIECE::PIECE_CONTROLLER(int bomb, const VECTOR3& bombCentre, const VECTOR3& bombVelocity, float strength,
                        float gravity, float spreadValue)
    : bombId(bomb), centre(bombCentre), baseVelocity(bombVelocity), power(strength) {
    // A negative argument keeps the member's default. Zero is a real value: gravity 0 lets the
    // piece fly straight on.
    if (!(gravity < 0))
        gravityFactor = gravity;
    if (!(spreadValue < 0))
        spread = spreadValue;
    // Centres the random factor on 1: spread 0.4 gives a base of 0.8, and adding 0.4 * Fraction()
    // in Attach gives 0.8 to 1.2.
    spreadBase[0] = spreadBase[1] = spreadBase[2] = 1.0f - spread * 0.5f;
    attachTime = lastTime = g_EngineClock.time;
}

void PIECE::Attach(OBJECT& piece) {
    // Sent here and not in the constructor, because the controller handed to AddAttached is a
    // temporary, which must not be counted.
    DENS_BOMB_CONTROLLER_BORN_DIED_EVENT born{bombId, 1};
    subscriber2<DENS_BOMB_CONTROLLER_BORN_DIED_EVENT>::Send(born);
    const CORE::STRING* explodable = FindObjectParameter(piece, "Explodable");
    ShowSubtree(piece);
    SetParticleSystemsRunning(piece, 1, 1);
    // The parameter's value is a name pattern. Matching children stay hidden inside the piece
    // until Burst releases them, and a pattern without a match is a fatal error.
    if (explodable && !explodable->IsEmpty()) {
        for (OBJECT* child : piece.children)
            if (RenderObjectNameMatches(*child, explodable->c_str(), true)) {
                child->SetHiddenBy(true, nullptr);
                ownNames.Add(child->robject->name);
            }
        if (ownNames.IsEmpty())
            CORE::FatalError("%s: no objects found", explodable->c_str());
    }

    const VECTOR3 here = LocalPosition(piece);
    // Points from the piece to the centre, so the factor -2 below throws the piece away from it.
    const VECTOR3 d{centre.x - here.x, centre.y - here.y, centre.z - here.z};
    float q = d.VectorLengthSquared();
    // A piece at the centre would divide by zero below.
    if (q < 0.00001f)
        q = 0.001f;
    const float massBase = ObjectParameterNumber(piece, "Mass", 50.0f);
    const float massVariation = ObjectParameterNumber(piece, "VarMass", 50.0f);
    // VarMass is a percentage: with both defaults at 50, a draw of 0.5 gives 50 * 1.25 = 62.5.
    mass = massBase * (1.0f + RandomSigned() * massVariation * 0.01f);
    // Dividing by the distance cancels the length of d, so speed depends on power and mass alone.
    // With d = (-3, 0, 0), power 100 and mass 50, scale is 0.667 and the x speed 4, which is 2 *
    // 100 / 50.
    const float scale = power / (std::sqrt(q) * mass);
    float v[3] = {-2.0f * d.x * scale, -2.0f * d.y * scale, -2.0f * (d.z + 0.5f * Fraction()) * scale};
    for (float& component : v) component *= spreadBase[0] + spread * Fraction();
    pieceVelocity = VECTOR3{v[0] + baseVelocity.x, v[1] + baseVelocity.y, v[2] + baseVelocity.z};

    const float rSpeed = ObjectParameterNumber(piece, "RSpeed", 90.0f);
    const float rVariation = ObjectParameterNumber(piece, "VarRSpeed", 50.0f);
    spinSpeed = rSpeed * kPi / 180.0f * (1.0f + RandomSigned() * rVariation * 0.01f);
    const float u1 = RandomSigned();
    const float u2 = RandomSigned();
    const float u3 = RandomSigned();
    const float turn = 2.0f * kPi * spinSpeed;
    angularVelocity = VECTOR3{turn * u3, turn * u2, turn * u1};
    bounce = ObjectParameterNumber(piece, "Bounce", 30.0f) * 0.01f;
    // Set again so that the first step is measured from the attaching, not from the construction.
    lastTime = g_EngineClock.time;
}

int PIECE::Process(OBJECT& piece) {
    // A piece told to die while in the air flies on until it has landed.
    if (mustDie && landed)
        return 0;
    const double now = g_EngineClock.time;
    const double dt = now - lastTime;
    lastTime = now;
    // restTime is counted from the construction, not from the landing, so a piece that lands late
    // may end at once. Move can also set ending.
    bool ending = landed && now - attachTime > restTime;
    Move(piece, dt, ending);
    if (ending && !ownNames.IsEmpty())
        Burst(piece);
    // Stops the particles once the piece is slow. Nothing here starts them again if it later
    // speeds up in a fall.
    if (std::sqrt(pieceVelocity.VectorLengthSquared()) <= 5.0f)
        SetParticleSystemsRunning(piece, 0, 0);
    DENS_BOMB_CONTROLLER_ACCUMPOS_EVENT accumulate{bombId, mass, LocalPosition(piece)};
    subscriber2<DENS_BOMB_CONTROLLER_ACCUMPOS_EVENT>::Send(accumulate);
    return ending ? 0 : 1;
}

void PIECE::Move(OBJECT& piece, double dt, bool& ending) {
    const float step = static_cast<float>(dt);
    // Speed changes before the position, so the step already uses the new speed: from rest, 0.1
    // seconds at factor 1 give -0.981 and a drop of 0.0981.
    pieceVelocity.z -= step * gravityFactor * 9.81f;
    const VECTOR3 from = LocalPosition(piece);
    VECTOR3 to{from.x + step * pieceVelocity.x, from.y + step * pieceVelocity.y,
               from.z + step * pieceVelocity.z};
    if (WORLD::GetCurrent()) {
        WORLD_OBJECT_HIT hit;
        VECTOR3 point, normal;
        int surface = 0;
        bool met = false;
        // Objects are tried first, without the piece itself; the other test runs only if no object
        // was met.
        if (WORLD::CurrentIntersectObjects(from, to, hit, &piece, 7, 0.00001f)) {
            point = hit.point;
            normal = hit.normal;
            met = true;
        } else {
            met = WORLD::CurrentIntersectSegment(from, to, point, normal, surface);
        }
        if (met) {
            landed = 1;
            angularVelocity.VectorScale(0.5f);
            // Mirrors the speed at the surface and scales it by bounce. Falling at (0, 0, -10) on
            // the normal (0, 0, 1) with bounce 0.3 gives along = -20 and a new z of 0.3 * (-10 +
            // 20) = 3.
            const float along = 2.0f * VectorDot(pieceVelocity, normal);
            pieceVelocity = VECTOR3{bounce * (pieceVelocity.x - along * normal.x),
                                    bounce * (pieceVelocity.y - along * normal.y),
                                    bounce * (pieceVelocity.z - along * normal.z)};
            // The rest of the step is dropped; the piece continues from the hit point next time.
            to = point;
            if (!ownNames.IsEmpty())
                ending = true;
        }
        const float ground = WORLD::CurrentGroundHeight(to);
        // A piece sunk deeper than 0.1 is lifted to the ground and counts as landed, but keeps its
        // speed and is not turned in this step.
        if (ground - to.z > 0.1f) {
            to.z = ground;
            landed = 1;
        } else {
            Turn(piece, step);
        }
    } else {
        Turn(piece, step);
    }
    // Comes last because it takes the matrix that Turn has just written and replaces only the
    // position in it.
    SetLocalPosition(piece, to);
}

// Multiplying from the front turns the piece about its own origin and axes, in the order X, Y, Z,
// and leaves its position alone.
void PIECE::Turn(OBJECT& piece, float dt) {
    MATRIX4 local = piece.localMatrix;
    MATRIX4 rotation;
    rotation.SetRotationX(angularVelocity.x * dt);
    MatrixPreMultiplyBy(local, rotation);
    rotation.SetRotationY(angularVelocity.y * dt);
    MatrixPreMultiplyBy(local, rotation);
    rotation.SetRotationZ(angularVelocity.z * dt);
    MatrixPreMultiplyBy(local, rotation);
    piece.SetLocalMatrix(local);
}

void PIECE::Burst(OBJECT& piece) {
    const VECTOR3 here = LocalPosition(piece);
    for (OBJECT* child : piece.children) {
        if (!child->robject)
            continue;
        bool own = false;
        for (const CORE::STRING& name : ownNames) own = own || child->robject->name == name;
        if (!own)
            continue;
        // The child was hidden in Attach; its copy is shown again by ShowSubtree when the copy's
        // own controller is attached.
        OBJECT* burst = CopyWithoutControllers(*child);
        MATRIX4 local = MATRIX4::Identity;
        burst->SetLocalMatrix(local);
        burst->SetDirectionUp(VECTOR3{0, 0, 1}, VECTOR3{0, -1, 0});
        SetLocalPosition(*burst, here);
        // Start and centre are the same point here, so the throw adds nothing in x and y and the
        // copy goes on with the speed left after the bounce. Its birth is reported before this
        // piece's death, so the bomb's count does not touch zero in between.
        burst->controllers.AddAttached(
            PIECE_CONTROLLER(bombId, here, pieceVelocity, bounce * power, gravityFactor, spread), false,
            *burst);
        SCENE::QueueAddCamDepended(burst);
    }
}

void PIECE::OnDetach(OBJECT& piece) {
    DENS_BOMB_CONTROLLER_BORN_DIED_EVENT died{bombId, 0};
    subscriber2<DENS_BOMB_CONTROLLER_BORN_DIED_EVENT>::Send(died);
    SetParticleSystemsRunning(piece, 0, 0);
    // The object itself stays in the scene so that its last particles can fade; the controller
    // added below then waits for them.
    HideAllButParticles(piece);
    WAIT_END_PARTICLES_CONTROLLER wait;
    wait.startTime = g_EngineClock.time;
    piece.controllers.AddAttached(wait, false, piece);
}

void PIECE::HideAllButParticles(OBJECT& object) {
    // The mark goes on the render object and not on the OBJECT, and particle systems are passed
    // over at each level.
    if (object.robject && !dynamic_cast<RPARTICLE_SYSTEM*>(object.robject))
        object.robject->SetHiddenBy(true, nullptr);
    for (OBJECT* child : object.children) HideAllButParticles(*child);
}

void PIECE::OnEvent(DENS_BOMB_CONTROLLER_MUSTDIE_EVENT* event) {
    // Only sets the flag; Process acts on it once the piece has landed.
    if (event->bombId == bombId)
        mustDie = 1;
}

namespace REGISTRY {

// "C_DENS_BOMB": the stream is not read; a bomb without a model.
class DENS_BOMB_CONTROLLER_FACTORY : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return DENS_BOMB_CONTROLLER::kTypeName; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>&) override {
        // With an empty model name, a bomb on a visible owner hides it, becomes inactive in Attach
        // and ends at its first step.
        return new DENS_BOMB_CONTROLLER(CORE::STRING(), VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, 0.0f);
    }
};

}  // namespace REGISTRY

namespace {
// Three types get a registrator, but only the bomb gets a factory here.
WAKEUP<DENS_BOMB_CONTROLLER::TYPE_REGISTRATOR, 0> densBombType;
WAKEUP<PIECE::TYPE_REGISTRATOR, 0> densBombPieceType;
WAKEUP<SUICIDE_CONTROLLER::TYPE_REGISTRATOR, 0> suicideType;
WAKEUP<REGISTRY::DENS_BOMB_CONTROLLER_FACTORY, 0> densBombFactory;
}  // namespace
