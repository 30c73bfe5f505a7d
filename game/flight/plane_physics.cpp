/*
 * Builds and copies the root of a plane's element tree. BuildElementTree makes a child from each
 * top-level record and lets it build itself from that record, stopping at the first failure. A
 * copy without an owner ends with Adopt, which walks down the tree, points the elements at the new
 * root and its data, and fills the engine slots.
 */
#include "flight/plane_physics.h"

#include "flight/phys_data.h"
#include "flight/physics_errors.h"

namespace {
// Gives every element below the root its owner and the owner's data, and
// enters the engines in the owner's slots.
void Adopt(PLN_ELEM& element, PLN_PHYS& root) {
    for (PLN_ELEM* child : element.children) {
        if (child == nullptr)
            continue;
        child->owner = &root;
        child->data = root.data;
        if (child->type == kElemEngine)
            root.EnterEngine(child);
        Adopt(*child, root);
    }
}
}  // namespace

PLN_PHYS::PLN_PHYS(const PLN_PHYS_DATA* typeData) : PLN_ELEM(nullptr, nullptr, kElemFlightModel) {
    owner = this;
    data = typeData;
    planeClass = typeData != nullptr ? typeData->PlaneClass() : 0;
}

PLN_PHYS::PLN_PHYS(const PLN_PHYS& source, PLN_ELEM* parentElement, PLN_PHYS* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel),
      planeClass(source.planeClass),
      condition(source.condition),
      invulnerable(source.invulnerable) {
    // The engine slots are not copied from the source: they start empty, and Adopt enters this
    // tree's own engines.
    if (ownerModel == nullptr) {
        owner = this;
        Adopt(*this, *this);
    }
}

PLN_ELEM* PLN_PHYS::Clone(PLN_ELEM* parentElement, PLN_PHYS* ownerModel) const {
    return new PLN_PHYS(*this, parentElement, ownerModel);
}

bool PLN_PHYS::EnterEngine(PLN_ELEM* engine) {
    for (PLN_ELEM*& slot : engines) {
        if (slot == nullptr) {
            slot = engine;
            return true;
        }
    }
    return false;
}

bool PLN_PHYS::BuildElementTree() {
    DeleteChildren();
    if (data == nullptr) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidPointer);
        return false;
    }
    const int count = data->ElementCount();
    // Records beyond kMaxChildren are passed over without an error.
    for (int i = 0; i < count && i < kMaxChildren; ++i) {
        const std::int32_t record = data->ElementRecord(i);
        if (!data->Holds(record, PHYS_FIELD::kRecordChildren)) {
            FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
            return false;
        }
        PLN_ELEM* element = MakeRecordElement(data->Int32(record + PHYS_FIELD::kRecordType), this, this);
        if (element == nullptr) {
            FLIGHT::SetPhysicsError(FLIGHT::kNotEnoughMemory);
            return false;
        }
        // Added before it is built, so an element whose build fails is still in the tree for the
        // next DeleteChildren.
        AddChild(element);
        if (!element->Build(record))
            return false;
    }
    return true;
}
