#pragma once

// The task stack of the computer units. A unit's top task acts; tasks are
// made, started, suspended, resumed, updated and ended by the TASKFACTORYI
// that made them. Factories are kept in one list per task kind, newest
// first; every stack ends in one shared idle task that is never freed.

#include "base/events/receivers.h"

namespace AI {

class UNITI;
class TASKFACTORYI;

// Task kinds; kTaskKindNAction holds the factories made without a kind,
// reached only through their own PushTask.
enum TASK_KIND : int {
    kTaskKindNone = 0,
    kTaskKindUzer = 1,
    kTaskKindGoto = 2,
    kTaskKindAttack = 3,
    kTaskKindDefence = 4,
    kTaskKindNAction = 5,
};
inline constexpr int kTaskKindCount = 6;

// "None", "Uzer", "Goto", "Attack", "Defence", "NAction"; "Invalid" for
// any other number.
const char* TaskKindName(int kind);

class TASKI {
public:
    explicit TASKI(TASKFACTORYI& factory);
    TASKI(const TASKI&) = delete;
    TASKI& operator=(const TASKI&) = delete;
    virtual ~TASKI() = default;

    virtual const char* GetName() const;
    // A task message about subject (type, payload and sending unit).
    virtual void OnMessage(int /*type*/, void* /*payload*/, UNITI* /*sender*/, UNITI* /*subject*/) {}
    // The unit the task works on (a target, or a marker holding a goal).
    virtual UNITI* GetTarget() const { return nullptr; }
    // Whether PushTask may cover this task.
    virtual bool IsInterruptible() const { return true; }

    TASKFACTORYI& Factory() const { return *factory_; }
    int Kind() const;
    TASKI* Next() const { return next_; }

private:
    friend class UNITI;
    friend class DUMMYTASKFACTORY;
    TASKFACTORYI* factory_;
    TASKI* next_;
};

// A task of the unit class T (derived from UNITI).
template <class T>
class TASK : public TASKI {
public:
    using TASKI::TASKI;
    virtual void Start(T* unit) = 0;
    virtual void Resume(T* unit) { Start(unit); }
    virtual void Update(T* unit) = 0;
    virtual void Finish(T* unit) = 0;
    virtual void Suspend(T* unit) { Finish(unit); }
};

class TASKFACTORYI {
public:
    // Linked at the front of the kind's list.
    explicit TASKFACTORYI(int kind);
    // Kind 0, linked at the front of the list of kind 5: reached only
    // through PushTask on the factory itself.
    TASKFACTORYI();
    TASKFACTORYI(const TASKFACTORYI&) = delete;
    TASKFACTORYI& operator=(const TASKFACTORYI&) = delete;
    virtual ~TASKFACTORYI() = default;  // the link leaves its list

    virtual void StartTask(TASKI* task, UNITI* unit) = 0;
    virtual void ResumeTask(TASKI* task, UNITI* unit) = 0;
    virtual void UpdateTask(TASKI* task, UNITI* unit) = 0;
    virtual void SuspendTask(TASKI* task, UNITI* unit) = 0;
    // The task leaves the stack for good; the factory frees it.
    virtual void EndTask(TASKI* task, UNITI* unit) = 0;
    // 0 accept, 1 refuse and stop the search, other: the next factory tries.
    virtual int Refuse(UNITI* unit, void* param) = 0;
    virtual TASKI* CreateTask(UNITI* unit, void* param) = 0;

    // 0 pushed, 1 not pushed (dead unit, top task not interruptible,
    // refused or not made).
    int PushTask(UNITI* unit, void* param);

    int Kind() const { return kind_; }
    // Classes built on the default constructor store their kind here.
    void SetKind(int kind) { kind_ = kind; }

    // The first factory of a kind's list (newest), the one after this in
    // its list; null at the end.
    static TASKFACTORYI* First(int kind);
    TASKFACTORYI* NextInList() const;

private:
    struct LINK : GAME::DOUBLELINKED {
        TASKFACTORYI* owner = nullptr;
    };
    LINK link_;
    int kind_;
};

template <class T>
class TASKFACTORY : public TASKFACTORYI {
public:
    using TASKFACTORYI::TASKFACTORYI;
    void StartTask(TASKI* task, UNITI* unit) override { Of(task)->Start(As(unit)); }
    void ResumeTask(TASKI* task, UNITI* unit) override { Of(task)->Resume(As(unit)); }
    void UpdateTask(TASKI* task, UNITI* unit) override { Of(task)->Update(As(unit)); }
    void SuspendTask(TASKI* task, UNITI* unit) override { Of(task)->Suspend(As(unit)); }
    void EndTask(TASKI* task, UNITI* unit) override {
        Of(task)->Finish(As(unit));
        DeleteTask(task);
    }
    virtual void DeleteTask(TASKI* task) = 0;

private:
    static TASK<T>* Of(TASKI* task) { return static_cast<TASK<T>*>(task); }
    static T* As(UNITI* unit) { return unit != nullptr ? static_cast<T*>(unit) : nullptr; }
};

// The shared idle task every stack ends in (its next is itself).
TASKI& IdleTask();

// The task-code message: its payload is an int code that receivers may
// overwrite as an answer. Codes: 1 a member left its group, 2 a member
// joined, 3 the unit's stack became idle, 5 a query.
int TaskCodeMessage();
// A program-wide message-type number, given from 666 on first use.
int RegisterMessageType(int& holder);

}  // namespace AI
