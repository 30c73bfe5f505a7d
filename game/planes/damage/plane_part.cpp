// The broken-off parts: their motion, settling and end, and the program's
// list of them.

#include "planes/damage/plane_part.h"

#include <algorithm>
#include <cmath>

#include "core/maths/matrix.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "scene/objects/scene_object.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"

namespace PLANES {

namespace {

// Moves the pieces broken off a plane by one fixed time step per call and keeps the lists they are
// in. A piece registers itself on construction, in the stepped list or, while collecting is on, in
// the set that EndCollectingParts hands out. StepPlaneParts runs the stepped list: a piece flies,
// tips over on the ground and then lies settled until its end time; a hard impact skips the
// tipping. A false from Step ends the piece, which deletes itself and its scene object. Velocity
// and spin are held per step, not per second.
constexpr float kStep = 0.02f;
// Gravity takes the step squared because velocity is a distance per step: 9.81 * 0.02 * 0.02 =
// 0.003924 comes off velocity_.z in each step.
constexpr float kGravityPerStep = 9.81f * kStep * kStep;
// Per step as well: 1.5 in 0.02 s is 75 per second.
constexpr float kHardImpact = 1.5f;
// Its address is the key under which SwitchOff hides an object; the value plays no part.
const char kSwitchOffKey = 0;

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
VECTOR3 Scale(const VECTOR3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const VECTOR3& v) {
    return std::sqrt(Dot(v, v));
}
// Vectors shorter than 0.00001 stay as they are.
VECTOR3 Normalised(const VECTOR3& v) {
    const float l = Length(v);
    return l < 0.00001f ? v : Scale(v, 1.0f / l);
}
// Zero counts as positive, so an axis at right angles to the ground normal still gets a direction
// to tip in.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}
// The steps compare this with 5: a piece whose position comes that close to the world's origin is
// ended.
float Manhattan(const VECTOR3& p) {
    return std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z);
}
// Rows 0 to 2 hold the local axes, their length being the object's scale, and row 3 the position.
VECTOR3 Row(const MATRIX4& m, int r) {
    return {m.m[r][0], m.m[r][1], m.m[r][2]};
}
void SetRow(MATRIX4& m, int r, const VECTOR3& v) {
    m.m[r][0] = v.x, m.m[r][1] = v.y, m.m[r][2] = v.z;
}
// Returns the index, not the height, so that StepTipping can follow the same corner through a
// turn. On a tie the first corner wins.
int LowestCorner(const VECTOR3 corners[8]) {
    int k = 0;
    for (int i = 1; i < 8; ++i)
        if (corners[i].z < corners[k].z)
            k = i;
    return k;
}
bool IsWater(int surface) {
    return surface == 1 || surface == 6;
}

// Register puts a part into one of the two vectors, never both: collection while collecting is
// set, otherwise parts.
struct PART_LISTS {
    std::vector<PLN_PART*> parts;
    std::vector<PLN_PART*> collection;
    bool collecting = false;
    PLANE_PART_COUNTS counts;
};
PART_LISTS& Lists() {
    static PART_LISTS lists;
    return lists;
}

void StartWaterEffect(const VECTOR3& centre) {
    OXLIN_INTERFACE::StartEffectWithParameter(centre, 8, PLN_PART::kWaterEffect);
}

}  // namespace

// Velocity, spin, drag and tumble come in per second and are scaled to one step here; a drag of
// 0.5 gives a damping of 0.99. The answer of ReadBounds can be ignored, since an object without
// bounds gets radius 0 and the first Step ends it.
PLN_PART::PLN_PART(OBJECT* object, const VECTOR3& velocity, const VECTOR3& spin, float groundHeight,
                   float drag, float tumble)
    : object_(object),
      damping_(1.0f - drag * kStep),
      tumble_(tumble * kStep),
      groundHeight_(groundHeight),
      spin_(Scale(spin, kStep)),
      velocity_(Scale(velocity, kStep)) {
    if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
        world->AddCamDependedObject(object_);
    ReadBounds();
    Register();
}

