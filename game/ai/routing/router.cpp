/*
 * Hands waiting clients their routes through whichever router is current. Routers form a chain
 * through before_: a new one takes over the waiting queue, and a current one that goes gives it
 * back. Clients queue at the tail and are served from the front, at most 50 a frame.
 */
#include "ai/routing/router.h"

namespace AI {
namespace {

ROUTERI*& CurrentRouter() {
    static ROUTERI* current = nullptr;
    return current;
}

void MoveQueue(GAME::DOUBLELINKED& from, GAME::DOUBLELINKED& to) {
    // Front to tail keeps the order: A, B moved onto X gives X, A, B. The two rings must differ,
    // or the loop would not end.
    while (from.next != &from) {
        GAME::DOUBLELINKED* node = from.next;
        node->Unlink();
        node->LinkAfter(*to.previous);
    }
}

}  // namespace

void ROUTERCLIENTI::Queue() {
    if (!IsQueued())
        LinkAfter(*ROUTERI::Current().Waiting().previous);
}

ROUTERI::ROUTERI() : before_(CurrentRouter()) {
    if (before_ != nullptr)
        MoveQueue(before_->waiting_, waiting_);
    CurrentRouter() = this;
}

ROUTERI::~ROUTERI() {
    if (CurrentRouter() != this)
        return;
    CurrentRouter() = before_;
    if (before_ != nullptr)
        MoveQueue(waiting_, before_->waiting_);
}

int ROUTERI::CountWaiting() const {
    int n = 0;
    for (const GAME::DOUBLELINKED* p = waiting_.next; p != &waiting_; p = p->next) ++n;
    return n;
}

ROUTERI& ROUTERI::Current() {
    if (CurrentRouter() == nullptr)
        SIMPLEROUTER::Instance();
    return *CurrentRouter();
}

SIMPLEROUTER& SIMPLEROUTER::Instance() {
    static SIMPLEROUTER router;
    return router;
}

void SIMPLEROUTER::Process() {
    // A client that wants no route uses up a turn too.
    for (int i = 0; i < kPerFrame; ++i) {
        if (served_.next == &served_) {
            if (waiting_.next == &waiting_)
                return;
            GAME::DOUBLELINKED* first = waiting_.next;
            first->Unlink();
            first->LinkAfter(served_);
        }
        auto* client = static_cast<ROUTERCLIENTI*>(served_.next);
        ROUTE_POINT start, goal;
        const bool wanted = client->GetRequest(&start, &goal);
        // Unlinked before FinishRoute, so that a client may queue itself again from inside that
        // call.
        client->Unlink();
        if (wanted)
            client->FinishRoute(goal, 0);
    }
}

ROUTERCALCULATOR& ROUTERCALCULATOR::Instance() {
    static ROUTERCALCULATOR calculator;
    return calculator;
}

}  // namespace AI
