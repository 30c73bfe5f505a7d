#pragma once

// The planes in the network game over the game client (NET::VNET): an owned
// plane is registered with the session under its creation record and sends
// its state records and message 73 through it; a creation record of another
// client's plane makes its network copy, which takes the states and message
// 73 the session routes to it. Each tick (ReplicatePlanes) the owned planes
// in the world announce themselves once and then send their states at their
// interval (the player's plane sends its own with the mission's network
// step), and the copies blend toward their newest state. Offline (no game
// client) nothing is registered or sent. When the server deletes a plane
// with a record of its destruction (kinds 3-5 and 7-9, reason 5 shot down
// or 6 destroyed), the loss is worded once by the killer's object type, and
// the plane explodes (6) or is put down and stopped (5). The parachutists
// go the same way (kind 2): a local one registers when born and sends its
// state records every 250 ms, another client's record makes its copy in the
// program's parachutist list, which follows its owner's states.

#include <cstdint>
#include <map>
#include <memory>

#include "net/client/object_events.h"
#include "net/hooks/object_makers.h"
#include "planes/replication/plane_network.h"

class OBJECT_TYPE_TABLE;
class OBJECT_TYPE_REPORTS;

namespace PLANES {
class PARACHUTER;
}

namespace COCKPIT {

class PLANE_NET_OBJECT;
class PARACHUTER_NET_OBJECT;

// A server's record of an object's destruction: kinds 3-5 and 7-9 with
// reason 5 (shot down) or 6 (destroyed).
constexpr int kShotDownReason = 5;
constexpr int kDestroyedReason = 6;
inline bool IsDestructionRecord(const NET::OBJECT_EVENT& event) {
    const bool killerKind = (event.kind >= 3 && event.kind <= 5) || (event.kind >= 7 && event.kind <= 9);
    return killerKind && (event.reason == kShotDownReason || event.reason == kDestroyedReason);
}

class PROGRAM_PLANE_NETWORK : public PLANES::PLANE_NETWORK, public NETWORK_OBJECT_MAKERS {
public:
    PROGRAM_PLANE_NETWORK();
    ~PROGRAM_PLANE_NETWORK() override;
    PROGRAM_PLANE_NETWORK(const PROGRAM_PLANE_NETWORK&) = delete;
    PROGRAM_PLANE_NETWORK& operator=(const PROGRAM_PLANE_NETWORK&) = delete;

    // PLANES::PLANE_NETWORK
    bool SendingStopped() override;
    bool RegisterPlane(PLANES::PLANE& plane, const std::uint8_t* record, int length) override;
    void SendPlaneState(PLANES::PLANE& plane, const std::uint8_t* record, int length, bool urgent,
                        int kind) override;
    void SendMessage(const std::uint8_t* message, int length) override;

    // NETWORK_OBJECT_MAKERS: planes of kinds 1 and 8, parachutists of kind 2;
    // no other kind is made yet.
    MADE MakeObject(int kind, int camp, bool player, int owner, int number, const std::uint8_t* record,
                    int length) override;
    void RemoveObject(NET::OBJECT* object) override;

    // Message 73 (the bytes after the code and object number) for the copy
    // of that number, from its owner; dropped for any other object and
    // from any other sender (-1: the transport named none).
    void OnSupplies(int number, const std::uint8_t* body, int length, int sender = -1);
    // The tick's pass over the planes in the world, then the parachutists.
    void ReplicatePlanes(std::uint32_t now);
    // The tick's pass over the program's parachutists: the new local ones
    // register, the numbered ones send their states when due, the finished
    // ones leave the session.
    void ReplicateParachutists(std::uint32_t now);
    // The parachutist copy of a session object number, null when none (or
    // it already finished).
    PLANES::PARACHUTER* ParachuterCopyOf(int number) const;
    // The local parachutist registered under a session object number.
    PLANES::PARACHUTER* OwnedParachuter(int number) const;
    // A hit another client computed against its copy of one of this
    // client's planes (message 28): applied only on a plane this client
    // owns, with the shooter one of the session's network copies owned by
    // the sending client (any remote client while the transport names no
    // sender, -1); the point comes in the plane's axes, the strength as sent.
    void OnHitReport(int target, int shooter, int weapon, int sourceClass, int section, float strength,
                     const float offset[3], int sender = -1);
    // A damage record another client sent (message 29): the owned plane
    // of the victim's number takes the amount from the shooter's copy with
    // the weapon and section, no point; a section outside the table, a
    // non-positive amount or an unknown plane drops it, a large amount is
    // cut to a hit report's largest.
    void OnDamageRecord(int victim, int shooter, int weapon, int section, float amount, int sender = -1);
    // The network copy of a session object number, null when none.
    PLANES::PLANE* CopyOf(int number) const;
    // The copy of the number when a message from the sender may speak for
    // it: its owner is a remote client of the session, and the sender when
    // the transport names one (sender >= 0); null otherwise.
    PLANES::PLANE* CopySentBy(int number, int sender) const;
    // The owned plane registered under a session object number, null when none.
    PLANES::PLANE* OwnedPlane(int number) const;

    // The mission's object types word the destruction records in the
    // reports' words (null: none is worded).
    void SetLossReports(const OBJECT_TYPE_TABLE* types, OBJECT_TYPE_REPORTS* reports);
    const OBJECT_TYPE_TABLE* LossTypes() const { return types_; }
    OBJECT_TYPE_REPORTS* LossReports() const { return reports_; }
    // A deletion record the server sent for the object's plane.
    void OnDestructionRecord(PLANE_NET_OBJECT& object, const NET::OBJECT_EVENT& event);

private:
    void DropGoneRegistrations();
    // The copy of another client's parachutist from its creation record.
    MADE MakeParachuter(int owner, const std::uint8_t* record, int length);
    // A parachutist's record the session deleted: false when it is none.
    bool RemoveParachuter(NET::OBJECT* object);
    std::map<const PLANES::PLANE*, std::unique_ptr<PLANE_NET_OBJECT>> owned_;
    // The local parachutists' registrations by serial.
    std::map<std::uint32_t, std::unique_ptr<PARACHUTER_NET_OBJECT>> ownedParachuters_;
    const OBJECT_TYPE_TABLE* types_ = nullptr;
    OBJECT_TYPE_REPORTS* reports_ = nullptr;
};

}  // namespace COCKPIT