// Lays a piece straight on the ground: with both flags set it neither flies nor tips. Where it
// cannot lie, over water or without bounds, it is hidden but still registered.
PLN_PART::PLN_PART(OBJECT* object, float groundHeight) : object_(object), groundHeight_(groundHeight) {
    onGround_ = settled_ = 1;
    if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
        world->AddCamDependedObject(object_);
    PLANE_WORLD& planeWorld = PlaneWorld();
    VECTOR3 corners[8];
    VECTOR3 centre{};
    float radius = 0.0f;
    if (!ReadBounds()) {
        SwitchOff();
    } else {
        MATRIX4 local = object_->localMatrix;
        object_->UpdateBounds(corners, radius, centre);
        local.m[3][2] += groundHeight - centre.z + std::min(halfSize_, 0.25f);
        object_->SetLocalMatrix(local);
        object_->UpdateBounds(corners, radius, centre);
        if (IsWater(planeWorld.SurfaceType(centre.x, centre.y))) {
            StartWaterEffect(centre);
            ++Lists().counts.inWater;
            SwitchOff();
        } else if (object_->UpdateBounds(corners, radius, centre) == 0) {
            SwitchOff();
        } else {
            groundHeight_ = planeWorld.GroundHeightAndNormal(centre.x, centre.y, groundNormal_);
            local = object_->localMatrix;
            // Sinks the lowest corner into the ground by 0.6 of the half size: at a half size of
            // 0.5 it ends 0.3 below the surface.
            local.m[3][2] += groundHeight_ - corners[LowestCorner(corners)].z - 0.6f * halfSize_;
            object_->SetLocalMatrix(local);
        }
    }
    endTime_ = planeWorld.GameTime() + kLifeAfterSettling;
    Register();
}

// The part owns its scene object and deletes it through the world when there is one, since the
// constructors entered it there. A part owned by a wreck is not in the stepped list and has
// nothing to remove.
PLN_PART::~PLN_PART() {
    if (ownedByWreck_ == 0) {
        PART_LISTS& lists = Lists();
        lists.parts.erase(std::remove(lists.parts.begin(), lists.parts.end(), this), lists.parts.end());
    }
    if (object_ == nullptr)
        return;
    if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
        world->DeleteCamDependedObject(object_, true);
    else
        delete object_;
}

// The part is gone after this call, so the caller must not touch it again.
void PLN_PART::OnStepEnded() {
    ++Lists().counts.ended;
    delete this;
}

// The extents and half size from the bounding box; false (small defaults)
// when the object has no bounds.
bool PLN_PART::ReadBounds() {
    VECTOR3 corners[8];
    VECTOR3 centre{};
    float radius = 0.0f;
    if (object_ == nullptr || object_->UpdateBounds(corners, radius, centre) == 0) {
        // The zero radius is what ends such a piece, as Step refuses a radius under 0.1.
        radius_ = halfSize_ = 0.0f;
        extentY_ = extentX_ = extentZ_ = 0.1f;
        return false;
    }
    radius_ = radius;
    // Corners 1, 4 and 2 are the neighbours of corner 0 along the local y, x and z axes.
    // StepTipping relies on this match when it turns the thinnest side towards the ground normal.
    extentY_ = Length(Sub(corners[1], corners[0]));
    extentX_ = Length(Sub(corners[4], corners[0]));
    extentZ_ = Length(Sub(corners[2], corners[0]));
    halfSize_ = std::max(radius * 0.5f, 0.05f);
    return true;
}

void PLN_PART::SwitchOff() {
    if (object_ != nullptr)
        object_->SetHiddenBy(true, &kSwitchOffKey);
}

void PLN_PART::Register() {
    PART_LISTS& lists = Lists();
    // Counts collected parts too, although StepPlaneParts does not move them.
    ++lists.counts.made;
    if (lists.collecting) {
        lists.collection.push_back(this);
        ownedByWreck_ = 1;
        return;
    }
    lists.parts.push_back(this);
}

