#pragma once

// Regulation: regulators (computer pilots, gunners, the player's controls)
// drive a regulable object once per step. An object with regulators is in
// the program-wide list of objects to regulate, which the AI framework walks
// once per step; it leaves the list when its last regulator is gone.

#include "base/events/receivers.h"

namespace AI {

class REGULABLE_BASE {
public:
    REGULABLE_BASE();
    REGULABLE_BASE(const REGULABLE_BASE&) = delete;
    REGULABLE_BASE& operator=(const REGULABLE_BASE&) = delete;
    // Clears the current object when it is this one and leaves the list.
    virtual ~REGULABLE_BASE();

    virtual void Regulate() = 0;
    bool InRegulationList() const { return link_.next != &link_; }

    // The object being regulated, null outside a regulation.
    static REGULABLE_BASE* Current();
    // Regulates every object of the list once.
    static void RegulateAll();

protected:
    void JoinList();
    // Takes the object off the list (when on it) and appends it at the tail.
    void MoveToListTail();
    void LeaveList() { link_.Unlink(); }
    static void SetCurrent(REGULABLE_BASE* object);
    static void LinkAtTail(GAME::DOUBLELINKED& node, GAME::DOUBLELINKED& head) {
        node.LinkAfter(*head.previous);
    }

private:
    struct LINK : GAME::DOUBLELINKED {
        REGULABLE_BASE* owner = nullptr;
    };
    LINK link_;
};

template <class T>
class REGULABLE;

template <class T>
class REGULATOR {
public:
    REGULATOR() { link_.owner = this; }
    REGULATOR(const REGULATOR&) = delete;
    REGULATOR& operator=(const REGULATOR&) = delete;
    virtual ~REGULATOR() = default;  // the link leaves its ring

    virtual void Regulate(T& object) = 0;
    // The regulator has just been put on an object's ring (AttachStepped).
    virtual void Start(T& /*object*/) {}
    // The object lets go of the regulator (StopAll); it may delete itself.
    virtual void Stop(T& /*object*/) {}
    void Detach() { link_.Unlink(); }
    bool IsAttached() const { return link_.next != &link_; }

private:
    friend class REGULABLE<T>;
    struct LINK : GAME::DOUBLELINKED {
        REGULATOR* owner = nullptr;
    };
    LINK link_;
};

template <class T>
class REGULABLE : public REGULABLE_BASE {
public:
    explicit REGULABLE(T& owner) : owner_(owner) {}

    // Puts the regulator last on the object's ring (leaving any other ring)
    // and the object in the list.
    void Attach(REGULATOR<T>& regulator) {
        regulator.link_.Unlink();
        LinkAtTail(regulator.link_, ring_);
        JoinList();
    }
    bool HasRegulators() const { return ring_.next != &ring_; }
    int CountRegulators() const {
        int n = 0;
        for (const GAME::DOUBLELINKED* p = ring_.next; p != &ring_; p = p->next) ++n;
        return n;
    }

    // Calls each regulator in order with the owner. A regulator may detach
    // itself or another during its call; one attached during the pass waits
    // for the next regulation.
    void Regulate() override {
        SetCurrent(this);
        CallRegulators();
        if (!HasRegulators())
            LeaveList();
        SetCurrent(nullptr);
    }

protected:
    // Calls each regulator of the ring once, in order, each put back at the
    // ring's tail before its call.
    void CallRegulators() {
        GAME::DOUBLELINKED pending;
        while (ring_.next != &ring_) {
            GAME::DOUBLELINKED* node = ring_.next;
            node->Unlink();
            LinkAtTail(*node, pending);
        }
        while (pending.next != &pending) {
            GAME::DOUBLELINKED* node = pending.next;
            node->Unlink();
            LinkAtTail(*node, ring_);
            static_cast<typename REGULATOR<T>::LINK*>(node)->owner->Regulate(owner_);
        }
    }
    // Detaches every regulator (each ring link left alone).
    void DetachAll() {
        while (ring_.next != &ring_) ring_.next->Unlink();
    }
    // Detaches every regulator, each told by its Stop.
    void StopAll() {
        while (ring_.next != &ring_) {
            GAME::DOUBLELINKED* node = ring_.next;
            node->Unlink();
            static_cast<typename REGULATOR<T>::LINK*>(node)->owner->Stop(owner_);
        }
    }
    // Puts the regulator last on the ring without joining the list (the
    // caller joins it where it must).
    void AttachOnly(REGULATOR<T>& regulator) {
        regulator.link_.Unlink();
        LinkAtTail(regulator.link_, ring_);
    }
    // Puts the object at the tail of the regulation list.
    void MoveToTail() { MoveToListTail(); }

private:
    T& owner_;
    GAME::DOUBLELINKED ring_;
};

}  // namespace AI
