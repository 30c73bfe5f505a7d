#pragma once

// The group's 'Defence' strategies over one base, PLNSTRATEGYPATROLBASE:
// the patrol of an area (PLNSTRATEGYPATROL by PATROLFACTORY, the leader
// round a circle of at least 5000 about the area's centre) and the escort
// of a friendly group (PLNSTRATEGYESCORT by ESCORTFACTORY, the leader
// keeping station beside the escorted leader). The others fly as wingmen;
// every step ten more planes of the world's list are looked at for the
// nearest hostile one in the search area, and one held for more than 75
// steps is attacked by the group (the group attack strategy above, which
// asks every step whether it may go on). The strategy ends when the leader
// or half the others have spent their fuel or weapons, and sends the group
// home. Like the route strategy it is one object with the group's task,
// the leader's task and the leader task's factory. Points are in the
// units' frame (x, north, up).

#include <cstdint>
#include <vector>

#include "pilots/tasks/fly_to.h"

namespace PILOTS {

// The world's planes in their order; the program's unless a test sets its own.
using PATROL_PLANE_LIST = std::vector<AI::UNITI*> (*)();
PATROL_PLANE_LIST& PatrolPlaneList();

class PLNSTRATEGYPATROLBASE : public GROUP_TASK {
public:
    explicit PLNSTRATEGYPATROLBASE(AI::TASKFACTORYI& factory);
    void Start(TASK_GROUP* group) override;
    void Resume(TASK_GROUP* group) override;
    void Update(TASK_GROUP* group) override;
    void Finish(TASK_GROUP* group) override;
    void Suspend(TASK_GROUP* group) override;
    void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI* subject) override;

    // The leader's next point once it arrived; false ends the strategy.
    virtual bool NextDestination(TASK_PLANE& leader) = 0;
    // Where targets are looked for; false: nowhere now.
    virtual bool GetSearchArea(VECTOR3& centre, float& radius) = 0;
    // Whether a held target is attacked, and whether the attack on it goes on.
    virtual bool AcceptTarget(const VECTOR3& leader, const VECTOR3& target) const = 0;
    virtual bool MayContinue(const VECTOR3& leader, const VECTOR3& target) const = 0;
    virtual bool MayDepart(TASK_GROUP& group) const = 0;

    VECTOR3 destination{};
    float tolerance = 200.0f;
    int count = 0;
    // -1 waiting to depart, 0 hand out wingman tasks, 1 departing, 2 all airborne.
    int phase = -1;
    float throttleBias = 0.0f;
    bool arrived = true;
    // Weak references by unit handle: the target held and the scan's place.
    std::uint32_t target = 0, cursor = 0;

protected:
    // The destination a quarter turn round a circle about the point from the leader.
    void QuarterTurnRound(const VECTOR3& point, float r, TASK_PLANE& leader);
    // The leader's steering state.
    int& LeaderSteering() { return leaderTask_.state; }
    AI::UNITI* group_ = nullptr;

private:
    // True when the group is spent and the strategy ended.
    bool EndedForSpent(TASK_GROUP& group);
    void Search(TASK_GROUP& group);

    class LEADER_FACTORY final : public PLANE_TASKFACTORY {
    public:
        explicit LEADER_FACTORY(PLNSTRATEGYPATROLBASE& owner) : owner_(owner) {
            SetKind(AI::kTaskKindDefence);
        }
        int Refuse(AI::UNITI*, void*) override { return 0; }
        AI::TASKI* CreateTask(AI::UNITI*, void*) override;
        void DeleteTask(AI::TASKI*) override {}

    private:
        PLNSTRATEGYPATROLBASE& owner_;
    };
    class LEADER_TASK final : public PLNTASKFLYTO {
    public:
        LEADER_TASK(LEADER_FACTORY& factory, PLNSTRATEGYPATROLBASE& owner)
            : PLNTASKFLYTO(factory), owner_(owner) {}
        void Update(TASK_PLANE* plane) override;
        void OnMessage(int type, void* payload, AI::UNITI* sender, AI::UNITI* subject) override {
            owner_.OnMessage(type, payload, sender, subject);
        }

    private:
        PLNSTRATEGYPATROLBASE& owner_;
    };

    LEADER_FACTORY leaderFactory_;
    LEADER_TASK leaderTask_;
};

class PLNSTRATEGYPATROL final : public PLNSTRATEGYPATROLBASE {
public:
    PLNSTRATEGYPATROL(AI::TASKFACTORYI& factory, const VECTOR3& centre, float radius);
    const char* GetName() const override;
    bool NextDestination(TASK_PLANE& leader) override;
    bool GetSearchArea(VECTOR3& c, float& r) override;
    bool AcceptTarget(const VECTOR3& leader, const VECTOR3& target) const override;
    bool MayContinue(const VECTOR3& leader, const VECTOR3& target) const override;
    bool MayDepart(TASK_GROUP&) const override { return true; }

    VECTOR3 centre{};
    float radius = 5000.0f;
};

class PLNSTRATEGYESCORT final : public PLNSTRATEGYPATROLBASE, public AI::UNITI::REMOVAL_WATCHER {
public:
    PLNSTRATEGYESCORT(AI::TASKFACTORYI& factory, AI::UNITI& escorted);
    ~PLNSTRATEGYESCORT() override;
    const char* GetName() const override;
    bool NextDestination(TASK_PLANE& leader) override;
    bool GetSearchArea(VECTOR3& c, float& r) override;
    bool AcceptTarget(const VECTOR3& leader, const VECTOR3& target) const override;
    bool MayContinue(const VECTOR3& leader, const VECTOR3& target) const override;
    bool MayDepart(TASK_GROUP& group) const override;
    void OnGunTargetRemoved(AI::UNITI& unit) override;

    AI::UNITI* escorted = nullptr;

private:
    // The escorted leader, null without one.
    AI::UNITI* EscortedLeader() const;
    bool KeepStation(TASK_PLANE& plane, AI::UNITI& leader);
};

class PATROLFACTORY final : public GROUP_TASKFACTORY {
public:
    PATROLFACTORY() : GROUP_TASKFACTORY(AI::kTaskKindDefence) {}
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

class ESCORTFACTORY final : public GROUP_TASKFACTORY {
public:
    ESCORTFACTORY() : GROUP_TASKFACTORY(AI::kTaskKindDefence) {}
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
    void DeleteTask(AI::TASKI* task) override { delete task; }
};

}  // namespace PILOTS
