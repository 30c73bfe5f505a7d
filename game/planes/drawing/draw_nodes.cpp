/*
 * Turns, shows and removes model nodes and drives the propellers from frame to frame.
 * AnimatePropellers reaches its nodes by id through the caller's interface, while the other
 * functions work on the nodes themselves. The caller must pass the same PROPELLER_STATE each
 * frame, as it carries every engine's state and running angle.
 */
#include "planes/drawing/draw_nodes.h"

#include <cmath>

#include "scene/objects/scene_object.h"

namespace PLANES {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegrees24 = 0.41887902f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kHysteresis = 0.01f;

MATRIX4 Rotation(int axis, float angle) {
    MATRIX4 rotation;
    if (axis == 0)
        rotation.SetRotationX(angle);
    else if (axis == 1)
        rotation.SetRotationY(angle);
    else
        rotation.SetRotationZ(angle);
    return rotation;
}

void Place(OBJECT& node, const MATRIX4& matrix) {
    node.localMatrix = matrix;
    node.worldCached = 0;
    node.inverseCached = 0;
}

}  // namespace

void TurnNode(OBJECT& node, int axis, float angle) {
    MATRIX4 rotation = Rotation(axis, angle);
    for (int k = 0; k < 4; ++k) rotation.m[3][k] = node.localMatrix.m[3][k];
    Place(node, rotation);
}

void SetNodeRotation(OBJECT& node, int axis, float angle) {
    Place(node, Rotation(axis, angle));
}

void ShowNodes(OBJECT* const* nodes, int count, bool shown, const void* key) {
    for (int i = 0; i < count; ++i) nodes[i]->SetHiddenBy(!shown, key);
}

bool RemoveFirstWithId(OBJECT& root, int id) {
    for (OBJECT* child : root.children) {
        if (child->id == id) {
            child->DetachAllControllers();
            // The walk returns right after the removal, because the loop must not go on over a
            // child list that has just changed.
            root.RemoveChild(child);
            return true;
        }
        if (RemoveFirstWithId(*child, id))
            return true;
    }
    return false;
}

float WrappedAngle(float angle) {
    // fmod keeps the sign of its input, so -1 stays -1 and is then lifted to about 5.283.
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// Bombers' rudders turn less; two fins share the deflection.
float RudderAngle(float rudder, int role, int finCount) {
    float angle = rudder * (1.0f - 0.04f * static_cast<float>(role)) * kDegrees24;
    if (finCount > 1)
        angle *= 0.8f;
    return angle;
}

void AnimatePropellers(DRAW_NODE_IDS& ids, const PROPELLER_INPUT& in, PROPELLER_STATE& props) {
    for (int k = 0; k < in.engines && k < PROPELLER_INPUT::kEngines; ++k) {
        int& state = props.state[k];
        const float direction = in.direction[k] != 0.0f ? in.direction[k] : ((k & 1) == 0 ? 1.0f : -1.0f);
        if (in.dead) {
            // The dead pose is set once, on entering state 2. Engine k stands near k x 18 degrees
            // in its own direction, so the stopped propellers differ in angle.
            if (state != 2) {
                ids.ShowId(10 + k, false), ids.ShowId(20 + k, false);
                ids.TurnId(15 + k, 1,
                           WrappedAngle((static_cast<float>(k) + in.dt) * 0.31415927f * direction));
                ids.ShowId(15 + k, true);
                state = 2;
            }
            continue;
        }
        // Hiding 15 + k has to come before the choice below, since with discBase 15 the same id
        // may be shown again as the disc. State 3 makes both show calls go out afresh.
        if (in.wasDead || state == 2) {
            ids.ShowId(15 + k, false);
            state = 3;
        }
        const float p = in.power[k];
        const float w = in.dt * in.speed * kQuarterTurn * direction * p;
        // At threshold 0.26 the disc comes on above 0.27 and goes off below 0.25; at 0.265 the
        // last choice stands, which stops flicker. An undecided propeller has no last choice and
        // takes the bare threshold.
        const bool disc = state == 3                       ? p > in.threshold
                          : p > in.threshold + kHysteresis ? true
                          : p < in.threshold - kHysteresis ? false
                                                           : state == 1;
        if (disc != (state == 1) || state == 3) {
            ids.ShowId(in.discBase + k, disc), ids.ShowId(10 + k, !disc);
            state = disc ? 1 : 0;
        }
        // Blades and disc share one angle, so a switch carries on from where the other stood.
        props.angle[k] = WrappedAngle(props.angle[k] + (disc ? 0.02f * w : w));
        ids.TurnId(disc ? in.discBase + k : 10 + k, 1, props.angle[k]);
    }
}

}  // namespace PLANES
