/*
 * Keeps controllers by owning clones of them, either in an ordered list or in a single pointer.
 * The list separates adding from attaching, and removal sends the detach calls before it deletes,
 * while the controller is still whole.
 */
#include "scene/objects/controller_list.h"

#include <utility>

CONTROLLER_LIST::~CONTROLLER_LIST() {
    DeleteAll();
}

CONTROLLER_LIST::NODE* CONTROLLER_LIST::Add(const OBJECT_CONTROLLER& controller, bool atFront) {
    // Until a node holds the clone nothing else owns it, so it is deleted here if making the node
    // throws.
    OBJECT_CONTROLLER* clone = controller.Clone();
    try {
        return atFront ? PushFront(clone) : LIST::PushBack(clone);
    } catch (...) {
        delete clone;
        throw;
    }
}

CONTROLLER_LIST::NODE* CONTROLLER_LIST::AddAttached(const OBJECT_CONTROLLER& controller, bool atFront,
                                                    OBJECT& owner) {
    NODE* node = Add(controller, atFront);
    OBJECT_CONTROLLER* added = node->value;
    added->attached = 1;
    added->Attach(owner);
    // A constant controller may have removed itself while attaching.
    for (NODE* still = First(); still; still = still->Next())
        if (still == node && still->value == added)
            return node;
    return nullptr;
}

void CONTROLLER_LIST::Remove(NODE* node, OBJECT& owner) {
    OBJECT_CONTROLLER* controller = node->value;
    if (controller->attached) {
        controller->OnDetach(owner);
        if (controller->listener)
            controller->listener->OnControllerDetached(controller, owner);
    }
    DeleteNode(node);
}

int CONTROLLER_LIST::RemoveAll(OBJECT& owner) {
    int removed = 0;
    // The first node is fetched anew each time, because a detach call may itself change the list.
    while (First()) {
        Remove(First(), owner);
        ++removed;
    }
    return removed;
}

CONTROLLER_PTR& CONTROLLER_PTR::operator=(const CONTROLLER_PTR& other) {
    if (this != &other)
        Reset(other ? other->Clone() : nullptr);
    return *this;
}

CONTROLLER_PTR& CONTROLLER_PTR::operator=(CONTROLLER_PTR&& other) noexcept {
    if (this != &other)
        Reset(std::exchange(other.controller_, nullptr));
    return *this;
}

CONTROLLER_PTR::~CONTROLLER_PTR() {
    delete controller_;
}

void CONTROLLER_PTR::Assign(const OBJECT_CONTROLLER& controller) {
    Reset(controller.Clone());
}

void CONTROLLER_PTR::Reset(OBJECT_CONTROLLER* controller) {
    // The new pointer is in place before the old controller is deleted. The one already held must
    // not be passed in.
    delete std::exchange(controller_, controller);
}
