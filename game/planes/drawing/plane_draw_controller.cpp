/*
 * Sorts a model's nodes and keyed animations into lists by id, then poses, turns, shows or removes
 * them from a state read afresh each frame. Attach has to bind, trim and merge the lists first,
 * because the channels address the merged ids. The channels share the last shown values and
 * lastFlags_, which tell a new event from a lasting condition, so Process stores flags and time
 * after the channels have run. Nodes are deleted through RemoveNodes, which also clears their
 * pointers from the lists kept here.
 */
#include "planes/drawing/plane_draw_controller.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/wakeup.h"
#include "planes/drawing/draw_nodes.h"
#include "planes/drawing/hung_models.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"

namespace PLANES {
namespace {

// The index is the leg number, the same in the leg arrays below and in the state's gearExtension,
// gearMotion and wheelSpeed.
constexpr int kLegIds[PLANE_DRAW_STATE::kLegs] = {100, 110, 120};
constexpr int kUpPartIds[PLANE_DRAW_STATE::kLegs] = {290, 292, 294};
constexpr int kWheelIds[PLANE_DRAW_STATE::kLegs] = {109, 119, 129};
constexpr std::uint32_t kPlaneDead = 0x40;
constexpr std::uint32_t kLegLost[PLANE_DRAW_STATE::kLegs] = {0x20000000u, 0x40000000u, 0x80000000u};
constexpr std::uint32_t kLegJammed[PLANE_DRAW_STATE::kLegs] = {0x4000000u, 0x8000000u, 0x10000000u};
// The flags remembered for the next frame's comparison. The six leg bits make up 0xfc000000 and
// the dead bit 0x40 lies in 0x61; a bit outside this mask reads as clear in lastFlags_.
constexpr std::uint32_t kFlagsKept = 0xfc00ff61u;

WAKEUP<PLANE_DRAW_CNTRL::TYPE_REGISTRATOR, 0> planeDrawType;

void CollectSubtree(const OBJECT& node, CORE::ARRAY<const OBJECT*>& out) {
    out.Add(&node);
    for (const OBJECT* child : node.children) CollectSubtree(*child, out);
}

const PLANE_DRAW_CNTRL::NODES& NoNodes() {
    static const PLANE_DRAW_CNTRL::NODES none;
    return none;
}

}  // namespace

// Id 0 and ids from 302 up get a shared empty list, so callers can loop over the answer without
// checking the id.
const PLANE_DRAW_CNTRL::NODES& PLANE_DRAW_CNTRL::Nodes(int id) const {
    return id >= 1 && id < kIds ? elements_[id] : NoNodes();
}

const KEYED_ANIMATIONS& PLANE_DRAW_CNTRL::Animations(int id) const {
    static const KEYED_ANIMATIONS none;
    return id >= 1 && id < kIds ? animations_[id] : none;
}

float PLANE_DRAW_CNTRL::AnimationFraction(int id) const {
    const KEYED_ANIMATIONS& keyed = Animations(id);
    if (keyed.IsEmpty())
        return -1.0f;
    OBJECT_ANIMATION& first = *keyed[0];
    const double start = first.GetStartTime(), span = first.GetEndTime() - start;
    // An animation without length counts as standing at its start, which avoids a division by
    // zero. Start 2, end 6 and time 5 give 0.75.
    return span > 0.0 ? static_cast<float>((first.GetTime() - start) / span) : 0.0f;
}

void PLANE_DRAW_CNTRL::BindNodes(OBJECT& node, bool deepGear) {
    const int id = node.id;
    if (id >= 1 && id < kIds) {
        elements_[id].Add(&node);
        // Animated flaps, and shock absorbers unless the type keeps them to
        // their own node, take the animations of the parts below them.
        const bool deep = (id >= 284 && id <= 289) || (!deepGear && (id == 108 || id == 118 || id == 128));
        // A deep collection also takes animations of children that carry an id of their own, so
        // one animation can stand in two lists. Removal therefore has to search every list.
        CollectKeyedAnimations(node, deep, animations_[id]);
        TakeControl(animations_[id]);
    }
    for (OBJECT* child : node.children) BindNodes(*child, deepGear);
}

// Afterwards the source id has empty lists and only the target reaches its nodes: once 2 to 5 have
// joined 1, Nodes(3) is empty although the nodes still carry id 3 in the model.
void PLANE_DRAW_CNTRL::Merge(int source, int target, bool animations) {
    NODES& from = elements_[source];
    if (!from.IsEmpty())
        elements_[target].AppendRange(from.begin(), from.end());
    from.Clear();
    KEYED_ANIMATIONS& keyed = animations_[source];
    if (animations && !keyed.IsEmpty())
        animations_[target].AppendRange(keyed.begin(), keyed.end());
    keyed.Clear();
}

// The parts that move together gather under one id.
void PLANE_DRAW_CNTRL::MergeAll() {
    const auto range = [this](int first, int last, int target, bool animations) {
        for (int id = first; id <= last; ++id) Merge(id, target, animations);
    };
    range(2, 5, 1, true);
    Merge(7, 6), Merge(9, 8), Merge(26, 25), Merge(28, 27);
    // Joins 61 to 68, 71 to 78 and 81 to 88 to 60. The ids 69, 79 and 89 stay apart because
    // AnimateFlaps switches them separately.
    for (int first : {61, 71, 81}) range(first, first + 7, 60, false);
    range(91, 97, 90, true);
    // Fraction 0 is the pose AnimateBombBay uses for a closed bay. It follows the merge so that
    // the animations of 91 to 97 are posed too.
    PoseId(90, 0.0f);
    range(297, 298, 296, false);
    animations_[296].Clear();
    Merge(99, 98, false);
    animations_[98].Clear();
    for (OBJECT* node : elements_[98]) node->SetHiddenBy(true, this);
    // Only leg + 1 to leg + 4 join the leg; leg + 5 to leg + 9 keep their own lists, since
    // AnimateGear handles them one by one.
    for (int leg : {100, 110, 120}) range(leg + 1, leg + 4, leg, true);
    Merge(291, 290, false), Merge(293, 292, false), Merge(295, 294, false);
    range(241, 259, 240, true);
    range(261, 279, 260, true);
    range(285, 286, 284, true);
    range(288, 289, 287, true);
    range(300, 301, 299, true);
}

void PLANE_DRAW_CNTRL::Attach(OBJECT& model) {
    model_ = &model;
    rootScale_ = RootScale(model);
    PLANE_DRAW_STATE state;
    PLANE_DRAW_SETUP setup;
    // Without a source the defaults stand, among them one engine and no deep gear animations.
    if (source_ != nullptr) {
        source_->ReadDrawState(state);
        source_->ReadDrawSetup(setup);
    }
    for (NODES& nodes : elements_) nodes.Clear();
    for (KEYED_ANIMATIONS& keyed : animations_) keyed.Clear();
    BindNodes(model, setup.deepGearAnimations);
    engines_ = state.engineCount < 0 ? 0 : (state.engineCount > 4 ? 4 : state.engineCount);
    // Parts of engines the type does not have are switched off for good.
    if (engines_ < 4) {
        // With two engines this hides and unbinds 12, 13, 22 and 23. The nodes are hidden before
        // their lists are cleared, because afterwards no id here leads to them.
        const int from = engines_ < 1 ? 0 : engines_;
        for (int base : {10, 20})
            for (int id = base + from; id < base + 4; ++id) {
                for (OBJECT* node : elements_[id]) node->SetHiddenBy(true, this);
                elements_[id].Clear();
                animations_[id].Clear();
            }
    }
    // Hidden but still bound, unlike the parts above, so a later Show can bring them back.
    for (int id = 15; id <= 18; ++id)
        for (OBJECT* node : elements_[id]) node->SetHiddenBy(true, this);
    MergeAll();
    AttachGunFire(setup);
    AttachTurrets(setup);
    ResetState();
    hangWorld_ = setup.worldLoaded;
    ClearStations();
}

// Picks start values that make the first frame apply its state. NAN equals nothing, not even
// itself, so the first surface values count as changed; gear state 5 matches no branch of
// AnimateGear. Clearing lastFlags_ makes a leg already lost count as newly lost, which strips it
// from the new model.
void PLANE_DRAW_CNTRL::ResetState() {
    lastFlags_ = 0;
    lastCanopy_ = lastCargoDoor_ = lastBombBay_ = 5;
    lastRudder_ = lastElevator_ = lastAileron_ = lastFlaps_ = NAN;
    lastDiveBrake_ = 0.0f, lastSlats_ = -1.0f, lastFlapMotion_ = 0;
    props_ = PROPELLER_STATE{};
    for (int i = 0; i < PLANE_DRAW_STATE::kLegs; ++i)
        gearState_[i] = 5, wheelAngle_[i] = suspension_[i] = 0.0f;
}

void PLANE_DRAW_CNTRL::Show(int id, bool shown) {
    const NODES& nodes = Nodes(id);
    ShowNodes(nodes.begin(), nodes.Count(), shown, this);
}

void PLANE_DRAW_CNTRL::RotateId(int id, int axis, float angle) {
    for (OBJECT* node : Nodes(id)) TurnNode(*node, axis, angle);
}

void PLANE_DRAW_CNTRL::PoseId(int id, float fraction) {
    PoseAnimations(Animations(id), fraction);
}

// The pose comes first, so that a nonzero rate plays on from the given fraction.
void PLANE_DRAW_CNTRL::DriveId(int id, float fraction, float rate) {
    PoseAnimations(Animations(id), fraction);
    RunAnimations(Animations(id), rate);
}

// The animations of the nodes that carry the id leave every list, wherever
// the merges put them, before the nodes go.
void PLANE_DRAW_CNTRL::ForgetAnimationsWithId(int id) {
    OBJECT::OBJECTS doomed;
    // Asks the model and not elements_, because the list of a merged id is empty while its nodes
    // still exist.
    model_->CollectById(id, doomed);
    for (OBJECT* node : doomed)
        for (KEYED_ANIMATIONS& keyed : animations_) ForgetAnimationsOf(*node, keyed);
}

void PLANE_DRAW_CNTRL::RemoveNodes(int first, int count) {
    if (first < 1 || model_ == nullptr)
        return;
    // Keeps the range inside the table: first 300 with count 5 becomes 2, for ids 300 and 301.
    if (count > kIds - first)
        count = kIds - first;
    // The first id stands for the range, as the merges gather most groups there. When its list is
    // empty the call ends at once, even if later ids still have nodes, so channels may repeat a
    // removal every frame.
    if (count <= 0 || elements_[first].IsEmpty())
        return;
    // The subtrees of all the ids are listed before anything is deleted, since removing one node
    // can take nodes of the next id with it.
    CORE::ARRAY<const OBJECT*> doomed;
    for (int id = first; id < first + count; ++id) {
        OBJECT::OBJECTS found;
        model_->CollectById(id, found);
        for (const OBJECT* node : found) CollectSubtree(*node, doomed);
    }
    for (int id = first; id < first + count; ++id) {
        // Has to come before the removal, because it walks the nodes to find their animations.
        ForgetAnimationsWithId(id);
        // Each call takes one node, so it repeats until none with the id is left.
        while (RemoveFirstWithId(*model_, id)) {
        }
        elements_[id].Clear();
        animations_[id].Clear();
    }
    ForgetNodesAmong(doomed);
}

// A removed node takes its whole subtree; the merges and the turrets keep
// nodes of other ids that may lie in it, and those leave every list.
void PLANE_DRAW_CNTRL::ForgetNodesAmong(CORE::ARRAY<const OBJECT*>& doomed) {
    if (doomed.IsEmpty())
        return;
    // The nodes are already gone here, so the pointers are only compared as addresses and must not
    // be followed. Sorting them allows the binary search for each kept node.
    std::sort(doomed.begin(), doomed.end());
    const auto keepLive = [&doomed](NODES& nodes) {
        for (int i = nodes.Count() - 1; i >= 0; --i)
            if (std::binary_search(doomed.begin(), doomed.end(), static_cast<const OBJECT*>(nodes[i])))
                nodes.Erase(i);
    };
    for (NODES& nodes : elements_) keepLive(nodes);
    for (int k = 0; k < fireEntries_; ++k) keepLive(gunFire_[k]);
    for (int t = 0; t < turretCount_; ++t) {
        keepLive(turrets_[t].elevating);
        keepLive(turrets_[t].traversing);
        keepLive(turrets_[t].fire);
    }
}

// With their lists empty the parts stay as last shown, and a later RemoveNodes that starts at one
// of these ids does nothing.
void PLANE_DRAW_CNTRL::ForgetNodes(int first, int count) {
    if (first < 1)
        return;
    if (count > kIds - first)
        count = kIds - first;
    for (int id = first; id < first + count; ++id) elements_[id].Clear(), animations_[id].Clear();
}

int PLANE_DRAW_CNTRL::Process(OBJECT& model) {
    // Only a missing model answers 0; a model without a source answers 1 with nothing changed.
    if (model_ == nullptr || source_ == nullptr)
        return model_ == nullptr ? 0 : 1;
    PLANE_DRAW_STATE s;
    source_->ReadDrawState(s);
    const float distance = s.viewed ? s.viewDistance : 1.0f;
    if (s.viewed) {
        // A negative scale means not known and does not count as too small.
        const bool tooSmall = s.viewScale >= 0.0f && s.viewScale <= s.minViewScale;
        const bool off = distance > s.visibleDistance || tooSmall;
        // While the view hides the plane, this may add a hide but does not lift one.
        if (off || !s.hidden)
            model.SetHiddenBy(off, nullptr);
    }
    // A hide under any key stops the channels. lastTime_ is not advanced either, so the first step
    // after the plane reappears spans the hidden time.
    if (!model.hideSet.IsEmpty())
        return 1;
    ++frames_;
    // At distance 800 the gear, fire, turrets and engines run, while the surfaces, doors, wheels
    // and stores wait until it is below 500.
    if (distance < kNearTier) {
        AnimateGear(s);
        ShowGunFire(s);
        AimTurrets(s);
        AnimateEngines(s);
        if (distance < kDetailTier) {
            AnimateRudders(s);
            AnimateElevators(s);
            AnimateAilerons(s);
            AnimateFlaps(s);
            ShowDoors(s);
            AnimateDiveBrakes(s);
            AnimateSlats(s);
            AnimateWheels(s);
            UpdateStores(s);
            AnimateBombBay(s);
        }
        // Stored only when the near channels ran: a leg lost at distance 2000 still counts as
        // newly lost once the plane comes within 1500.
        lastFlags_ = s.stateFlags & kFlagsKept;
    }
    lastTime_ = s.time;
    return 1;
}

// Ignores distance and hiding, and leaves out dive brakes, slats and wheels. It does not store
// lastFlags_ or lastTime_, so the next Process sees the same flag changes and time step again.
void PLANE_DRAW_CNTRL::RefreshAll() {
    if (model_ == nullptr || source_ == nullptr)
        return;
    PLANE_DRAW_STATE s;
    source_->ReadDrawState(s);
    AnimateGear(s);
    ShowGunFire(s);
    AimTurrets(s);
    AnimateEngines(s);
    AnimateRudders(s);
    AnimateElevators(s);
    AnimateAilerons(s);
    AnimateFlaps(s);
    ShowDoors(s);
    UpdateStores(s);
    AnimateBombBay(s);
}

// gearState_ holds 0 for down, 1 for up or lost, 2 for lowering, 3 for raising, 4 for jammed and 5
// for not yet shown. Loss is tested before jamming, and both before fixed gear, so a fixed or
// jammed leg can still be lost.
void PLANE_DRAW_CNTRL::AnimateGear(const PLANE_DRAW_STATE& s) {
    for (int i = 0; i < PLANE_DRAW_STATE::kLegs; ++i) {
        const int leg = kLegIds[i], door = leg + 6, up = kUpPartIds[i];
        // The animations run from down to up, against the extension: an extension of 0.25 is
        // fraction 0.75.
        const float x = 1.0f - s.gearExtension[i];
        const std::uint32_t stuck = kLegLost[i] | kLegJammed[i];
        if ((s.stateFlags & kLegLost[i]) != 0 && (lastFlags_ & kLegLost[i]) == 0) {
            Show(leg + 5, true);
            if (gearState_[i] != 1) {
                // For the first leg this takes 100 to 104, 106 to 109, 290 and 291; 105 stays and
                // is shown. A leg already up skips the removal.
                RemoveNodes(leg, 5);
                RemoveNodes(leg + 7, 1);
                RemoveNodes(door, 1);
                RemoveNodes(up, 2);
                RemoveNodes(leg + 9, 1);
                RemoveNodes(leg + 8, 1);
                gearState_[i] = 1;
            }
            continue;
        }
        if ((s.stateFlags & kLegJammed[i]) != 0 && (lastFlags_ & kLegJammed[i]) == 0) {
            if (gearState_[i] == 2 || gearState_[i] == 3)
                PoseId(leg, x), PoseId(door, x);
            Show(up, false);
            gearState_[i] = 4;
            continue;
        }
        if (s.fixedGear) {
            gearState_[i] = 0;
            continue;
        }
        // A leg that was lost or jammed by the last stored frame is left as it stands, whatever
        // the extension says.
        if ((lastFlags_ & stuck) != 0)
            continue;
        if (x < 0.0001f && gearState_[i] != 0) {
            Show(leg + 5, true), Show(leg + 7, false);
            if (!Nodes(leg).IsEmpty())
                PoseId(leg, 0.0f), Show(leg, true);
            if (!Nodes(door).IsEmpty())
                PoseId(door, 0.0f), Show(door, true);
            Show(up, false);
            gearState_[i] = 0;
        } else if (x >= 0.989f && gearState_[i] != 1) {
            Show(leg + 5, false);
            if (!Nodes(door).IsEmpty())
                PoseId(door, 1.0f), Show(door, false);
            if (!Nodes(leg).IsEmpty())
                PoseId(leg, 1.0f);
            Show(leg + 7, true), Show(leg, false), Show(up, true);
            gearState_[i] = 1;
        } else if (s.gearMotion[i] < 0 && gearState_[i] != 1) {
            // The animations are started only on entering the state and then run on by themselves,
            // until an end threshold above poses them.
            if (gearState_[i] != 3) {
                Show(leg + 5, true), Show(leg + 7, false), Show(leg, true), Show(door, true);
                DriveId(leg, x, 1.0f), DriveId(door, x, 1.0f);
            }
            Show(up, false);
            gearState_[i] = 3;
        } else if (s.gearMotion[i] > 0) {
            if (gearState_[i] != 2) {
                Show(leg + 5, true), Show(leg + 7, false), Show(leg, true), Show(door, true);
                // Lowering starts just short of the raised end: a leg at x 1 starts at 0.99 and
                // its door at 0.989.
                DriveId(leg, x < 0.99f ? x : 0.99f, -1.0f), DriveId(door, x < 0.989f ? x : 0.989f, -1.0f);
            }
            Show(up, false);
            gearState_[i] = 2;
        }
    }
}

void PLANE_DRAW_CNTRL::AnimateEngines(const PLANE_DRAW_STATE& s) {
    PROPELLER_INPUT in;
    in.engines = engines_;
    in.discBase = 15;
    in.dead = (s.stateFlags & kPlaneDead) != 0;
    in.wasDead = (lastFlags_ & kPlaneDead) != 0;
    // The step is measured from lastTime_, which Process therefore updates only after the
    // channels; a network copy uses a fixed step instead.
    in.dt = s.networkCopy ? 0.02f : s.time - lastTime_;
    in.threshold = s.catchingUp ? 0.15f : 0.26f;
    in.speed = s.propellerSpeed;
    in.power = s.enginePower;
    in.direction = s.propellerDirection;
    AnimatePropellers(*this, in, props_);
    AnimateLevers(s);
}

void PLANE_DRAW_CNTRL::ShowId(int id, bool shown) {
    Show(id, shown);
}

void PLANE_DRAW_CNTRL::TurnId(int id, int axis, float angle) {
    RotateId(id, axis, angle);
}

void PLANE_DRAW_CNTRL::AnimateRudders(const PLANE_DRAW_STATE& s) {
    if ((s.stateFlags & 0x40000u) != 0) {
        RemoveNodes(40, 3);
        return;
    }
    // Either the flag or an unchanged input leaves the rudder at its last angle.
    if ((s.stateFlags & 0x20000u) != 0 || s.rudder == lastRudder_)
        return;
    lastRudder_ = s.rudder;
    const float angle = RudderAngle(s.rudder, s.role, s.finCount);
    for (int id = 40; id <= 42; ++id) RotateId(id, 2, angle);
}

void PLANE_DRAW_CNTRL::AnimateElevators(const PLANE_DRAW_STATE& s) {
    if ((s.stateFlags & 0x1000000u) != 0)
        RemoveNodes(31, 1);
    if ((s.stateFlags & 0x2000000u) != 0)
        RemoveNodes(32, 1);
    if ((s.stateFlags & 0x800000u) != 0)
        RemoveNodes(30, 1);
    // The mask joins 0x800000, which has just removed 30, with 0x400000; either one stops the
    // turning of all three ids.
    if ((s.stateFlags & 0xC00000u) != 0 || s.elevator == lastElevator_)
        return;
    lastElevator_ = s.elevator;
    for (int id = 30; id <= 32; ++id) RotateId(id, 0, s.elevator * -kSurfaceAngle);
}

void PLANE_DRAW_CNTRL::AnimateAilerons(const PLANE_DRAW_STATE& s) {
    if ((s.stateFlags & 0x100000u) != 0)
        RemoveNodes(50, 1);
    if ((s.stateFlags & 0x200000u) != 0)
        RemoveNodes(51, 1);
    // Stops when both ailerons are gone or when either bit of 0x80080 is set; with only one gone
    // the other still turns.
    if ((s.stateFlags & 0x300000u) == 0x300000u || (s.stateFlags & 0x80080u) != 0 ||
        s.aileron == lastAileron_)
        return;
    lastAileron_ = s.aileron;
    RotateId(50, 0, s.aileron * kSurfaceAngle);
    RotateId(51, 0, s.aileron * -kSurfaceAngle);
}

void PLANE_DRAW_CNTRL::AnimateFlaps(const PLANE_DRAW_STATE& s) {
    if (s.flightState >= 3 && s.flapExtension > 0.1f) {
        RemoveNodes(60, 9);
        RemoveNodes(70, 9);
        RemoveNodes(80, 9);
        RemoveNodes(284, 3);
        RemoveNodes(287, 3);
        // 79 and 89 lie outside the removed ranges, which end at 78 and 88. Clearing their lists
        // after showing them keeps the Show at the end from hiding them again.
        for (int well : {79, 89}) {
            Show(well, true);
            elements_[well].Clear();
        }
        return;
    }
    if ((s.stateFlags & 0x10080u) != 0) {
        ForgetNodes(60, 9), ForgetNodes(70, 9), ForgetNodes(80, 9);
        ForgetNodes(284, 3), ForgetNodes(287, 3);
        return;
    }
    const int motion = s.flapMotion < 0 ? -1 : (s.flapMotion > 0 ? 1 : 0);
    // The motion is compared too: flaps that stop at an unchanged extension go from motion 1 to 0,
    // and that has to reach DriveId to pause the animations.
    if (s.flapExtension == lastFlaps_ && motion == lastFlapMotion_)
        return;
    lastFlaps_ = s.flapExtension;
    lastFlapMotion_ = motion;
    if (Animated(284) || Animated(287)) {
        DriveId(284, s.flapExtension, static_cast<float>(motion));
        DriveId(287, s.flapExtension, static_cast<float>(motion));
    } else {
        for (int id : {60, 70, 80}) RotateId(id, 0, s.flapAngle);
    }
    for (int well : {69, 79, 89}) Show(well, s.flapExtension >= 0.01f);
}

// The shock absorbers (108, 118, 128) follow the smoothed strut compression
// on the ground; without their own animations the main legs' animations
// take it, scaled by the type's suspension scale.
void PLANE_DRAW_CNTRL::AnimateSuspension(const PLANE_DRAW_STATE& s) {
    constexpr int kAbsorberIds[PLANE_DRAW_STATE::kLegs] = {108, 118, 128};
    for (int i = 0; i < PLANE_DRAW_STATE::kLegs; ++i) {
        // Each call moves 60 percent of the way: from 0 toward a compression of 1 it gives 0.6,
        // then 0.84, then 0.936. Off the ground it drops to 0 at once.
        const float target = s.flightState == 0 && s.hasUndercarriage
                                 ? 0.4f * suspension_[i] + 0.6f * s.strutCompression[i]
                                 : 0.0f;
        if (std::fabs(suspension_[i] - target) <= 0.0001f)
            continue;
        suspension_[i] = target;
        // The fallback serves only the first two legs: a target of 0.5 at scale 0.2 poses the main
        // leg at 0.1.
        if (Animated(kAbsorberIds[i]) && (s.stateFlags & kLegLost[i]) == 0)
            PoseId(kAbsorberIds[i], target);
        else if (i < 2 && s.suspensionScale >= 0.01f)
            PoseId(kLegIds[i], target * s.suspensionScale);
    }
}

void PLANE_DRAW_CNTRL::AnimateWheels(const PLANE_DRAW_STATE& s) {
    // Comes before the time check, so the struts keep settling even when no time has passed.
    AnimateSuspension(s);
    const float dt = s.time - lastTime_;
    if (std::fabs(dt) <= 0.0001f)
        return;
    for (int i = 0; i < PLANE_DRAW_STATE::kLegs; ++i) {
        if (Nodes(kWheelIds[i]).IsEmpty() || gearState_[i] == 1 || (s.stateFlags & kLegLost[i]) != 0 ||
            std::fabs(s.wheelSpeed[i]) <= 0.01f)
            continue;
        // The total angle is kept because RotateId is given an angle and not a step. A speed of 2
        // over 0.05 s takes off about 0.314 radians.
        wheelAngle_[i] = WrappedAngle(wheelAngle_[i] - dt * s.wheelSpeed[i] * 3.14159265f);
        RotateId(kWheelIds[i], 0, wheelAngle_[i]);
    }
}

}  // namespace PLANES
