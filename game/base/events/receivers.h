#pragma once

// Game events: a RECEIVER<E> links itself into the ring of its event type
// when made and unlinks itself when destroyed; a send calls every receiver of
// the ring, newest first. No registry and no allocation. And EVENT_TYPE, the
// numbered events of the computer units, numbered from 666 on first use.

#include <cstdint>

namespace GAME {

struct DOUBLELINKED {
    DOUBLELINKED* next = this;
    DOUBLELINKED* previous = this;

    DOUBLELINKED() = default;
    DOUBLELINKED(const DOUBLELINKED&) : DOUBLELINKED() {}
    DOUBLELINKED& operator=(const DOUBLELINKED&) { return *this; }
    ~DOUBLELINKED() { Unlink(); }

    // Puts the node right after head.
    void LinkAfter(DOUBLELINKED& head) {
        next = head.next;
        head.next->previous = this;
        head.next = this;
        previous = &head;
    }
    void Unlink() {
        next->previous = previous;
        previous->next = next;
        next = previous = this;
    }
};

// The ring head of events of type E that no object generates.
template <class E>
DOUBLELINKED& EventRing() {
    static DOUBLELINKED head;
    return head;
}

template <class E>
class RECEIVER {
public:
    explicit RECEIVER(DOUBLELINKED& ring = EventRing<E>()) { node_.owner = this, node_.LinkAfter(ring); }
    RECEIVER(const RECEIVER&) = delete;
    RECEIVER& operator=(const RECEIVER&) = delete;
    virtual ~RECEIVER() { node_.Unlink(); }
    virtual void Receive(E& event) = 0;

    // Moves the receiver into another ring, newest there.
    void LinkInto(DOUBLELINKED& ring) { node_.Unlink(), node_.LinkAfter(ring); }
    // Out of its ring: no send reaches it until it is linked again.
    void UnlinkReceiver() { node_.Unlink(); }
    bool IsReceiverLinked() const { return node_.next != &node_; }

    // Calls every receiver of the ring, newest first. A receiver may destroy
    // itself during its call; those linked during the send are not called.
    static void Send(E& event, DOUBLELINKED& ring = EventRing<E>()) {
        DOUBLELINKED* p = ring.next;
        while (p != &ring) {
            DOUBLELINKED* n = p->next;
            static_cast<NODE*>(p)->owner->Receive(event);
            p = n;
        }
    }

private:
    struct NODE : DOUBLELINKED {
        RECEIVER* owner = nullptr;
    };
    NODE node_;
};

// An object's own ring of events of type E.
template <class E>
class GENERATOR {
public:
    DOUBLELINKED& Ring() { return ring_; }
    void Send(E& event) { RECEIVER<E>::Send(event, ring_); }

private:
    DOUBLELINKED ring_;
};

struct EVENT_TYPE {
    std::int32_t type = -1;
    void* data = nullptr;

    // Numbers the event type on its first use (from 666 on), then fills the record.
    void Register(std::int32_t* number, void* eventData);
};

}  // namespace GAME
