#pragma once

// The node operations the draw controllers of the plane model and of the
// cockpit model share: turning a node by replacing its local matrix (about
// its own pivot, or in place with no translation), showing and hiding
// nodes with the controller as the requester key, deleting the nodes that
// carry an id, and wrapping a running angle into [0, 2 pi).

class OBJECT;

namespace PLANES {

// The rotation about x (axis 0), y (axis 1) or z (any other axis); the
// node keeps its place under its parent.
void TurnNode(OBJECT& node, int axis, float angle);
// The rotation with zero translation (needles, stick and levers).
void SetNodeRotation(OBJECT& node, int axis, float angle);
void ShowNodes(OBJECT* const* nodes, int count, bool shown, const void* key);
// Deletes the first node below root that carries the id (its controllers
// detached first); false when there is none.
bool RemoveFirstWithId(OBJECT& root, int id);
float WrappedAngle(float angle);

// The control-surface rules both models share: the rudders turn about z by
// RudderAngle, the elevators about x by -elevator x kSurfaceAngle, the left
// aileron by aileron x kSurfaceAngle and the right one by its negative.
constexpr float kSurfaceAngle = 0.43633232f;  // 25 degrees
float RudderAngle(float rudder, int role, int finCount);

}  // namespace PLANES
