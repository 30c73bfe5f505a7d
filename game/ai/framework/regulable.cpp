#include "ai/framework/regulable.h"

namespace AI {
namespace {

REGULABLE_BASE*& CurrentObject() {
    static REGULABLE_BASE* current = nullptr;
    return current;
}

GAME::DOUBLELINKED& RegulationList() {
    static GAME::DOUBLELINKED head;
    return head;
}

}  // namespace

REGULABLE_BASE::REGULABLE_BASE() {
    link_.owner = this;
}

REGULABLE_BASE::~REGULABLE_BASE() {
    if (CurrentObject() == this)
        CurrentObject() = nullptr;
}

REGULABLE_BASE* REGULABLE_BASE::Current() {
    return CurrentObject();
}

void REGULABLE_BASE::SetCurrent(REGULABLE_BASE* object) {
    CurrentObject() = object;
}

void REGULABLE_BASE::JoinList() {
    if (!InRegulationList())
        LinkAtTail(link_, RegulationList());
}

void REGULABLE_BASE::MoveToListTail() {
    link_.Unlink();
    LinkAtTail(link_, RegulationList());
}

void REGULABLE_BASE::RegulateAll() {
    GAME::DOUBLELINKED& head = RegulationList();
    if (head.next == &head)
        return;
    // The pass takes the objects listed when it starts: the list moves into a
    // local ring and each member goes back to the tail before its regulation.
    // An object that joins or moves itself to the tail during the pass (a
    // pilot starting a manoeuvre rejoins) waits for the next pass, so a
    // regulation that rejoins every time cannot hold the pass for ever; one
    // destroyed while it waits unlinks itself from the local ring.
    GAME::DOUBLELINKED pending;
    pending.next = head.next;
    pending.previous = head.previous;
    pending.next->previous = &pending;
    pending.previous->next = &pending;
    head.next = head.previous = &head;
    while (pending.next != &pending) {
        auto* link = static_cast<LINK*>(pending.next);
        link->Unlink();
        LinkAtTail(*link, head);
        if (REGULABLE_BASE* object = link->owner)
            object->Regulate();
    }
}

}  // namespace AI
