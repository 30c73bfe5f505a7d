#pragma once

// Mission groups: every group of computer-controlled objects has a number
// (0 to 255) unique while it exists, a list of members still to be
// announced to the server, and a status record for the strategic map. A
// freed number is the next one given. The flight's network step announces
// the pending members and sends the groups' status records.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MSNGROUP;

// The link every member object carries.
class MSNGROUPOBJECT {
public:
    MSNGROUPOBJECT() = default;
    MSNGROUPOBJECT(const MSNGROUPOBJECT&) = delete;
    MSNGROUPOBJECT& operator=(const MSNGROUPOBJECT&) = delete;
    virtual ~MSNGROUPOBJECT();

    // Whether the object's state report is due (restarting its interval).
    virtual bool StateReportDue() = 0;
    // Queues the object's state with the group value (the group number for
    // a group's first announced member, -1 after it); true when the object
    // has a network number.
    virtual bool AnnounceState(int groupValue) = 0;

    MSNGROUP* PendingGroup() const { return pendingIn_; }

private:
    friend class MSNGROUP;
    friend void SendGroupMemberships();
    MSNGROUP* pendingIn_ = nullptr;
};

// The map status record a group fills for the server, prepared as no
// group: number -1, member count -1 (the unknown size), the rest zero.
struct MSNGROUP_MAP_RECORD {
    std::int32_t number = -1;
    std::int32_t kind = 0;
    std::int32_t subKind = 0;
    // Two further values of the group, 0-7 each.
    std::int32_t values[2] = {0, 0};
    std::int32_t members = -1;
    std::int32_t type = 0;
    std::int32_t second = 0;
    // The two map points (x, y).
    float points[2][2] = {};
    std::string name;
};

class MSNGROUP {
public:
    static constexpr int kNumbers = 256;

    MSNGROUP();
    MSNGROUP(const MSNGROUP&) = delete;
    MSNGROUP& operator=(const MSNGROUP&) = delete;
    virtual ~MSNGROUP();

    // 1 when a new group may be made: a freed number waits or fewer than
    // 256 numbers were handed out. Every creator asks first.
    static int CanAllocate();
    // Makes the member a pending member of the group (at the end of its
    // list; the group moves to the end of the pending groups).
    static void MoveMember(MSNGROUPOBJECT& member, MSNGROUP& group);

    int Number() const { return number_; }
    int PendingCount() const { return static_cast<int>(pending_.size()); }
    // Non-zero when the group has a record to send.
    virtual int FillMapRecord(MSNGROUP_MAP_RECORD& record) = 0;

private:
    friend class MSNGROUPOBJECT;
    friend void SendGroupMemberships();
    friend void SendGroupStatus(const std::function<void(const MSNGROUP_MAP_RECORD&)>&,
                                const std::function<void()>&);
    void DropPending(MSNGROUPOBJECT& member);

    std::vector<MSNGROUPOBJECT*> pending_;
    int number_ = 0;
};

// The pending members of every pending group, front to back: a due member
// is announced, every member leaves the list.
void SendGroupMemberships();
// Each group's map record to the status batch (at most 300), then the batch
// is sent.
inline constexpr int kGroupStatusBatch = 300;
void SendGroupStatus(const std::function<void(const MSNGROUP_MAP_RECORD&)>& add,
                     const std::function<void()>& send);
// Set once a member with a network number was announced; cleared when the
// last group goes.
bool GroupsAnnounced();
int LiveGroupCount();
// Back to no number handed out (tests, program start); only while no group
// lives.
void ResetGroupNumbering();
