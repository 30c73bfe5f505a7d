/*
 * Runs each unit's stack of tasks, linked through next_ from the top down to a single idle task
 * that all units share and that links to itself. To push, a factory is asked whether it refuses
 * the unit, creates the task, and PutOnTop suspends the old top and starts the new one. PopTask
 * ends the top and resumes the task below. Pushing the idle kind ends the whole stack instead. The
 * hostility masks, which units read by their side, and the marker units' functions are here too.
 */
#include "ai/framework/task.h"

#include <cstring>

#include "ai/framework/hostility.h"
#include "ai/framework/unit.h"
#include "ai/framework/unit_factory.h"
#include "ai/ground/marker_units.h"

namespace AI {
namespace {

GAME::DOUBLELINKED& FactoryList(int kind) {
    static GAME::DOUBLELINKED lists[kTaskKindCount];
    // A kind out of range shares the NAction list instead of indexing past the array.
    return lists[kind >= 0 && kind < kTaskKindCount ? kind : kTaskKindNAction];
}

}  // namespace

// The idle factory: it accepts every unit; its task is the shared idle
// task, and making it ends every task above it, top down, resuming none.
class DUMMYTASKFACTORY final : public TASKFACTORYI {
public:
    DUMMYTASKFACTORY() : TASKFACTORYI(kTaskKindNone) {}
    void StartTask(TASKI*, UNITI*) override {}
    void ResumeTask(TASKI*, UNITI*) override {}
    void UpdateTask(TASKI*, UNITI*) override {}
    void SuspendTask(TASKI*, UNITI*) override {}
    void EndTask(TASKI*, UNITI*) override {}
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI* unit, void*) override {
        TASKI& idle = IdleTask();
        // Reads top_ afresh each turn, so a task pushed by an EndTask is ended as well. Attack
        // over Goto over idle ends Attack, then Goto. Each task is off the stack before its
        // EndTask runs.
        while (unit->top_ != &idle) {
            TASKI* task = unit->top_;
            unit->top_ = task->next_;
            task->next_ = &idle;
            task->factory_->EndTask(task, unit);
        }
        return &idle;
    }
};

namespace {

class DUMMYTASK final : public TASKI {
public:
    using TASKI::TASKI;
};

DUMMYTASKFACTORY& IdleFactory() {
    static DUMMYTASKFACTORY& factory = *new DUMMYTASKFACTORY;  // kept to the end: stacks end in its task
    return factory;
}

}  // namespace

const char* TaskKindName(int kind) {
    static const char* const kNames[kTaskKindCount] = {"None",   "Uzer",    "Goto",
                                                       "Attack", "Defence", "NAction"};
    return kind >= 0 && kind < kTaskKindCount ? kNames[kind] : "Invalid";
}

TASKI& IdleTask() {
    // The TASKI constructor must not call IdleTask for this object, as that would re-enter the
    // initialisation of this static. Its test for the idle factory prevents that and leaves next_
    // pointing at the task itself.
    static TASKI& idle = *new DUMMYTASK(IdleFactory());
    return idle;
}

int RegisterMessageType(int& holder) {
    static int nextNumber = 666;
    // A holder must start negative to get a number; later calls return the same one. The first two
    // types registered get 666 and 667.
    if (holder < 0)
        holder = nextNumber++;
    return holder;
}

int TaskCodeMessage() {
    static int type = -1;
    return RegisterMessageType(type);
}

// ---- tasks and factories ----

TASKI::TASKI(TASKFACTORYI& factory) : factory_(&factory), next_(this) {
    // Every task but the idle one starts over the idle task.
    if (factory.Kind() != kTaskKindNone || &factory != &IdleFactory())
        next_ = &IdleTask();
}

const char* TASKI::GetName() const {
    return TaskKindName(Kind());
}

int TASKI::Kind() const {
    return factory_->Kind();
}

TASKFACTORYI::TASKFACTORYI(int kind) : kind_(kind) {
    link_.owner = this;
    // Linking right behind the head puts the newest factory first, so PushTaskOfKind asks it
    // before the older ones.
    link_.LinkAfter(FactoryList(kind));
}

