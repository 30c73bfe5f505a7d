#pragma once

// Wingmen: a plane held in a slot beside a leader, flown straight through
// the flight model's controllers (FlyInFormation). PT_FLY2WINGMAN follows
// the group's leader, PT_PAIRWINGMAN the member ahead, PT_PLAYERWINGMAN
// flies the user's plane at the place it had beside another plane. One
// instance of each serves every plane: the only value a step keeps is the
// last slot error, for the task's name.

#include <memory>

#include "ai/framework/unit.h"
#include "core/maths/vector.h"
#include "pilots/tasks/task_bases.h"

namespace PILOTS {

class PT_WINGMAN : public PLANE_TASK {
public:
    PT_WINGMAN(AI::TASKFACTORYI& factory, const char* kind) : PLANE_TASK(factory), kind_(kind) {}
    const char* GetName() const override;
    void Start(TASK_PLANE*) override {}
    void Resume(TASK_PLANE*) override {}
    void Update(TASK_PLANE* plane) override { FlyInFormation(*plane); }
    void Finish(TASK_PLANE*) override {}
    void Suspend(TASK_PLANE*) override {}
    // The slot (lateral, along, vertical) and the leader (null: none).
    virtual VECTOR3 GetFormationOffset(TASK_PLANE& plane) = 0;
    virtual AI::UNITI* GetLeader(TASK_PLANE& plane) = 0;
    // One step toward the slot.
    void FlyInFormation(TASK_PLANE& plane);

    VECTOR3 slotError{};  // (lateral, up, forward) in the wingman's axes

private:
    const char* kind_;
};

class PT_FLY2WINGMAN final : public PT_WINGMAN {
public:
    explicit PT_FLY2WINGMAN(AI::TASKFACTORYI& factory) : PT_WINGMAN(factory, "Fly2Wingman") {}
    VECTOR3 GetFormationOffset(TASK_PLANE& plane) override;
    AI::UNITI* GetLeader(TASK_PLANE& plane) override;
};

class PT_PAIRWINGMAN final : public PT_WINGMAN {
public:
    explicit PT_PAIRWINGMAN(AI::TASKFACTORYI& factory) : PT_WINGMAN(factory, "PairWingman") {}
    VECTOR3 GetFormationOffset(TASK_PLANE& plane) override;
    AI::UNITI* GetLeader(TASK_PLANE& plane) override;
};

class PT_PLAYERWINGMAN final : public PT_WINGMAN, public AI::UNITI::REMOVAL_WATCHER {
public:
    explicit PT_PLAYERWINGMAN(AI::TASKFACTORYI& factory) : PT_WINGMAN(factory, "PlayerWingman") {}
    ~PT_PLAYERWINGMAN() override { Drop(); }
    void Start(TASK_PLANE*) override { active = true; }
    void Update(TASK_PLANE* plane) override;
    void Finish(TASK_PLANE*) override;
    VECTOR3 GetFormationOffset(TASK_PLANE&) override { return offset; }
    AI::UNITI* GetLeader(TASK_PLANE&) override { return leader; }
    void OnGunTargetRemoved(AI::UNITI& unit) override;
    // Follows the leader from the plane's present place beside it.
    void Follow(AI::UNITI& plane, AI::UNITI& newLeader);
    void Drop();

    bool active = false;
    VECTOR3 offset{};
    AI::UNITI* leader = nullptr;
};

// A shared wingman for every plane; its factory clears the plane's stack
// before handing it out and never deletes it.
template <class T>
class WINGMAN_FACTORY : public PLANE_TASKFACTORY {
public:
    WINGMAN_FACTORY() { SetKind(AI::kTaskKindGoto); }
    AI::TASKI* CreateTask(AI::UNITI* unit, void*) override {
        if (unit == nullptr)
            return nullptr;
        if (shared_ == nullptr)
            shared_ = std::make_unique<T>(*this);
        unit->PushTaskOfKind(0, nullptr);
        return shared_.get();
    }
    void DeleteTask(AI::TASKI*) override {}
    T* Shared() const { return shared_.get(); }

protected:
    std::unique_ptr<T> shared_;
};

class PT_FLY2WINGMANFACTORY final : public WINGMAN_FACTORY<PT_FLY2WINGMAN> {
public:
    int Refuse(AI::UNITI* unit, void*) override { return IsPlaneUnit(unit) ? 0 : 2; }
};

class PT_PAIRWINGMANFACTORY final : public WINGMAN_FACTORY<PT_PAIRWINGMAN> {
public:
    int Refuse(AI::UNITI* unit, void*) override;
};

// The parameter is the leader; without one the nearest plane of the side.
class PT_PLAYERWINGMANFACTORY final : public WINGMAN_FACTORY<PT_PLAYERWINGMAN> {
public:
    int Refuse(AI::UNITI*, void*) override { return 0; }
    AI::TASKI* CreateTask(AI::UNITI* unit, void* param) override;
};

// How the user's wingman finds its plane and its leader: the user's plane
// (null: none, or not a plane) and the nearest plane of a plane's side
// but itself. The program sets them; tests their own.
struct PLAYER_WINGMAN_LOOKUPS {
    AI::UNITI* (*user)() = nullptr;
    AI::UNITI* (*nearestFriend)(AI::UNITI& plane) = nullptr;
};
PLAYER_WINGMAN_LOOKUPS& PlayerWingmanLookups();

// The formation point's along offset pulled back while the wingman is d
// from its leader flying c (the cosine between their noses) the same way.
float WingmanAlongOffset(float along, float d, float c, float leaderClimb);
// The seconds of the leader's velocity the point leads by at d.
float WingmanLeadSeconds(float d);

}  // namespace PILOTS
