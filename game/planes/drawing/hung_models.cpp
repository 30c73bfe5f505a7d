/*
 * Hangs copies of models under nodes, finds them again by a mark, and sets up their controllers.
 * RootScale gives the factor that HangCopy applies; the mark HangCopy leaves in the copy's
 * parameters is what the finding and deleting functions go by, so nothing is recorded outside the
 * object tree. StartAnimations and DropLevelOfDetail then work on a copy already hung.
 */
#include "planes/drawing/hung_models.h"

#include <cmath>

#include "core/maths/matrix.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation_control.h"
#include "scene/view/lod.h"

namespace PLANES {

MATRIX4 RootScale(OBJECT& model) {
    OBJECT::OBJECTS found;
    model.CollectRenderObjects("Scene Root Scale", found);
    if (found.IsEmpty())
        model.CollectRenderObjects("Scene Root", found);
    if (found.IsEmpty())
        return MATRIX4::Identity;
    MATRIX4 inverse;
    MatrixInverse(inverse, found[0]->localMatrix);
    float sum = 0.0f;
    // The row lengths of the inverse are its scale along each axis, and their mean makes it
    // uniform: a root scaled by 2 has rows of length 0.5 and gives 0.5.
    for (int r = 0; r < 3; ++r)
        sum += std::sqrt(inverse.m[r][0] * inverse.m[r][0] + inverse.m[r][1] * inverse.m[r][1] +
                         inverse.m[r][2] * inverse.m[r][2]);
    MATRIX4 scale = MATRIX4::Identity;
    scale.m[0][0] = scale.m[1][1] = scale.m[2][2] = sum / 3.0f;
    return scale;
}

namespace {

constexpr const char kHungMark[] = "PlaneHungCopy";

}  // namespace

OBJECT* HangCopy(OBJECT& node, const OBJECT& source, const MATRIX4& scale) {
    OBJECT* copy = node.AddChild(source);
    MATRIX4 local = copy->localMatrix;
    // The scale acts after the copy's own matrix, so the copy's offset from the node changes along
    // with its size.
    MatrixMultiplyBy(local, scale);
    copy->SetLocalMatrix(local);
    copy->parameters.Add(OBJECT::OBJECTPARAM{CORE::STRING(kHungMark), CORE::STRING("1")});
    return copy;
}

bool IsHungCopy(const OBJECT& node) {
    for (const OBJECT::OBJECTPARAM& parameter : node.parameters)
        if (parameter.name == kHungMark)
            return true;
    return false;
}

OBJECT* FirstHungCopy(OBJECT& node) {
    for (OBJECT* child : node.children)
        if (IsHungCopy(*child))
            return child;
    return nullptr;
}

// The search starts again from the first child after each removal, so no loop runs over a list
// that is changing.
void DeleteHungCopies(OBJECT& node) {
    while (OBJECT* copy = FirstHungCopy(node)) node.RemoveChild(copy);
}

void StartAnimations(OBJECT& copy, double time) {
    for (OBJECT_CONTROLLER* controller : copy.controllers)
        if (auto* animation = dynamic_cast<CONTROLLABLE_ANIMATION*>(controller)) {
            animation->SetTime(time);
            animation->Play(1.0f);
        }
    for (OBJECT* child : copy.children) StartAnimations(*child, time);
}

namespace {

// The last node of the subtree (pre-order) that carries a level-of-detail
// controller.
OBJECT* LastWithLevels(OBJECT& node) {
    OBJECT* last = nullptr;
    for (OBJECT_CONTROLLER* controller : node.controllers)
        if (dynamic_cast<LODC*>(controller) != nullptr)
            last = &node;
    // Children are visited after the node itself and overwrite the result, so a later or deeper
    // find wins.
    for (OBJECT* child : node.children)
        if (OBJECT* found = LastWithLevels(*child))
            last = found;
    return last;
}

}  // namespace

bool DropLevelOfDetail(OBJECT& copy, bool deep) {
    OBJECT* owner = deep ? LastWithLevels(copy) : nullptr;
    if (!deep)
        for (OBJECT_CONTROLLER* controller : copy.controllers)
            if (dynamic_cast<LODC*>(controller) != nullptr)
                owner = &copy;
    if (owner == nullptr)
        return false;
    // The level has to be set while the controller is still attached; once it is removed nothing
    // here could reach it. Only the owner loses its controller, so with deep set other nodes of
    // the copy keep theirs.
    for (OBJECT_CONTROLLER* controller : owner->controllers)
        if (auto* levels = dynamic_cast<LODC*>(controller))
            levels->ShowLevel(*owner, -1);
    owner->RemoveControllers(LODC::kTypeName);
    return true;
}

}  // namespace PLANES
