#pragma once

// The owned controller list of an object and the owning controller pointer.

#include "core/containers/pooled_list.h"
#include "core/runtime/controller.h"

// Ordered list of owned controllers, nodes from chunks of 10.
class CONTROLLER_LIST : public CORE::LIST<OBJECT_CONTROLLER*> {
public:
    CONTROLLER_LIST() = default;
    CONTROLLER_LIST(const CONTROLLER_LIST&) = delete;
    CONTROLLER_LIST& operator=(const CONTROLLER_LIST&) = delete;
    // Controllers still listed are deleted without being detached (their
    // owner removes them first).
    ~CONTROLLER_LIST();

    // Adds a clone of the controller at the front or at the end and answers
    // its node; the caller attaches it when it wants.
    NODE* Add(const OBJECT_CONTROLLER& controller, bool atFront);
    // Appends a clone of the controller.
    NODE* PushBack(const OBJECT_CONTROLLER& controller) { return Add(controller, false); }
    // Add, then attached := 1 and Attach with the owner; null when the
    // controller removed itself while attaching.
    NODE* AddAttached(const OBJECT_CONTROLLER& controller, bool atFront, OBJECT& owner);
    // An attached controller gets OnDetach with the owner, then its
    // listener's notification; then the node is unlinked, the controller
    // deleted and the node recycled (the last node frees the chunks).
    void Remove(NODE* node, OBJECT& owner);
    // Remove for every node, first to last.
    int RemoveAll(OBJECT& owner);
};

// An owning controller pointer that copies by cloning.
class CONTROLLER_PTR {
public:
    CONTROLLER_PTR() = default;
    // Takes ownership.
    explicit CONTROLLER_PTR(OBJECT_CONTROLLER* controller) : controller_(controller) {}
    CONTROLLER_PTR(const CONTROLLER_PTR& other) : controller_(other ? other->Clone() : nullptr) {}
    CONTROLLER_PTR(CONTROLLER_PTR&& other) noexcept : controller_(other.controller_) {
        other.controller_ = nullptr;
    }
    CONTROLLER_PTR& operator=(const CONTROLLER_PTR& other);
    CONTROLLER_PTR& operator=(CONTROLLER_PTR&& other) noexcept;
    ~CONTROLLER_PTR();

    // Holds a clone of the controller; the previous one is deleted.
    void Assign(const OBJECT_CONTROLLER& controller);
    // Holds the controller (ownership taken); the previous one is deleted.
    void Reset(OBJECT_CONTROLLER* controller = nullptr);

    OBJECT_CONTROLLER* Get() const { return controller_; }
    OBJECT_CONTROLLER* operator->() const { return controller_; }
    OBJECT_CONTROLLER& operator*() const { return *controller_; }
    explicit operator bool() const { return controller_ != nullptr; }

private:
    OBJECT_CONTROLLER* controller_ = nullptr;
};
