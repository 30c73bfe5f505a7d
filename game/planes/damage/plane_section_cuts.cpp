// What a section breaking off leaves to the plane model's draw controller.
// The break-up cuts the model's meshes at the break and flings the cut-off
// geometry as one piece; it cannot see hidden nodes (the propeller view not
// shown, stations switched off, the muzzle fire waiting for its gun), which
// would stay whole where the section was and show again later. So the ids
// whose nodes lie on the lost side go from the model, a lost gear leg goes
// with its parts, the aerial to the tail goes with any tail surface, the
// bomb bay keeps its doors as they are once the tail is gone, and the
// channels of the parts that went are forgotten.

#include "planes/drawing/plane_draw_controller.h"
#include "scene/objects/scene_object.h"

namespace PLANES {
namespace {

constexpr std::uint32_t kLegLost[PLANE_DRAW_STATE::kLegs] = {0x20000000u, 0x40000000u, 0x80000000u};
constexpr int kAerial = 6;

// The ids found by place: the racks' stations, every engine's propeller,
// disc and exhaust, and the centre engine's.
constexpr int kLeftWingStations[] = {170, 175, 180, 181, 182, 183, 184, 185, 210, 211,
                                     212, 213, 214, 215, 216, 217, 218, 219, 280, 281};
constexpr int kRightWingStations[] = {172, 176, 190, 191, 192, 193, 194, 195, 220, 221,
                                      222, 223, 224, 225, 226, 227, 228, 229, 282, 283};
constexpr int kFuselageStations[] = {171, 177, 200, 201, 202, 203, 204, 205, 230,
                                     231, 232, 233, 234, 235, 236, 237, 238, 239};
constexpr int kEngineParts[] = {10, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 23};
constexpr int kCentreEngineParts[] = {10, 15, 20};

template <std::size_t N>
constexpr int Count(const int (&)[N]) {
    return static_cast<int>(N);
}

// The node's origin in the model's space.
VECTOR3 ModelPoint(const OBJECT& node, const OBJECT* model) {
    MATRIX4 m = node.localMatrix;
    for (const OBJECT* p = node.parent; p != nullptr && p != model; p = p->parent)
        MatrixMultiplyBy(m, p->localMatrix);
    return VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
}

bool Beyond(const VECTOR3& at, int axis, int side, float p) {
    const float v = axis == 0 ? at.x : at.y;
    return side < 0 ? v < p : v > p;
}

}  // namespace

bool PLANE_DRAW_CNTRL::ReadState(PLANE_DRAW_STATE& s) const {
    if (model_ == nullptr || source_ == nullptr)
        return false;
    source_->ReadDrawState(s);
    return true;
}

void PLANE_DRAW_CNTRL::RemoveBeyond(const int* ids, int count, int axis, int side, float p) {
    for (int i = 0; i < count; ++i) {
        const NODES& nodes = Nodes(ids[i]);
        if (!nodes.IsEmpty() && Beyond(ModelPoint(*nodes[0], model_), axis, side, p))
            RemoveNodes(ids[i], 1);
    }
}

void PLANE_DRAW_CNTRL::DropFireBeyond(int axis, int side, float p) {
    const auto drop = [&](NODES& fire) {
        NODES kept;
        for (OBJECT* model : fire) {
            if (Beyond(ModelPoint(*model, model_), axis, side, p) && model->parent != nullptr)
                model->parent->RemoveChild(model);
            else
                kept.Add(model);
        }
        fire = kept;
    };
    for (int k = 0; k < fireEntries_; ++k) drop(gunFire_[k]);
    for (int t = 0; t < turretCount_; ++t) drop(turrets_[t].fire);
}

// The leg's parts go (the gear channel first takes a lowered leg's), its
// doors, wheel and up parts are no longer driven.
void PLANE_DRAW_CNTRL::LoseGearLeg(int leg, const PLANE_DRAW_STATE& s) {
    if ((s.stateFlags & kLegLost[leg]) == 0)
        return;
    AnimateGear(s);
    const int base = 100 + 10 * leg, up = 290 + 2 * leg;
    RemoveNodes(base + 6, 1);
    RemoveNodes(base, 5);
    RemoveNodes(base + 7, 1);
    ForgetNodes(base + 5, 1);
    ForgetNodes(base + 8, 2);
    ForgetNodes(up, 2);
}

void PLANE_DRAW_CNTRL::CutWing(int side, float p, bool quiet) {
    PLANE_DRAW_STATE s;
    if (!ReadState(s))
        return;
    const bool left = side < 0;
    UpdateRackStores(left ? 0 : 2, s);
    if (!quiet) {
        if (left)
            RemoveBeyond(kLeftWingStations, Count(kLeftWingStations), 0, side, p);
        else
            RemoveBeyond(kRightWingStations, Count(kRightWingStations), 0, side, p);
    }
    RemoveBeyond(kEngineParts, Count(kEngineParts), 0, side, p);
    ForgetNodes(left ? 240 : 260, 20);  // throttle levers
    LoseGearLeg(left ? 0 : 1, s);
    DropFireBeyond(0, side, p);
    ForgetNodes(left ? 58 : 59, 1);  // slat
    ForgetNodes(left ? 25 : 27, 2);  // dive brake
}

void PLANE_DRAW_CNTRL::CutLeftWing(float p, bool quiet) {
    CutWing(-1, p, quiet);
}

void PLANE_DRAW_CNTRL::CutRightWing(float p, bool quiet) {
    CutWing(+1, p, quiet);
}

// Any tail surface takes the aerial that runs to it.
void PLANE_DRAW_CNTRL::CutLeftElevator(bool quiet) {
    if (!quiet)
        RemoveNodes(kAerial, 2);
}

void PLANE_DRAW_CNTRL::CutRightElevator(bool quiet) {
    CutLeftElevator(quiet);
}

void PLANE_DRAW_CNTRL::CutRudder1(bool quiet) {
    CutLeftElevator(quiet);
}

void PLANE_DRAW_CNTRL::CutRudder2(bool quiet) {
    CutLeftElevator(quiet);
}

void PLANE_DRAW_CNTRL::CutRudder3(bool quiet) {
    CutLeftElevator(quiet);
}

// The bomb bay stays as it is: its open parts shown, its closed parts gone,
// its doors no longer driven.
void PLANE_DRAW_CNTRL::CutTail(float p, bool quiet) {
    PLANE_DRAW_STATE s;
    if (!ReadState(s))
        return;
    if (!quiet) {
        RemoveNodes(kAerial, 2);
        UpdateRackStores(1, s);
        RemoveBeyond(kFuselageStations, Count(kFuselageStations), 1, -1, p);
    }
    if (s.engineCount % 2 == 1)
        RemoveBeyond(kCentreEngineParts, Count(kCentreEngineParts), 1, -1, p);
    Show(98, true);
    ForgetNodes(98, 2);
    for (OBJECT* door : Nodes(90)) {
        door->SetHiddenBy(false, this);
        door->DetachAllControllers();
    }
    RemoveNodes(296, 3);
    ForgetNodes(90, 8);
    LoseGearLeg(2, s);
    ForgetNodes(240, 40);  // throttle levers
    DropFireBeyond(1, -1, p);
    CutLeftElevator(quiet);
    CutRightElevator(quiet);
    CutRudder1(quiet);
    CutRudder2(quiet);
    CutRudder3(quiet);
}

void PLANE_DRAW_CNTRL::CutNose(float p, bool quiet) {
    PLANE_DRAW_STATE s;
    if (!ReadState(s))
        return;
    LoseGearLeg(2, s);
    if (!quiet)
        UpdateStores(s);
    if (!quiet)
        RemoveBeyond(kFuselageStations, Count(kFuselageStations), 1, +1, p);
    if (s.engineCount % 2 == 1) {
        RemoveBeyond(kCentreEngineParts, Count(kCentreEngineParts), 1, +1, p);
        if (Nodes(10).IsEmpty())
            ForgetNodes(240, 40);  // its throttle levers
    }
    DropFireBeyond(1, +1, p);
}

}  // namespace PLANES
