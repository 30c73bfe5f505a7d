#pragma once

// The tasks of a single ship. One steering law (SteerShipTo) drives them
// all toward a point; they differ in where the point comes from and when
// they end: a fixed point (ends on arrival), the leader's point of a group
// strategy (ends and marks itself reached), the column follower's point
// from the ships ahead and behind, the escort's place around another group
// (never ends by itself), and the wait (the ship stops).

#include "ai/framework/task.h"
#include "units/ships/ship_group.h"

namespace AI {

struct SHIP_POINT {
    float x = 0, y = 0;
};

// One step of the law toward the point for a member: a group's leader
// keeps its engine at 0.9 while the group is escorted. True on arrival
// (and for a dead ship).
bool SteerMember(SHIP_MEMBER& ship, const SHIP_POINT& target);

class SHIPTASKGOTO : public TASK<SHIP_MEMBER> {
public:
    using TASK<SHIP_MEMBER>::TASK;
    void Start(SHIP_MEMBER* ship) override;
    void Finish(SHIP_MEMBER* ship) override;
    // The law toward GetTargetPoint, then the ending rule.
    void Update(SHIP_MEMBER* ship) override;
    virtual SHIP_POINT GetTargetPoint(SHIP_MEMBER& ship) = 0;

protected:
    // The task's ending rule after a step (arrived: on arrival or dead).
    virtual void OnStep(SHIP_MEMBER& ship, bool arrived) = 0;
};

class SHIPTASKGOTOORG2 final : public SHIPTASKGOTO {
public:
    SHIPTASKGOTOORG2(TASKFACTORYI& factory, const SHIP_POINT& at) : SHIPTASKGOTO(factory), point(at) {}
    SHIP_POINT GetTargetPoint(SHIP_MEMBER&) override { return point; }
    SHIP_POINT point;

protected:
    void OnStep(SHIP_MEMBER& ship, bool arrived) override;
};

class SHIPTASKGOTOORG2NEXT final : public SHIPTASKGOTO {
public:
    using SHIPTASKGOTO::SHIPTASKGOTO;
    void Start(SHIP_MEMBER* ship) override;
    SHIP_POINT GetTargetPoint(SHIP_MEMBER&) override { return point; }
    SHIP_POINT point;
    int reached = 0;

protected:
    void OnStep(SHIP_MEMBER& ship, bool arrived) override;
};

// The column follower (one object for every ship).
class SHIPTASKFOLLOWPREV final : public SHIPTASKGOTO {
public:
    using SHIPTASKGOTO::SHIPTASKGOTO;
    // A blend of the places behind the ship ahead, behind the one before it
    // and ahead of the one behind; without a ship ahead the task pops and
    // the ship's own position is the point.
    SHIP_POINT GetTargetPoint(SHIP_MEMBER& ship) override;

protected:
    void OnStep(SHIP_MEMBER& ship, bool arrived) override;
};

// The escort (one object for every ship): its place by its formation index
// around the group its own group defends.
class SHIPTASKFOLLOWORDER final : public SHIPTASKGOTO {
public:
    using SHIPTASKGOTO::SHIPTASKGOTO;
    SHIP_POINT GetTargetPoint(SHIP_MEMBER& ship) override;

protected:
    void OnStep(SHIP_MEMBER&, bool) override {}
};

class SHIPTASKWAIT final : public TASK<SHIP_MEMBER> {
public:
    using TASK<SHIP_MEMBER>::TASK;
    void Start(SHIP_MEMBER* ship) override;
    void Update(SHIP_MEMBER*) override {}
    void Finish(SHIP_MEMBER* ship) override { Start(ship); }
};

// Kind 2, registered on first use: a ship and a goal unit; a new go-to
// toward the goal's position.
class SHIPTASKGOTOORG2FACTORY final : public TASKFACTORY<SHIP_MEMBER> {
public:
    SHIPTASKGOTOORG2FACTORY() : TASKFACTORY<SHIP_MEMBER>(kTaskKindGoto) {}
    int Refuse(UNITI* unit, void* param) override;
    TASKI* CreateTask(UNITI* unit, void* param) override;
    void DeleteTask(TASKI* task) override { delete task; }
    static SHIPTASKGOTOORG2FACTORY& Instance();
};

// Unregistered (pushed directly), kind 2: the shared follower and escort.
class SHIPTASKFOLLOWPREVFACTORY final : public TASKFACTORY<SHIP_MEMBER> {
public:
    SHIPTASKFOLLOWPREVFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI*, void*) override { return &task_; }
    void DeleteTask(TASKI*) override {}
    static SHIPTASKFOLLOWPREVFACTORY& Instance();

private:
    SHIPTASKFOLLOWPREV task_{*this};
};

class SHIPTASKFOLLOWORDERFACTORY final : public TASKFACTORY<SHIP_MEMBER> {
public:
    SHIPTASKFOLLOWORDERFACTORY() { SetKind(kTaskKindGoto); }
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI*, void*) override { return &task_; }
    void DeleteTask(TASKI*) override {}
    static SHIPTASKFOLLOWORDERFACTORY& Instance();

private:
    SHIPTASKFOLLOWORDER task_{*this};
};

// The escort's place for a ship of radius R and index k around G (none:
// false). Exposed for the benchmark and tests.
bool EscortPoint(const SHIPGROUP& defended, float radius, int k, SHIP_POINT* out);

}  // namespace AI
