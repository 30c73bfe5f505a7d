#pragma once

// Event channels: program-wide lists of receivers of one event type.
//
// An engine receiver derives from subscriber2<E> and overrides OnEvent; its
// constructor links it into the channel of E (newest first), its destructor
// unlinks it. The channel of E is found by the type's name in the thunk
// registry, so it exists from level -666666 of the start-up on. A sender
// calls subscriber2<E>::Send(event). A receiver may unlink (or destroy)
// itself while it is being called; it must not destroy the receiver after it.
//
//     struct ON_DEATH : subscriber2<GLOBAL_GOING_TO_BE_DEAD_EVENT> {
//         void OnEvent(GLOBAL_GOING_TO_BE_DEAD_EVENT*) override { ... }
//     };
//
// RECEIVER<E> is the game's lighter form: the ring head of E is made on first
// use, so static receivers work before any start-up; handlers override Receive.

#include <typeinfo>

#include "core/containers/dlist.h"

template <class E>
class subscriber2;

// The ring link every receiver carries (a channel's head is a plain ring link).
template <>
class subscriber2<void> : public CORE::DLIST_NODE_BASE {};

namespace CORE {

using EVENT_CHANNEL = DLIST_NODE_BASE;

// The program-wide channel registered under the type's name (made on first use).
EVENT_CHANNEL* GetNamedChannel(const std::type_info& type);

// Calls call(link) for every link of the ring after head, reading each
// link's successor before the call (so the called one may leave the ring).
template <class CALL>
void ForEachInRing(DLIST_NODE_BASE& head, CALL call) {
    DLIST_NODE_BASE* link = head.Next();
    while (link != &head) {
        DLIST_NODE_BASE* next = link->Next();
        call(static_cast<::subscriber2<void>*>(link));
        link = next;
    }
}

// Sent by the start-up before each new level above -99999 and after each pass:
// factories made so far enter the class-factory registry.
struct REGISTER_FACTORIES_EVENT {};

}  // namespace CORE

// Sent by CORE::Shutdown, in this order, before anything calms down.
struct GLOBAL_PREPARE_TO_BE_DEAD_EVENT {};
struct GLOBAL_GOING_TO_BE_DEAD_EVENT {};

// Receiver of events of type E.
template <class E>
class subscriber2 : private subscriber2<void> {
public:
    // Links into the program-wide channel of E.
    subscriber2() { LinkAfter(GetChannel()); }
    // Links into a channel of one's own (private event lists, tests).
    explicit subscriber2(CORE::EVENT_CHANNEL& channel) { LinkAfter(&channel); }
    // A copy is a new receiver in the program-wide channel.
    subscriber2(const subscriber2&) : subscriber2() {}
    subscriber2& operator=(const subscriber2&) { return *this; }
    virtual ~subscriber2() = default;

    virtual void OnEvent(E* event) = 0;

    // Removes this receiver from its channel (it hears nothing more).
    void Unsubscribe() noexcept { Remove(); }

    static CORE::EVENT_CHANNEL* GetChannel() {
        static CORE::EVENT_CHANNEL* channel = CORE::GetNamedChannel(typeid(subscriber2<E>));
        return channel;
    }

    // Calls every receiver of the channel, newest first; each receiver's
    // successor is read before the call.
    static void SendOn(CORE::EVENT_CHANNEL& channel, E& event) {
        CORE::ForEachInRing(channel, [&event](subscriber2<void>* link) {
            static_cast<subscriber2<E>*>(link)->OnEvent(&event);
        });
    }
    static void Send(E& event) { SendOn(*GetChannel(), event); }
};

// The game's receiver of events of type E: linked into the static ring of E
// while it exists, newest first.
template <class E>
class RECEIVER : private subscriber2<void> {
public:
    RECEIVER() { LinkAfter(&Head()); }
    RECEIVER(const RECEIVER&) : RECEIVER() {}
    RECEIVER& operator=(const RECEIVER&) { return *this; }
    virtual ~RECEIVER() = default;

    virtual void Receive(E& event) = 0;

    // Calls every receiver of E, newest first; a receiver may unlink or
    // destroy itself during its call. Receivers linked during the send are
    // not called by it.
    static void Send(E& event) {
        CORE::ForEachInRing(
            Head(), [&event](subscriber2<void>* link) { static_cast<RECEIVER<E>*>(link)->Receive(event); });
    }
    static bool HasReceivers() { return Head().IsLinked(); }

private:
    // Made on first use, so receivers may be static objects of any file.
    static CORE::DLIST_NODE_BASE& Head() {
        static CORE::DLIST_NODE_BASE head;
        return head;
    }
};