TASKFACTORYI::TASKFACTORYI() : kind_(kTaskKindNone) {
    link_.owner = this;
    link_.LinkAfter(FactoryList(kTaskKindNAction));
}

TASKFACTORYI* TASKFACTORYI::First(int kind) {
    GAME::DOUBLELINKED& head = FactoryList(kind);
    return head.next != &head ? static_cast<LINK*>(head.next)->owner : nullptr;
}

TASKFACTORYI* TASKFACTORYI::NextInList() const {
    // The heads carry no owner: the end of a list reads as null.
    const GAME::DOUBLELINKED* next = link_.next;
    // A head is a bare ring node and no LINK, so it must be recognised before the cast below.
    for (int kind = 0; kind < kTaskKindCount; ++kind)
        if (next == &FactoryList(kind))
            return nullptr;
    return static_cast<const LINK*>(next)->owner;
}

int TASKFACTORYI::PushTask(UNITI* unit, void* param) {
    // Unlike PushTaskOfKind, this path also respects a top task that may not be interrupted. The
    // result is 0 when pushed and 1 otherwise.
    if (unit == nullptr || !unit->IsAlive() || !unit->CanInterruptTask())
        return 1;
    if (Refuse(unit, param) != 0)
        return 1;
    TASKI* task = CreateTask(unit, param);
    if (task == nullptr)
        return 1;
    unit->PutOnTop(task);
    return 0;
}

// ---- the unit's stack ----

void UNITI::PutOnTop(TASKI* task) {
    if (task == &IdleTask()) {
        // The idle factory emptied the stack.
        task->next_ = task;
        top_ = task;
    } else {
        // SuspendTask runs while the old task is still on top, and StartTask once the new one is,
        // so each finds its own task in top_.
        top_->factory_->SuspendTask(top_, this);
        task->next_ = top_;
        top_ = task;
    }
    task->factory_->StartTask(task, this);
    OnTaskStackChanged();
}

int UNITI::PushTaskOfKind(int kind, void* param) {
    if (!IsAlive())
        return 1;
    if (kind == kTaskKindNone) {
        // The idle factory is no member of the list: it always takes it.
        PutOnTop(IdleFactory().CreateTask(this, param));
        return 0;
    }
    for (TASKFACTORYI* factory = TASKFACTORYI::First(kind); factory != nullptr;
         factory = factory->NextInList()) {
        // 0 accepts, 1 ends the whole search, and any other answer passes the unit to the next
        // factory. Answers 2, 2, 0 let the third factory create the task; 2, 1 fails without
        // asking a third.
        const int refused = factory->Refuse(this, param);
        if (refused == 1)
            return 1;
        if (refused != 0)
            continue;
        TASKI* task = factory->CreateTask(this, param);
        if (task == nullptr)
            return 1;
        PutOnTop(task);
        return 0;
    }
    // No factory took the unit, or none is listed for the kind; a flat refusal gives 1 instead.
    return 2;
}

int UNITI::PopTask() {
    if (top_->Kind() == kTaskKindNone)
        return 0;
    TASKI* old = top_;
    TASKI* below = old->next_;
    top_ = below;
    // The old task is fully unlinked before EndTask and not touched after it, so EndTask may
    // change the stack.
    old->next_ = &IdleTask();
    old->factory_->EndTask(old, this);
    // If EndTask pushed or popped something, the task below is no longer simply uncovered and must
    // not be resumed here.
    if (top_ == below)
        top_->factory_->ResumeTask(top_, this);
    if (top_->Kind() == kTaskKindNone) {
        // The payload is a local variable, so a receiver has to read the code during OnMessage and
        // not keep the pointer.
        int code = 3;
        PostTaskMessage(TaskCodeMessage(), &code, nullptr);
    }
    return top_->Kind();
}

TASKI* UNITI::FindActiveTask() const {
    // Ends at the idle task at the latest, whose kind is None. Goto over Attack yields Attack;
    // Goto over idle yields the Goto itself.
    TASKI* task = top_;
    while (task->Kind() == kTaskKindUzer || task->Kind() == kTaskKindGoto) task = task->next_;
    return task->Kind() == kTaskKindNone ? top_ : task;
}