// True keeps the piece, false ends it. The step count goes on after settling, so it bounds the
// whole life of a piece, including one that never comes to rest.
bool PLN_PART::Step() {
    if (object_ == nullptr || !object_->hideSet.IsEmpty())
        return false;
    if (radius_ > 30.0f || radius_ < 0.1f)
        return false;
    if (++steps_ > kMaxSteps)
        return false;
    VECTOR3 p = Row(object_->localMatrix, 3);
    if (Manhattan(p) < 5.0f)
        return false;
    // The sign of the difference decides: with an end time of 1000, a clock of 990 gives -10 and
    // the piece stays, while 1000 gives 0 and ends it. This stays right when a 32-bit clock wraps,
    // where a direct comparison would not.
    if (settled_ != 0)
        return static_cast<std::int32_t>(PlaneWorld().GameTime() - endTime_) < 0;
    if (onGround_ == 0)
        return StepInAir(p);
    return StepTipping();
}

// Rotations about the local axes (row vectors): Rx x Ry x Rz x the old matrix.
void PLN_PART::Rotate(const VECTOR3& angles) {
    MATRIX4 rx, ry, rz, r, local = object_->localMatrix;
    rx.SetRotationX(angles.x);
    ry.SetRotationY(angles.y);
    rz.SetRotationZ(angles.z);
    // The new rotation stands to the left of the old matrix, which turns the piece about its own
    // axes. The old position is copied back so that it turns in place.
    MatrixMultiply(r, rx, ry);
    MatrixMultiplyBy(r, rz);
    MATRIX4 out;
    MatrixMultiply(out, r, local);
    out.m[3][0] = local.m[3][0], out.m[3][1] = local.m[3][1], out.m[3][2] = local.m[3][2];
    object_->SetLocalMatrix(out);
}

bool PLN_PART::StepInAir(VECTOR3& p) {
    spin_ = Scale(spin_, damping_);
    velocity_ = Scale(velocity_, damping_);
    // Damping comes before gravity, so the fall levels off at 0.003924 / (1 - damping_): with 0.99
    // that is about 0.39 per step, or 19.6 per second.
    velocity_.z -= kGravityPerStep;
    if (tumble_ != 0.0f) {
        // The gain in spin grows with speed: at a speed of 1 per step and a tumble_ of 0.02, t is
        // 0.0002, added once along row 2 and twice along row 1.
        const float t = Length(velocity_) * tumble_ * 0.01f;
        const MATRIX4& m = object_->localMatrix;
        spin_ = Add(spin_, Add(Scale(Row(m, 1), 2.0f * t), Scale(Row(m, 2), t)));
    }
    p = Add(p, velocity_);
    Rotate(spin_);
    // Read again after Rotate, which has replaced the matrix but kept the old position; the new
    // one goes in here.
    MATRIX4 local = object_->localMatrix;
    SetRow(local, 3, p);
    object_->SetLocalMatrix(local);
    if (Manhattan(p) < 5.0f)
        return false;
    // More than 50 above the known ground height the surface queries are skipped.
    if (p.z > groundHeight_ + 50.0f)
        return true;
    PLANE_WORLD& world = PlaneWorld();
    // A normal whose components add up to less than 0.1 counts as not yet read. Once read, height
    // and normal are kept, even as the piece flies on.
    if (groundNormal_.x + groundNormal_.y + groundNormal_.z < 0.1f)
        groundHeight_ = world.GroundHeightAndNormal(p.x, p.y, groundNormal_);
    VECTOR3 centre{};
    float radius = 0.0f;
    if (object_->GetWorldBoundingSphere(centre, radius) == 0)
        return false;
    if (centre.z > halfSize_ + groundHeight_)
        return true;
    if (IsWater(world.SurfaceType(centre.x, centre.y))) {
        StartWaterEffect(centre);
        ++Lists().counts.inWater;
        return false;
    }
    onGround_ = 1;
    // A fast piece settles where it struck, lowered until its bounding centre is level with the
    // ground. A slower one stays unsettled and goes to StepTipping from the next step on.
    if (Length(velocity_) > kHardImpact) {
        settled_ = 1;
        ++Lists().counts.settled;
        endTime_ = world.GameTime() + kLifeAfterSettling;
        if (centre.z > groundHeight_) {
            local = object_->localMatrix;
            local.m[3][2] -= centre.z - groundHeight_;
            object_->SetLocalMatrix(local);
        }
    }
    return Manhattan(Row(object_->localMatrix, 3)) >= 5.0f;
}

