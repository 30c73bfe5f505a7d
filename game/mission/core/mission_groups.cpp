/*
 * Keeps the live groups, the groups with pending members and the freed numbers in one shared
 * state. Constructing a group takes a number and destroying it gives the number back. MoveMember
 * queues a member, and SendGroupMemberships later empties the queue and announces the members that
 * are due. Member and group hold pointers to each other, so either destructor cuts the link.
 */
#include "mission/core/mission_groups.h"

#include <algorithm>

namespace {

struct GROUP_STATE {
    std::vector<MSNGROUP*> all;
    std::vector<MSNGROUP*> pending;
    std::vector<std::uint8_t> freeNumbers;
    int handedOut = 0;
    bool announced = false;
};

GROUP_STATE& State() {
    static GROUP_STATE state;
    return state;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

MSNGROUPOBJECT::~MSNGROUPOBJECT() {
    if (pendingIn_ != nullptr)
        pendingIn_->DropPending(*this);
}

MSNGROUP::MSNGROUP() {
    GROUP_STATE& state = State();
    // Freed numbers are reused last in, first out: after groups 0 and then 2 go, the next group
    // gets 2 and the one after it 0.
    if (state.freeNumbers.empty()) {
        number_ = state.handedOut++;
    } else {
        number_ = state.freeNumbers.back();
        state.freeNumbers.pop_back();
    }
    state.all.push_back(this);
}

MSNGROUP::~MSNGROUP() {
    GROUP_STATE& state = State();
    state.freeNumbers.push_back(static_cast<std::uint8_t>(number_));
    for (MSNGROUPOBJECT* member : pending_) member->pendingIn_ = nullptr;
    pending_.clear();
    Erase(state.pending, this);
    Erase(state.all, this);
    if (state.all.empty())
        state.announced = false;
}

int MSNGROUP::CanAllocate() {
    const GROUP_STATE& state = State();
    return !state.freeNumbers.empty() || state.handedOut < kNumbers ? 1 : 0;
}

void MSNGROUP::DropPending(MSNGROUPOBJECT& member) {
    Erase(pending_, &member);
    member.pendingIn_ = nullptr;
}

void MSNGROUP::MoveMember(MSNGROUPOBJECT& member, MSNGROUP& group) {
    if (member.pendingIn_ != nullptr)
        member.pendingIn_->DropPending(member);
    group.pending_.push_back(&member);
    member.pendingIn_ = &group;
    GROUP_STATE& state = State();
    // Erasing first keeps the group listed once and moves it to the end.
    Erase(state.pending, &group);
    state.pending.push_back(&group);
}

void SendGroupMemberships() {
    GROUP_STATE& state = State();
    while (!state.pending.empty()) {
        MSNGROUP* group = state.pending.front();
        int groupValue = group->number_;
        // Announcing may touch the lists: take the members first.
        const std::vector<MSNGROUPOBJECT*> members = std::move(group->pending_);
        group->pending_.clear();
        for (MSNGROUPOBJECT* member : members) member->pendingIn_ = nullptr;
        for (MSNGROUPOBJECT* member : members) {
            if (!member->StateReportDue())
                continue;
            if (member->AnnounceState(groupValue))
                state.announced = true;
            // Only a due member uses up the number: in group 7 with A not due and B and C due, B
            // is sent 7 and C -1.
            groupValue = -1;
        }
        Erase(state.pending, group);
    }
}

void SendGroupStatus(const std::function<void(const MSNGROUP_MAP_RECORD&)>& add,
                     const std::function<void()>& send) {
    int records = 0;
    for (MSNGROUP* group : State().all) {
        MSNGROUP_MAP_RECORD record;
        // Each group is asked even when the batch is full; only the adding stops at the limit.
        if (group->FillMapRecord(record) != 0 && records < kGroupStatusBatch) {
            add(record);
            ++records;
        }
    }
    send();
}

bool GroupsAnnounced() {
    return State().announced;
}

int LiveGroupCount() {
    return static_cast<int>(State().all.size());
}

void ResetGroupNumbering() {
    GROUP_STATE& state = State();
    // Restarting at 0 while a group lives could give its number out twice.
    if (!state.all.empty())
        return;
    state.freeNumbers.clear();
    state.handedOut = 0;
}