bool UNITI::FindActiveTask(int& kind, const void*& target) const {
    const TASKI* task = FindActiveTask();
    if (task->Kind() == kTaskKindNone)
        return false;
    kind = task->Kind();
    target = task->GetTarget();
    return true;
}

const char* UNITI::GetTaskName() const {
    return top_->GetName();
}

bool UNITI::CanInterruptTask() const {
    return top_->IsInterruptible();
}

void UNITI::PostTaskMessage(int type, void* payload, UNITI* sender) {
    if (sender == nullptr)
        sender = this;
    UNITI* group = sender->GetGroup();
    // A grouped sender's message goes to its group's top task; the sender and this unit are passed
    // along so the receiver can tell them apart.
    UNITI* receiver = group != nullptr ? group : sender;
    receiver->top_->OnMessage(type, payload, sender, this);
}

std::uint32_t UNITI::GetEnemyMask() const {
    return HostilityRow(GetSide());
}

bool UNITI::IsEnemyOf(const UNITI& other) const {
    // Keeps the shift within the 32 bits of the mask.
    const auto bit = static_cast<std::uint32_t>(other.GetSide()) & 31u;
    return (GetEnemyMask() >> bit & 1u) != 0;
}

void UNITI::Destroy() {
    if (UNITFACTORYI* type = GetInfo())
        type->DestroyUnit(this);
}

// ---- hostility ----

namespace {

std::uint32_t (&HostilityTable())[kHostilityRows] {
    static std::uint32_t rows[kHostilityRows] = {};
    return rows;
}

}  // namespace

void InitHostility(int count, bool (*hostile)(int a, int b)) {
    auto& rows = HostilityTable();
    // Cleared before the null test, so a null function leaves no side hostile to another.
    for (auto& row : rows) row = 0;
    if (hostile == nullptr)
        return;
    // Rows and bits are limited separately: a count of 12 fills rows 0 to 8, each with bits 0 to
    // 11.
    const int sides = count < kHostilityRows ? count : kHostilityRows;
    const int columns = count < 32 ? count : 32;
    for (int a = 0; a < sides; ++a)
        for (int b = 0; b < columns; ++b)
            if (hostile(a, b))
                rows[a] |= 1u << b;
}

std::uint32_t HostilityRow(int a) {
    // As unsigned, a negative side becomes a huge number, so one comparison rejects both ends.
    return static_cast<unsigned>(a) < static_cast<unsigned>(kHostilityRows) ? HostilityTable()[a] : 0u;
}

bool AreHostile(int a, int b) {
    // Shifting a 32-bit value by 32 or more is undefined, so such sides are turned away first.
    if (static_cast<unsigned>(b) >= 32u)
        return false;
    return (HostilityRow(a) >> b & 1u) != 0;
}

// ---- marker units ----

DUMMYUNITFACTORY& DummyUnitFactory() {
    static DUMMYUNITFACTORY factory;
    return factory;
}

VECTOR3 DUMMYUNIT2::GetPosition() const {
    if (followed == nullptr)
        return offset;
    // The offset is added along the world axes and does not turn with the followed unit.
    const VECTOR3 p = followed->GetPosition();
    return VECTOR3{p.x + offset.x, p.y + offset.y, p.z + offset.z};
}

VECTOR3 DUMMYUNIT2::GetDirection() const {
    return followed != nullptr ? followed->GetDirection() : VECTOR3{0, 1, 0};
}

UNITI* IsDummyUnit(UNITI* unit) {
    // Recognised by the name text alone, returning the same pointer or null.
    return unit != nullptr && std::strcmp(unit->GetName(), "DUMMY1") == 0 ? unit : nullptr;
}

UNITI* IsDummyUnit2(UNITI* unit) {
    return unit != nullptr && std::strcmp(unit->GetName(), "DUMMY2") == 0 ? unit : nullptr;
}

}  // namespace AI
