/*
 * Turns, shows and removes nodes of an object tree and works out angles for them. The two turning
 * functions build a fresh rotation and hand it to Place, which swaps it in for the old matrix.
 * Nothing is kept between calls, so an angle passed in is absolute, not a step added to the last
 * one.
 */
#include "planes/draw_nodes.h"

#include <cmath>

#include "scene/objects/scene_object.h"

namespace PLANES {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegrees24 = 0.41887902f;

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
    // With the flags left set, world and inverse matrices worked out from the old local matrix
    // would still count as valid.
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
            root.RemoveChild(child);
            return true;
        }
        if (RemoveFirstWithId(*child, id))
            return true;
    }
    return false;
}

float WrappedAngle(float angle) {
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// Bombers' rudders turn less; two fins share the deflection.
float RudderAngle(float rudder, int role, int finCount) {
    // Full rudder at role 5 gives 0.8 of 24 degrees, 19.2; with two fins that falls to 15.36.
    float angle = rudder * (1.0f - 0.04f * static_cast<float>(role)) * kDegrees24;
    if (finCount > 1)
        angle *= 0.8f;
    return angle;
}

}  // namespace PLANES
