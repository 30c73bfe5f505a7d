/*
 * Moves the numbered parts of a cockpit model to match the state of its plane. Attach builds a
 * table from element id to nodes and animations, trims it to the plane's equipment and resets the
 * remembered values; Process then reads a fresh state per frame and hands it to one step per
 * system. Many steps compare with the value remembered from the last drawn frame and touch the
 * model on a change. Destroyed parts are either removed from the model, which also purges their
 * pointers from the lists kept here, or dropped from the table so that they stay as they are.
 */
#include "cockpit/cockpit_draw_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cockpit/cockpit_descr.h"
#include "core/runtime/wakeup.h"
#include "planes/drawing/draw_nodes.h"
#include "planes/drawing/keyed_animations.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"
#include "scene/tracks/object_animation_control.h"

namespace COCKPIT {
namespace {

// Each main leg has a second element at its id plus 6, which is shown, hidden and animated along
// with it.
constexpr int kLegIds[2] = {100, 110};
constexpr int kLampUp[2] = {240, 244};    // lit while the leg is not down
constexpr int kLampDown[2] = {241, 245};  // lit while the leg is down
constexpr std::uint32_t kPlaneDead = 0x40;
// Entries 0 and 1 of the leg masks belong to the two main legs, entry 2 to the tail leg.
constexpr std::uint32_t kLegLost[3] = {0x20000000u, 0x40000000u, 0x80000000u};
constexpr std::uint32_t kLegJammed[3] = {0x04000000u, 0x08000000u, 0x10000000u};

WAKEUP<CBN_DRAW_CNTRL::TYPE_REGISTRATOR, 0> cockpitDrawType;

// The addresses serve for comparison alone, which is why they are kept as plain const void
// pointers.
void CollectSubtree(const OBJECT& node, std::vector<const void*>& out) {
    out.push_back(&node);
    for (const OBJECT* child : node.children) CollectSubtree(*child, out);
}

const CBN_DRAW_CNTRL::NODES& NoNodes() {
    static const CBN_DRAW_CNTRL::NODES none;
    return none;
}

}  // namespace

// An id outside 1 to kIds - 1 answers a shared empty list, so showing or turning an element that
// does not exist does nothing.
const CBN_DRAW_CNTRL::NODES& CBN_DRAW_CNTRL::Nodes(int id) const {
    return id >= 1 && id < CBN_ELEMENT_TABLE::kIds ? table_.elements[static_cast<std::size_t>(id)].nodes
                                                   : NoNodes();
}

void CBN_DRAW_CNTRL::Show(int id, bool shown) {
    const NODES& nodes = Nodes(id);
    PLANES::ShowNodes(nodes.data(), static_cast<int>(nodes.size()), shown, this);
}

void CBN_DRAW_CNTRL::Switch(int first, int last, bool shown) {
    for (int id = first; id <= last; ++id) Show(id, shown);
}

// After this, later Show and turn calls for the ids have no effect, while the nodes themselves
// stay in the model. The table is indexed without a check, so both ends must be valid ids.
void CBN_DRAW_CNTRL::Empty(int first, int last, bool hide) {
    for (int id = first; id <= last; ++id) {
        // Hiding comes before the clear because Show finds the nodes through the list being
        // cleared.
        if (hide)
            Show(id, false);
        table_.elements[static_cast<std::size_t>(id)].nodes.clear();
        table_.elements[static_cast<std::size_t>(id)].animations.clear();
    }
}

void CBN_DRAW_CNTRL::Rotate(int id, int axis, float angle) {
    for (OBJECT* node : Nodes(id)) PLANES::SetNodeRotation(*node, axis, angle);
}

// The range is cut at the end of the table; a first id beyond it makes count negative and the
// loops do not run.
void CBN_DRAW_CNTRL::RemoveNodes(int first, int count) {
    if (model_ == nullptr || first < 1)
        return;
    if (count > CBN_ELEMENT_TABLE::kIds - first)
        count = CBN_ELEMENT_TABLE::kIds - first;
    // A removed node takes its subtree, and with it nodes and animations the
    // merges and the turrets keep for other ids.
    std::vector<const void*> nodes, animations;
    // Everything is collected before the first removal, because the subtrees can no longer be
    // reached through the model afterwards.
    for (int id = first; id < first + count; ++id) {
        OBJECT::OBJECTS found;
        model_->CollectById(id, found);
        for (OBJECT* node : found) {
            CollectSubtree(*node, nodes);
            PLANES::KEYED_ANIMATIONS keyed;
            PLANES::CollectKeyedAnimations(*node, true, keyed);
            // The cast to the controller base matters: the table lists hold that type, and the
            // address of a base part can differ from that of the whole object.
            for (OBJECT_ANIMATION* animation : keyed)
                animations.push_back(static_cast<const OBJECT_CONTROLLER*>(animation));
        }
    }
    for (int id = first; id < first + count; ++id) {
        // Several nodes can share an id, so removal repeats until none is found.
        while (PLANES::RemoveFirstWithId(*model_, id)) {
        }
        // No hiding here, since the listed nodes have just been taken out of the model.
        Empty(id, id, false);
    }
    // ForgetRemoved uses a binary search, which needs both lists sorted. Duplicates from nested
    // ids do no harm.
    std::sort(nodes.begin(), nodes.end());
    std::sort(animations.begin(), animations.end());
    ForgetRemoved(nodes, animations);
}

void CBN_DRAW_CNTRL::ForgetRemoved(const std::vector<const void*>& nodes,
                                   const std::vector<const void*>& animations) {
    // Animations are gathered from found nodes, so without nodes there are none to drop either.
    if (nodes.empty())
        return;
    const auto drop = [](auto& list, const std::vector<const void*>& gone) {
        std::erase_if(list,
                      [&gone](const void* p) { return std::binary_search(gone.begin(), gone.end(), p); });
    };
    for (CBN_ELEMENT& element : table_.elements) {
        drop(element.nodes, nodes);
        drop(element.animations, animations);
    }
    for (NODES& fire : gunFire_) drop(fire, nodes);
    for (CBN_3D_TURRET_DESCR& turret : turrets_) {
        drop(turret.elevating, nodes);
        drop(turret.traversing, nodes);
        drop(turret.fire, nodes);
    }
}

// Without a source header the model is remembered but nothing is built, and Process then does
// nothing. The table has to exist before the steps that hide or empty elements, and the state is
// reset before the first frame compares against it.
void CBN_DRAW_CNTRL::Attach(OBJECT& model) {
    model_ = &model;
    header_ = source_ != nullptr ? &source_->Header() : nullptr;
    if (header_ == nullptr)
        return;
    CBN_DRAW_STATE s;
    source_->ReadCockpitState(s);
    table_ = BuildElementTable(model, *header_, s.deepGearAnimations);
    engines_ = s.engineCount < 0 ? 0 : (s.engineCount > 4 ? 4 : s.engineCount);
    if (engines_ < 4) {
        const int from = engines_ < 1 ? 0 : engines_;
        Empty(12 + from, 15, true);
        Empty(22 + from, 25, true);
    }
    Switch(15, 18, false);
    // Emptying rather than just hiding keeps the propeller step from bringing the discs back
    // through this table.
    if (!s.propellerDiscs)
        Empty(20, 23, true);
    AttachGunFire(s);
    AttachTurrets();
    ResetState();
    // The two are alternatives for the unit system; a model with just one of them keeps it visible
    // whatever the units.
    if (Has(201) && Has(202)) {
        Show(201, s.metric);
        Show(202, !s.metric);
    }
    Show(205, !s.metric);
    for (int id : {217, 221, 231}) Show(id, engines_ >= 2);
    for (int id : {218, 222, 232}) Show(id, engines_ >= 3);
    for (int id : {219, 223, 233}) Show(id, engines_ >= 4);
    Switch(172, 199, false);
    UpdateThrottleGauges(s, false);
    // The first frame's time step is counted from the attachment, not from zero.
    lastTime_ = s.time;
    firstFrame_ = true;
}

// The lists hold pointers into the model, so they are dropped without touching the nodes.
void CBN_DRAW_CNTRL::OnDetach(OBJECT&) {
    model_ = nullptr;
    gunFire_.clear();
    turrets_.clear();
    header_ = nullptr;
    table_ = CBN_ELEMENT_TABLE{};
}

// Many of these start values lie outside what the steps store, so the first frame counts as a
// change: 5 for the gear, for example, where AnimateGear stores 0 to 4. The flags start at 0, so a
// leg already lost at attachment is handled as newly lost. The dive brake starts at 0, so a closed
// brake leaves the model's own pose alone.
void CBN_DRAW_CNTRL::ResetState() {
    prevRudder_ = prevElevator_ = prevAileron_ = prevThrottle_ = -2.0f;
    climbRate_ = 0.0f;
    for (float& shown : throttleShown_) shown = 0.0f;
    lastFlags_ = 0;
    gearState_[0] = gearState_[1] = 5;
    tailLampState_ = 5;
    lastFlaps_ = -1.0f;
    lastCanopy_ = lastCargoDoor_ = 5;
    wheelAngle_[0] = wheelAngle_[1] = 0.0f;
    suspension_[0] = suspension_[1] = -1.0f;
    lastDiveBrake_ = 0.0f;
    props_ = PLANES::PROPELLER_STATE{};
    lastFiring_ = 0;
    for (PLANES::PAYLOAD_GROUP& group : shownLoads_) group.Clear();
}

int CBN_DRAW_CNTRL::Process(OBJECT& model) {
    if (model_ != &model || header_ == nullptr || !model.hideSet.IsEmpty())
        return 1;
    CBN_DRAW_STATE s;
    source_->ReadCockpitState(s);
    // A repeated frame number is drawn once; frame 0 turns that test off. Returning here leaves
    // the remembered values alone, so after a spell in another view the next step sees the changes
    // made meanwhile and a time step covering the whole gap.
    if (s.viewMode != kViewCockpit || (s.frame != 0 && s.frame == lastFrame_))
        return 1;
    lastFrame_ = s.frame;
    ++frames_;
    AnimateRudders(s);
    AnimateElevators(s);
    AnimateAilerons(s);
    AnimateEngines(s);
    ShowGunFire(s);
    AimTurrets(s);
    AnimateFlaps(s);
    AnimateGear(s);
    UpdateGauges(s);
    AnimateControls(s);
    AnimateCanopy(s);
    AnimateCargoDoor(s);
    AnimateSlats(s);
    UpdateStores(s, 0);
    UpdateStores(s, 2);
    AnimateDiveBrakes(s);
    // The remembered values are updated after all steps, because the steps compare against them
    // and derive time steps and newly set flags from them.
    prevRudder_ = s.rudder;
    prevElevator_ = s.elevator;
    prevAileron_ = s.aileron;
    prevThrottle_ = s.meanThrottle;
    firstFrame_ = false;
    lastFlags_ = s.stateFlags;
    lastTime_ = s.time;
    return 1;
}

void CBN_DRAW_CNTRL::TurnId(int id, int axis, float angle) {
    for (OBJECT* node : Nodes(id)) PLANES::TurnNode(*node, axis, angle);
}

// With 0x40000 the parts leave the model; with 0x20000 alone they stay, frozen in their last
// position, because their table entries are emptied.
void CBN_DRAW_CNTRL::AnimateRudders(const CBN_DRAW_STATE& s) {
    if ((s.stateFlags & 0x40000u) != 0) {
        for (int id = 40; id <= 42; ++id) RemoveNodes(id, 1);
    } else if ((s.stateFlags & 0x20000u) != 0) {
        Empty(40, 42, false);
    }
    if ((s.stateFlags & 0x20000u) != 0 || s.rudder == prevRudder_)
        return;
    const float angle = PLANES::RudderAngle(s.rudder, s.role, s.finCount);
    for (int id = 40; id <= 42; ++id) TurnId(id, 2, angle);
}

void CBN_DRAW_CNTRL::AnimateElevators(const CBN_DRAW_STATE& s) {
    const std::pair<std::uint32_t, int> lost[] = {{0x1000000u, 31}, {0x2000000u, 32}, {0x800000u, 30}};
    for (const auto& [flag, id] : lost)
        if ((s.stateFlags & flag) != 0 && Has(id))
            RemoveNodes(id, 1);
    // 0x800000 also removes element 30 above and stops the other two as well, while losing just 31
    // or 32 lets the rest keep moving.
    if ((s.stateFlags & 0xC00000u) != 0 || s.elevator == prevElevator_)
        return;
    for (int id = 30; id <= 32; ++id) TurnId(id, 0, s.elevator * -PLANES::kSurfaceAngle);
}

void CBN_DRAW_CNTRL::AnimateAilerons(const CBN_DRAW_STATE& s) {
    if ((s.stateFlags & 0x100000u) != 0 && Has(50))
        RemoveNodes(50, 1);
    if ((s.stateFlags & 0x200000u) != 0 && Has(51))
        RemoveNodes(51, 1);
    // One lost aileron does not stop the other; it takes both, or one of the other flags.
    if ((s.stateFlags & 0x300000u) == 0x300000u || (s.checkedFlags & 0x80000u) != 0 ||
        (s.stateFlags & 0x80080u) != 0 || s.aileron == prevAileron_)
        return;
    // The two sides turn in opposite directions: at 0.5 element 50 gets half of kSurfaceAngle and
    // 51 minus half.
    TurnId(50, 0, s.aileron * PLANES::kSurfaceAngle);
    TurnId(51, 0, s.aileron * -PLANES::kSurfaceAngle);
}

// The plane's propeller rule with the disc on 20 + k; 15 + k stays the
// stopped propeller of a dead plane.
void CBN_DRAW_CNTRL::AnimateEngines(const CBN_DRAW_STATE& s) {
    PLANES::PROPELLER_INPUT in;
    in.engines = engines_;
    in.discBase = 20;
    in.dead = (s.stateFlags & kPlaneDead) != 0;
    // The flags of the last drawn frame let the propeller rule tell the moment of death from a
    // plane that was dead already.
    in.wasDead = (lastFlags_ & kPlaneDead) != 0;
    in.dt = s.time - lastTime_;
    in.threshold = s.catchingUp ? 0.15f : 0.26f;
    in.speed = s.propellerSpeed;
    in.power = s.enginePower;
    in.direction = s.propellerDirection;
    PLANES::AnimatePropellers(*this, in, props_);
    AnimateGaugePower(s);
}

// Index 0 or less answers the mean, and an index above the engine count answers the last engine.
// With four engines, 1 and 2 each average a pair: powers 0.8, 0.6, 0.4, 0.2 give (0.8 + 0.4) / 2 =
// 0.6 for 1 and 0.4 for 2.
float CBN_DRAW_STATE::GaugePower(int index) const {
    const int n = engineCount < 1 ? 1 : (engineCount > kEngines ? kEngines : engineCount);
    if (index <= 0)
        return meanEnginePower;
    if (index > n)
        index = n;
    if (n == 4 && index <= 2)
        return (enginePower[index - 1] + enginePower[index + 1]) * 0.5f;
    return enginePower[index - 1];
}

void CBN_DRAW_CNTRL::AnimateGaugePower(const CBN_DRAW_STATE& s) {
    if (!HasAnimations(260))
        return;
    // Separate readings need two engines and a second set of animations; otherwise both ids take
    // the mean, which does nothing for an id without animations.
    if (engines_ >= 2 && HasAnimations(280)) {
        SetAnimations(260, s.GaugePower(1));
        SetAnimations(280, s.GaugePower(2));
    } else {
        SetAnimations(260, s.GaugePower(0));
        SetAnimations(280, s.GaugePower(0));
    }
}

void CBN_DRAW_CNTRL::AnimateDiveBrakes(const CBN_DRAW_STATE& s) {
    if (s.diveBrake == lastDiveBrake_)
        return;
    lastDiveBrake_ = s.diveBrake;
    SetAnimations(25, s.diveBrake);
    SetAnimations(27, s.diveBrake);
}

// The fraction is mapped onto each animation's own time span: 0.25 of a span from 2 to 6 sets time
// 3. A rate of 0 just sets the pose, another one also plays on from there, backwards when
// negative. The id is not checked, and controllers that cannot be controlled this way are skipped.
void CBN_DRAW_CNTRL::SetAnimations(int id, float fraction, float rate) {
    for (OBJECT_CONTROLLER* controller : table_.elements[static_cast<std::size_t>(id)].animations) {
        auto* animation = dynamic_cast<CONTROLLABLE_ANIMATION*>(controller);
        if (animation == nullptr)
            continue;
        const double start = animation->GetStartTime(), end = animation->GetEndTime();
        animation->SetTime(start + static_cast<double>(fraction) * (end - start));
        if (rate != 0.0f)
            animation->Play(rate);
    }
}

bool CBN_DRAW_CNTRL::HasAnimations(int id) const {
    return id >= 1 && id < CBN_ELEMENT_TABLE::kIds &&
           !table_.elements[static_cast<std::size_t>(id)].animations.empty();
}

void CBN_DRAW_CNTRL::AnimateFlaps(const CBN_DRAW_STATE& s) {
    const auto lose = [this](std::uint32_t lost, int first, int animated) {
        if (lost == 0)
            return;
        if (Has(first))
            RemoveNodes(first, 9);
        if (animated != 0 && Has(animated))
            RemoveNodes(animated, 3);
    };
    // Losses are handled before the change test below, since a flap can be lost while the
    // extension stays the same.
    lose(s.secondFlags & 0x8000u, 70, 290);
    lose(s.secondFlags & 0x10000u, 60, 0);
    lose(s.secondFlags & 0x20000u, 80, 293);
    if (s.flapExtension == lastFlaps_)
        return;
    lastFlaps_ = s.flapExtension;
    // The entries are emptied without hiding, so the flaps keep their last pose for good, even if
    // the extension changes later.
    if ((s.flightState >= 3 && s.flapExtension > 0.1f) || (s.stateFlags & 0x10080u) != 0) {
        Empty(60, 68, false), Empty(70, 78, false), Empty(80, 88, false);
        Empty(290, 292, false), Empty(293, 295, false);
        return;
    }
    // Keyed animations take the extension as a fraction; models without them have the flap nodes
    // turned by the angle instead.
    if (HasAnimations(290) || HasAnimations(293)) {
        SetAnimations(290, s.flapExtension);
        SetAnimations(293, s.flapExtension);
        return;
    }
    for (int id : {60, 70, 80}) TurnId(id, 0, s.flapAngle);
}

// State 0 sets the end of the animation and 1 its start; 2 and 3 play forwards and backwards from
// the counter's position. A counter of 25 with step 0.02 starts halfway, at 0.5. Other states
// leave the pose alone.
void CBN_DRAW_CNTRL::ApplyDoor(int id, int second, int state, int counter, float step) {
    switch (state) {
        case 0:
            SetAnimations(id, 1.0f), SetAnimations(second, 1.0f);
            break;
        case 1:
            SetAnimations(id, 0.0f), SetAnimations(second, 0.0f);
            break;
        case 2:
        case 3: {
            const float rate = state == 2 ? 1.0f : -1.0f;
            SetAnimations(id, static_cast<float>(counter) * step, rate);
            SetAnimations(second, static_cast<float>(counter) * step, rate);
            break;
        }
        default:
            break;
    }
}

// The plane's canopy rule with 8 animated together with 1; a lost canopy
// is hidden (shown again when the state leaves 4), not removed. The
// undecided state is the plane controller's to resolve.
void CBN_DRAW_CNTRL::AnimateCanopy(const CBN_DRAW_STATE& s) {
    if (!Has(1) || s.canopy == 5)
        return;
    // While the canopy moves, the pose is set again from the plane's counter each drawn frame, so
    // the two cannot drift apart.
    if (s.canopy == lastCanopy_) {
        if (s.canopy == 2 || s.canopy == 3)
            ApplyDoor(1, 8, s.canopy, s.canopyCounter, 0.02f);
        return;
    }
    if (s.canopy == 4) {
        if (s.canopyLosable) {
            SetAnimations(1, 1.0f), SetAnimations(8, 1.0f);
            Show(1, false);
        }
    } else {
        if (lastCanopy_ == 4 && s.canopyLosable)
            Show(1, true);
        ApplyDoor(1, 8, s.canopy, s.canopyCounter, 0.02f);
    }
    lastCanopy_ = s.canopy;
}

// The plane's rule on 296; a jammed or lost door is hidden, not removed.
void CBN_DRAW_CNTRL::AnimateCargoDoor(const CBN_DRAW_STATE& s) {
    if (!Has(296) || s.cargoDoor == 5 ||
        (s.cargoDoor == lastCargoDoor_ && s.cargoDoor != 2 && s.cargoDoor != 3))
        return;
    Show(296, s.cargoDoor != 4);
    ApplyDoor(296, 0, s.cargoDoor, s.cargoDoorCounter, 0.05f);
    lastCargoDoor_ = s.cargoDoor;
}

void CBN_DRAW_CNTRL::AnimateSlats(const CBN_DRAW_STATE& s) {
    SetAnimations(55, s.slatExtension);
    SetAnimations(56, s.slatExtension);
}

void CBN_DRAW_CNTRL::AnimateGear(const CBN_DRAW_STATE& s) {
    for (int i = 0; i < 2; ++i) {
        const int leg = kLegIds[i];
        // The leg animations run from down at 0 to up at 1, the reverse of the extension. In
        // gearState_ 0 is down, 1 up or gone, 2 extending, 3 retracting, 4 jammed and 5 not yet
        // decided.
        const float x = 1.0f - s.gearExtension[i];
        const bool lost = (s.stateFlags & kLegLost[i]) != 0, wasLost = (lastFlags_ & kLegLost[i]) != 0;
        const bool jammed = (s.stateFlags & kLegJammed[i]) != 0,
                   wasJammed = (lastFlags_ & kLegJammed[i]) != 0;
        if ((lost && !wasLost) || s.flightState >= 3) {
            if (gearState_[i] != 1) {
                Show(leg, false), Show(leg + 6, false);
                gearState_[i] = 1;
            }
        } else if (jammed && !wasJammed) {
            // A leg caught in motion is posed at its present position without a play rate; one at
            // rest keeps its pose.
            if (gearState_[i] == 2 || gearState_[i] == 3)
                SetAnimations(leg, x), SetAnimations(leg + 6, x);
            gearState_[i] = 4;
        } else if (s.fixedGear) {
            // Fixed gear counts as down, which AnimateWheels needs before it turns the wheels.
            gearState_[i] = 0;
        } else if (wasLost || wasJammed) {
        } else if (x < 0.00001f && gearState_[i] != 0) {
            Show(kLampDown[i], true), Show(kLampUp[i], false), Show(leg + 6, true);
            SetAnimations(leg, 0.0f), SetAnimations(leg + 6, 0.0f);
            gearState_[i] = 0;
        } else if (x >= 0.99999f && gearState_[i] != 1) {
            SetAnimations(leg, 1.0f), SetAnimations(leg + 6, 1.0f);
            Show(kLampDown[i], false), Show(kLampUp[i], true), Show(leg + 6, false);
            gearState_[i] = 1;
        } else if (x >= 0.00001f && x < 0.99999f) {
            // The lamps change once the leg is more than one percent away from down, so a tiny
            // deviation does not flip them: an extension of 0.98 gives x = 0.02 and switches.
            if (x > 0.01f && gearState_[i] == 0)
                Show(kLampDown[i], false), Show(kLampUp[i], true);
            if (s.gearMotion[i] != 0) {
                const int moving = s.gearMotion[i] < 0 ? 3 : 2;
                if (gearState_[i] != moving)
                    Show(leg, true), Show(leg + 6, true);
                // State 3 retracts, so x grows and the animation plays forwards; state 2 plays it
                // backwards.
                const float rate = moving == 3 ? 1.0f : -1.0f;
                SetAnimations(leg, x, rate), SetAnimations(leg + 6, x, rate);
                gearState_[i] = moving;
            }
        }
    }
    AnimateTailLamps(s);
    // The wheels come after the legs because they depend on the gear states just set.
    AnimateWheels(s);
}

// As the plane's wheels, for the two main legs, turning only while down.
void CBN_DRAW_CNTRL::AnimateWheels(const CBN_DRAW_STATE& s) {
    AnimateSuspension(s);
    const float dt = s.time - lastTime_;
    // With time standing still the wheels stay put, but the suspension above has already been
    // updated.
    if (std::fabs(dt) <= 0.0001f)
        return;
    constexpr int kWheelIds[2] = {109, 119};
    for (int i = 0; i < 2; ++i) {
        if (!Has(kWheelIds[i]) || gearState_[i] != 0 || (s.stateFlags & kLegLost[i]) != 0 ||
            std::fabs(s.wheelSpeed[i]) <= 0.01f)
            continue;
        // A speed of 10 over 0.02 seconds turns the wheel by 0.628 radians. Wrapping keeps the sum
        // from growing and losing precision.
        wheelAngle_[i] = PLANES::WrappedAngle(wheelAngle_[i] - dt * s.wheelSpeed[i] * 3.14159265f);
        TurnId(kWheelIds[i], 0, wheelAngle_[i]);
    }
}

// The shock absorbers of the two main legs follow the smoothed strut
// compression on the ground; without their own animations the leg's
// animations take it, scaled by the type's suspension scale.
void CBN_DRAW_CNTRL::AnimateSuspension(const CBN_DRAW_STATE& s) {
    constexpr int kAbsorberIds[2] = {108, 118};
    for (int i = 0; i < 2; ++i) {
        // On the ground each frame covers 60 percent of the remaining way: from 0 towards 0.5 it
        // goes 0.3, 0.42, 0.468. Off the ground the target is 0 at once, without smoothing.
        const float target = s.flightState == 0 && s.hasUndercarriage
                                 ? 0.4f * suspension_[i] + 0.6f * s.strutCompression[i]
                                 : 0.0f;
        if (std::fabs(suspension_[i] - target) <= 0.0001f)
            continue;
        suspension_[i] = target;
        if (HasAnimations(kAbsorberIds[i]) && (s.stateFlags & kLegLost[i]) == 0)
            SetAnimations(kAbsorberIds[i], target);
        else if (s.suspensionScale >= 0.01f)
            SetAnimations(kLegIds[i], target * s.suspensionScale);
    }
}

void CBN_DRAW_CNTRL::AnimateTailLamps(const CBN_DRAW_STATE& s) {
    const bool broken = (s.stateFlags & (kLegLost[2] | kLegJammed[2])) != 0;
    const float extension = s.gearExtension[2];
    // Between 0.99 and 0.9999 the lamps keep their last state, so they do not flicker near the end
    // of travel. A leg that breaks while shown as down keeps that lamp; one broken before any lamp
    // was chosen shows the other.
    if (!broken && extension >= 0.9999f && tailLampState_ != 0) {
        Show(243, true), Show(242, false);
        tailLampState_ = 0;
    } else if ((!broken && extension < 0.99f && tailLampState_ != 1) ||
               (broken && tailLampState_ != 0 && tailLampState_ != 1)) {
        Show(243, false), Show(242, true);
        tailLampState_ = 1;
    }
}

}  // namespace COCKPIT
