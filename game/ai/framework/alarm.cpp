#include "ai/framework/alarm.h"

#include "platform/system/clock.h"

namespace AI {
namespace {

using NODE = PRIOTREENODEBASE;

// The empty marker every heap shares: rank 0, its links never read.
NODE& Empty() {
    static NODE empty;
    return empty;
}

struct QUEUE {
    NODE* root = &Empty();
    int count = 0;
    std::uint32_t baseTick = 0;
    std::uint32_t now = 0;  // while running: milliseconds since baseTick
    ALARM* current = nullptr;
    ALARMSYSTEM::CLOCK clock = nullptr;
};

QUEUE& Queue() {
    static QUEUE queue;
    return queue;
}

std::uint32_t DueOf(const NODE* node);

// True when b must come before a.
bool Before(const NODE* a, const NODE* b) {
    return DueOf(b) < DueOf(a);
}

// Merges the heaps a and b as p's right child; the merged top.
NODE* Merge(NODE* p, NODE* a, NODE* b) {
    NODE* const top = p;
    NODE* last = p;
    NODE* first = nullptr;
    while (a != &Empty() && b != &Empty()) {
        NODE*& taken = Before(a, b) ? b : a;
        NODE* node = taken;
        if (last == &Empty())
            first = node;
        else
            last->right = node;
        node->parent = last;
        last = node;
        taken = node->right;
    }
    NODE* rest = a != &Empty() ? a : b;
    if (last == &Empty()) {
        first = rest;
    } else {
        last->right = rest;
    }
    if (rest != &Empty())
        rest->parent = last;
    // Back up the right spine: the left child keeps the longer path.
    for (NODE* node = last; node != &Empty() && node != nullptr; node = node->parent) {
        if (node->left->rank < node->right->rank) {
            NODE* swap = node->left;
            node->left = node->right;
            node->right = swap;
        }
        node->rank = node->right->rank + 1;
        if (node == top)
            break;
    }
    if (top == &Empty()) {
        if (first != nullptr && first != &Empty())
            first->parent = &Empty();
        return first;
    }
    return top;
}

void Release(NODE* node) {
    node->parent = nullptr;
    node->left = node->right = nullptr;
}

void Insert(QUEUE& q, NODE* node) {
    node->rank = 1;
    node->left = node->right = &Empty();
    ++q.count;
    q.root = Merge(&Empty(), q.root, node);
}

void PopMin(QUEUE& q) {
    NODE* old = q.root;
    --q.count;
    q.root = Merge(&Empty(), old->left, old->right);
    Release(old);
}

void Remove(QUEUE& q, NODE* node) {
    if (node == q.root) {
        PopMin(q);
        return;
    }
    --q.count;
    NODE* parent = node->parent;
    if (parent->left == node)
        parent->left = parent->right;
    parent->right = &Empty();
    NODE* l = node->left;
    NODE* r = node->right;
    // Hangs the merged children as the parent's right child and mends the
    // ranks from there up.
    Merge(parent, l, r);
    for (NODE* up = parent->parent; up != &Empty(); up = up->parent) {
        if (up->left->rank < up->right->rank) {
            NODE* swap = up->left;
            up->left = up->right;
            up->right = swap;
        }
        up->rank = up->right->rank + 1;
    }
    Release(node);
}

// Every node of the heap, parents before children.
template <class F>
void ForEach(NODE* node, F&& f) {
    if (node == &Empty())
        return;
    f(node);
    ForEach(node->left, f);
    ForEach(node->right, f);
}

}  // namespace

namespace {
std::uint32_t DueOf(const NODE* node) {
    return static_cast<const ALARM*>(node)->Due();
}
}  // namespace

std::uint32_t ALARMSYSTEM::Tick() {
    const CLOCK clock = Queue().clock;
    return clock != nullptr ? clock() : platform::TickCount();
}

void ALARMSYSTEM::SetClock(CLOCK clock) {
    Queue().clock = clock;
}

int ALARMSYSTEM::Count() {
    return Queue().count;
}

std::uint32_t ALARMSYSTEM::BaseTick() {
    return Queue().baseTick;
}

ALARM::~ALARM() {
    QUEUE& q = Queue();
    if (IsQueued())
        Remove(q, this);
    if (q.current == this)
        q.current = nullptr;
}

void ALARM::Schedule(std::uint32_t delay) {
    QUEUE& q = Queue();
    const std::uint32_t tick = ALARMSYSTEM::Tick();
    if (q.count == 0) {
        // An empty queue starts from this tick; a run under way counts from
        // it too, or a wake would wait as long again as the queue had run.
        q.baseTick = tick;
        q.now = 0;
    }
    std::uint32_t due = tick + delay - q.baseTick;
    if (due <= q.now)
        due = q.now + 1;
    if (IsQueued())
        Remove(q, this);
    if (q.current == this)
        q.current = nullptr;
    due_ = due;
    Insert(q, this);
}

void ALARM::Postpone(std::uint32_t delay) {
    QUEUE& q = Queue();
    const std::uint32_t now = ALARMSYSTEM::Tick() - q.baseTick;
    if (!IsQueued() || due_ <= now) {
        Schedule(delay);
        return;
    }
    const std::uint32_t due = due_ + delay;
    Remove(q, this);
    if (q.current == this)
        q.current = nullptr;
    due_ = due;
    Insert(q, this);
}

void ALARM::Cancel() {
    QUEUE& q = Queue();
    if (!IsQueued())
        return;
    Remove(q, this);
    if (q.current == this)
        q.current = nullptr;
    OnUnqueued();
}

void ALARMSYSTEM::Run() {
    QUEUE& q = Queue();
    if (q.count == 0)
        return;
    q.now = Tick() - q.baseTick;
    const bool rebase = q.now >= kRebaseAfter;
    if (rebase)
        q.now = kRebaseAfter - 1;
    while (q.count != 0 && DueOf(q.root) <= q.now) {
        ALARM* alarm = static_cast<ALARM*>(q.root);
        q.current = alarm;
        alarm->OnAlarm();
        if (q.current == alarm)
            alarm->Cancel();
    }
    q.current = nullptr;
    if (rebase) {
        // Every due time is still above now: the order is kept.
        const std::uint32_t shift = q.now;
        ForEach(q.root, [shift](NODE* node) { static_cast<ALARM*>(node)->due_ -= shift; });
        q.baseTick += shift;
    }
    q.now = 0;
}

void ALARMSYSTEM::ClearAll() {
    QUEUE& q = Queue();
    while (q.count != 0) {
        ALARM* alarm = static_cast<ALARM*>(q.root);
        PopMin(q);
        if (q.current == alarm)
            q.current = nullptr;
        alarm->OnUnqueued();
    }
}

}  // namespace AI