// On the ground: the piece tips onto its flattest face, pivoting about its
// lowest corner, and settles once it lies flat on the ground.
bool PLN_PART::StepTipping() {
    const VECTOR3& n = groundNormal_;
    MATRIX4 local = object_->localMatrix;
    VECTOR3 r0 = Row(local, 0), r1 = Row(local, 1), r2 = Row(local, 2);
    // The length of row 1 stands for the scale of all three axes. It is divided out so that the
    // dot products below are cosines, and multiplied back in when the matrix is rebuilt.
    const float s = Length(r1);
    if (s == 0.0f)
        return false;
    r0 = Scale(r0, 1.0f / s), r1 = Scale(r1, 1.0f / s), r2 = Scale(r2, 1.0f / s);
    const float d0 = Dot(r0, n), d1 = Dot(r1, n), d2 = Dot(r2, n);
    enum { kNone, kA, kB, kC } face = kNone;
    // A side is chosen when it is clearly the thinnest, under 0.9 of both others. Extents of y
    // 0.8, x 1 and z 1 pick kA; with y at 0.95 no side qualifies and the lean decides below.
    for (const float k : {0.65f, 0.9f}) {
        if (face != kNone)
            break;
        if (extentY_ < k * extentZ_ && extentY_ < k * extentX_)
            face = kA;
        else if (extentZ_ < k * extentY_ && extentZ_ < k * extentX_)
            face = kB;
        else if (extentX_ < k * extentY_ && extentX_ < k * extentZ_)
            face = kC;
    }
    // A blocky piece falls onto the side it already leans to, the axis closest to the normal. An
    // exact tie leaves kNone, and then the piece is not turned, only moved up or down.
    if (face == kNone) {
        const float a0 = std::fabs(d0), a1 = std::fabs(d1), a2 = std::fabs(d2);
        if (a1 > a2 && a1 > a0)
            face = kA;
        else if (a2 > a1 && a2 > a0)
            face = kB;
        else if (a0 > a1 && a0 > a2)
            face = kC;
    }
    VECTOR3 corners[8];
    VECTOR3 centre{};
    float radius = 0.0f;
    if (object_->UpdateBounds(corners, radius, centre) == 0)
        return false;
    radius_ = radius;
    if (radius_ > 30.0f || radius_ < 0.1f)
        return false;
    const int k = LowestCorner(corners);
    // Kept from before the turn, together with the index k, so that the same corner can be put
    // back afterwards.
    const VECTOR3 pivot = corners[k];
    bool flat = true;
    switch (face) {
        case kA:
            flat = std::fabs(d1) > 0.99f && std::fabs(r0.z) < 0.02f && std::fabs(r2.z) < 0.02f;
            if (!flat) {
                // Each step blends 4% of the normal into the axis, or of its opposite if the axis
                // points away, so the piece never turns over the long way. The z part of r0
                // shrinks alongside, and r2 is rebuilt as a cross product to keep the axes at
                // right angles.
                r1 = Normalised(Add(Scale(r1, 0.96f), Scale(n, Sign(d1) * 0.04f)));
                r0.z *= 0.96f;
                r0 = Normalised(r0);
                VECTOR3 c = Cross(r0, r1);
                c.z *= 0.96f;
                r2 = Normalised(c);
            }
            break;
        case kB:
            flat = std::fabs(d2) > 0.99f && std::fabs(r1.z) < 0.02f && std::fabs(r0.z) < 0.02f;
            if (!flat) {
                r2 = Normalised(Add(Scale(r2, 0.96f), Scale(n, Sign(d2) * 0.04f)));
                r0.z *= 0.96f;
                r0 = Normalised(r0);
                r1 = Normalised(Cross(r2, r0));
            }
            break;
        case kC:
            flat = std::fabs(d0) > 0.99f && std::fabs(r1.z) < 0.02f && std::fabs(r2.z) < 0.02f;
            if (!flat) {
                // Towards the normal by the sign of x's own lean, so that
                // the piece tips the way it leans and comes to rest.
                r0 = Normalised(Add(Scale(r0, 0.96f), Scale(n, Sign(d0) * 0.04f)));
                r1.z *= 0.96f;
                r1 = Normalised(r1);
                VECTOR3 c = Cross(r0, r1);
                c.z *= 0.96f;
                r2 = Normalised(c);
                // Damping the z part of r2 has spoilt its right angle to r1, so r1 is derived anew
                // from r2 and r0.
                r1 = Normalised(Cross(r2, r0));
            }
            break;
        case kNone:
            break;
    }
    float lowest = pivot.z;
    if (!flat) {
        BuildMatrixFromDirectionUp(local, r2, r1);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) local.m[r][c] *= s;
        object_->SetLocalMatrix(local);
        if (object_->UpdateBounds(corners, radius, centre) == 0)
            return false;
        local = object_->localMatrix;
        // The turn has moved corner k; shifting the piece by the difference puts it back on the
        // pivot, so it tips over that corner instead of sliding.
        SetRow(local, 3, Add(Row(local, 3), Sub(pivot, corners[k])));
        object_->SetLocalMatrix(local);
        if (object_->UpdateBounds(corners, radius, centre) == 0)
            return false;
        // Another corner may be the lowest after the turn, so the height is taken again.
        lowest = corners[LowestCorner(corners)].z;
    }
    // Positive when the lowest corner is below the ground. A gap is closed by half, at most 0.04
    // per step: 0.06 above moves down 0.03, 0.2 above moves down 0.04. A depth of up to 0.04 is
    // left alone.
    const float dz = groundHeight_ - lowest;
    local = object_->localMatrix;
    if (dz < 0.0f)
        local.m[3][2] -= std::min(-dz / 2.0f, 0.04f);
    else if (dz > 0.04f)
        local.m[3][2] += std::min(dz / 2.0f, 0.04f);
    object_->SetLocalMatrix(local);
    if (Manhattan(Row(local, 3)) < 5.0f)
        return false;
    // Uses the depth from before this step's shift. A piece that is flat but still above the
    // ground goes on sinking and does not settle yet.
    if (flat && dz >= 0.0f && dz <= 0.1f) {
        settled_ = 1;
        ++Lists().counts.settled;
        endTime_ = PlaneWorld().GameTime() + kLifeAfterSettling;
    }
    return true;
}

