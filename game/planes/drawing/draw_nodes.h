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

// What a propeller channel shows and turns: the controller's nodes by id.
class DRAW_NODE_IDS {
public:
    virtual void ShowId(int id, bool shown) = 0;
    // About the node's own pivot.
    virtual void TurnId(int id, int axis, float angle) = 0;

protected:
    ~DRAW_NODE_IDS() = default;
};

// The propellers of both models: blades on 10 + k, the disc on discBase + k,
// the stopped propeller of a dead plane on 15 + k (the plane's disc id too).
// Above the power threshold (with a hysteresis of 0.01) the disc shows and
// turns slowly, below it the blades turn with the power.
struct PROPELLER_INPUT {
    static constexpr int kEngines = 4;
    int engines = 1;
    int discBase = 15;
    bool dead = false, wasDead = false;
    float dt = 0.0f;  // seconds since the last frame
    float threshold = 0.26f;
    float speed = 1.0f;
    const float* power = nullptr;      // kEngines values
    const float* direction = nullptr;  // kEngines values; 0: by engine parity
};
struct PROPELLER_STATE {
    int state[PROPELLER_INPUT::kEngines] = {3, 3, 3, 3};  // 0 blades, 1 disc, 2 dead, 3 undecided
    float angle[PROPELLER_INPUT::kEngines] = {};
};
void AnimatePropellers(DRAW_NODE_IDS& ids, const PROPELLER_INPUT& in, PROPELLER_STATE& props);

}  // namespace PLANES
