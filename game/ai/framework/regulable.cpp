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
    // A cursor right after the object being regulated keeps the walk's place
    // whatever its regulation takes off the list or destroys, the next object
    // included; an object joining during the pass is still reached.
    LINK cursor;  // no owner
    for (GAME::DOUBLELINKED* p = head.next; p != &head;) {
        cursor.LinkAfter(*p);
        if (REGULABLE_BASE* object = static_cast<LINK*>(p)->owner)
            object->Regulate();
        p = cursor.next;
        cursor.Unlink();
    }
}

}  // namespace AI