const std::vector<PLN_PART*>& PlaneParts() {
    return Lists().parts;
}

int StepPlaneParts() {
    // Steps over a copy, because an ended part removes itself from the list while the loop runs.
    const std::vector<PLN_PART*> parts = Lists().parts;
    int ended = 0;
    for (PLN_PART* part : parts) {
        if (part->Step())
            continue;
        part->OnStepEnded();
        ++ended;
    }
    return ended;
}

void DeleteAllPlaneParts() {
    // A copy for the same reason, as the destructor edits the list. Parts handed to a wreck are
    // not in it and stay, and counts.ended is not raised.
    const std::vector<PLN_PART*> parts = Lists().parts;
    for (PLN_PART* part : parts) delete part;
}

// Parts made from here on go to the collection until EndCollectingParts. It is not emptied here,
// so parts of an earlier, unfinished collection would come out with the new ones.
void BeginCollectingParts() {
    Lists().collecting = true;
}

// The swap leaves the collection empty for the next round. The parts returned are no longer
// reachable through these lists, so the receiver has to step and delete them.
std::vector<PLN_PART*> EndCollectingParts() {
    PART_LISTS& lists = Lists();
    lists.collecting = false;
    std::vector<PLN_PART*> out;
    out.swap(lists.collection);
    return out;
}

const PLANE_PART_COUNTS& PlanePartCounts() {
    return Lists().counts;
}

}  // namespace PLANES
