/*
 * Walks target holders along the lists of registered targets, with a bounded number of checks per
 * frame. Each holder waits in its kind's toServe or served list; a hit or a finished walk moves it
 * to served, and once toServe is empty the served ones go round again. Regulate alternates ground
 * and air, and ProcessKind spends a call either sorting or checking. A holder also listens on its
 * candidate's event ring, so a removed candidate moves the walk on as well.
 */
#include "ai/ground/target_processor.h"

#include "core/maths/fast_math.h"

namespace AI {
namespace {

bool Empty(const GAME::DOUBLELINKED& list) {
    return list.next == &list;
}

int Count(const GAME::DOUBLELINKED& list) {
    int n = 0;
    for (const GAME::DOUBLELINKED* p = list.next; p != &list; p = p->next) ++n;
    return n;
}

void AppendTo(GAME::DOUBLELINKED& node, GAME::DOUBLELINKED& list) {
    node.Unlink();
    node.LinkAfter(*list.previous);
}

}  // namespace

GRDTARGETHOLDER::GRDTARGETHOLDER(TARGET_KIND kind) : kind_(kind) {
    UnlinkReceiver();
    link_.holder = this;
}

void GRDTARGETHOLDER::Receive(REMOVEGUNTGT& /*event*/) {
    Advance();
}

// The old ring is left before the candidate changes, so the holder listens to one candidate at a
// time. Running off the end leaves the candidate null, and the next call starts again at the first
// entry.
int GRDTARGETHOLDER::Advance() {
    UnlinkReceiver();
    candidate_ = candidate_ != nullptr ? candidate_->NextInList() : TARGET_ENTRY::FirstInList(kind_);
    if (candidate_ == nullptr)
        return OnListEnd();
    LinkInto(candidate_->GetGunTarget().Ring());
    return 0;
}

GUNTARGET* GRDTARGETHOLDER::Check() const {
    if (candidate_ == nullptr)
        return nullptr;
    GUNTARGET& t = candidate_->GetGunTarget();
    if ((t.GetSideMask() & GetEnemyMask()) == 0)
        return nullptr;
    const VECTOR3 a = GetPosition(), b = t.GetPosition();
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    // The distance is three-dimensional and the limit inclusive: a target at exactly the range
    // still passes.
    if (GetRange() < FastSqrt(dx * dx + dy * dy + dz * dz))
        return nullptr;
    return &t;
}

void GRDTARGETHOLDER::Stop() {
    UnlinkReceiver();
    TARGETPROCESSOR::Instance().MoveToServed(*this);
    candidate_ = nullptr;
}

TARGETPROCESSOR& TARGETPROCESSOR::Instance() {
    static TARGETPROCESSOR processor;
    return processor;
}

TARGETPROCESSOR::TARGETPROCESSOR() : REGULABLE<TARGETPROCESSOR>(*this) {
    Attach(*this);
}

void TARGETPROCESSOR::Serve(GRDTARGETHOLDER& holder) {
    AppendTo(holder.link_, ListsOf(holder.kind_).toServe);
}

void TARGETPROCESSOR::MoveToServed(GRDTARGETHOLDER& holder) {
    AppendTo(holder.link_, ListsOf(holder.kind_).served);
}

int TARGETPROCESSOR::ToServe(TARGET_KIND kind) const {
    return Count(lists_[kind == TARGET_KIND::kAir ? 1 : 0].toServe);
}

void TARGETPROCESSOR::Regulate(TARGETPROCESSOR& /*self*/) {
    const bool air = airNext_;
    airNext_ = !airNext_;
    ProcessKind(air ? TARGET_KIND::kAir : TARGET_KIND::kGround);
}

void TARGETPROCESSOR::ProcessKind(TARGET_KIND kind) {
    checksLastFrame_ = 0;
    LISTS& lists = ListsOf(kind);
    if (Empty(lists.toServe) && Empty(lists.served))
        return;
    TARGET_INDEX& index = TargetIndex(kind);
    // A sorting call makes no checks; the next 50 calls count down from 50 to 0 and check, and the
    // one after sorts again.
    if (index.sortCountdown <= 0) {
        index.sortCountdown = kSortEvery;
        TARGET_ENTRY::SortList(kind);
        return;
    }
    --index.sortCountdown;
    if (Empty(lists.toServe))
        while (!Empty(lists.served)) AppendTo(*lists.served.next, lists.toServe);
    while (checksLastFrame_ < kChecksPerFrame && !Empty(lists.toServe)) {
        GRDTARGETHOLDER& h = *static_cast<GRDTARGETHOLDER::LINK*>(lists.toServe.next)->holder;
        ++checksLastFrame_;
        if (h.Check() != nullptr) {
            MoveToServed(h);  // its candidate is its answer until it is moved again
            continue;
        }
        // A null candidate means the walk has ended: the holder goes to served, and Advance sets
        // it on the first entry for the next round. After a plain miss it keeps its place at the
        // front and tries the next entry in this same loop.
        if (h.candidate_ == nullptr)
            MoveToServed(h);
        h.Advance();
    }
}

void TARGETPROCESSOR::ResetForTests() {
    for (LISTS& lists : lists_)
        for (GAME::DOUBLELINKED* list : {&lists.toServe, &lists.served})
            while (!Empty(*list)) list->next->Unlink();
    airNext_ = false;
    checksLastFrame_ = 0;
    TargetIndex(TARGET_KIND::kGround).sortCountdown = 0;
    TargetIndex(TARGET_KIND::kAir).sortCountdown = 0;
}

}  // namespace AI
