#pragma once

// The server's combat and object messages on the program's objects: the
// loaded world's ground objects are destroyed, repaired and scored as the
// server says (messages 30, 36 and 72); the player's plane stands for the
// player, its client record the player's own in the arena, so a loss of a
// session object that names the player as its killer asks for the
// statistics again; a session plane's loss with its killer is worded by
// the mission's object types; the other clients' damage to this client's
// planes and hits on the session's ships reach them. The rest waits for
// the units' side and is dropped.

#include <string>

#include "net/hooks/combat_messages.h"

class OBJECT_TYPE_TABLE;
class OBJECT_TYPE_REPORTS;

namespace COCKPIT {

class PROGRAM_PLANE_NETWORK;

class PROGRAM_COMBAT_OBJECTS : public COMBAT_MESSAGES {
public:
    // The mission's object types word the losses in the reports' words
    // (null: none is worded).
    // The planes' states, hits and losses go to the planes' replication; made
    // without it (a test's objects) they reach no plane.
    PROGRAM_COMBAT_OBJECTS(const OBJECT_TYPE_TABLE* types = nullptr, OBJECT_TYPE_REPORTS* reports = nullptr,
                           PROGRAM_PLANE_NETWORK* network = nullptr)
        : types_(types), reports_(reports), network_(network) {}
    bool HasPlayerPlane() override;
    // The own client's id online with a player's plane, else 0.
    std::uint32_t PlayerPlaneClientId() override;
    // The player's plane's ground scores: word 10 for plane types with the
    // first type flag, 11 for the others; -1 without a player's plane.
    int GroundScoreWord() override;
    int GroundObjectCount() override;
    // Message 22: the player's plane destroyed by an existing session
    // object ends the player's flight (result 4, that killer) and makes the
    // next plane; not while the player's plane is in flight state 4.
    // Without a player's plane a network copy of a plane named explodes and
    // goes.
    void ObjectDestroyed(int victim, int killer) override;
    // Messages 23 and 93: the spot given (-1 none) to the queued plane.
    void StartSlotAnswered(const void* plane, int spot) override;
    // Message 28: another client's hit on a plane this client owns.
    void PlaneHit(int target, int shooter, const HIT& hit, int sender) override;
    // Message 29: another client's damage to a plane this client owns.
    void PlaneDamaged(int victim, int shooter, int a, int b, float amount) override;
    void GroundObjectDamaged(int index, bool destroyed, std::uint32_t ageMs, bool burning) override;
    bool GroundObjectBurned(int index, std::string& typeName, int& typeClass) override;
    // Whether the session holds the lost object; a plane's loss with its
    // killing plane goes to the event log (ReportSessionLoss).
    bool ObjectLost(const NET::OBJECT_EVENT& event) override;
    // Message 51: the event goes to the session object it names, when there is one.
    void UnitEvent(int object, int other, int kind, int value) override;
    // Message 55: the named plane's start state, when it differs from the
    // one it holds and that is not -1 (none since its start). State 1 ends
    // its flight and places it again for its start on its airfield (a
    // player's plane started more than 30 times is made afresh first),
    // viewed, engines running; any other state stops its engines.
    void PlaneStart(int object, int state) override;
    // Message 73: a network copy's supplies.
    void PlaneState(int object, const std::uint8_t* record, int length, int sender) override;
    // Message 75: another client's hit on a ship of the session (its copy
    // or one this client sails) reaches its damage when the attacker is a
    // session object too.
    void ShipHit(int ship, int attacker, int kind, float damage, const float offset[3]) override;
    // Message 76: the player's kill of a session plane confirmed: the kill
    // line (text 198) in the event log, the last-kill text, the player's
    // hits on it shown and the score message (text 977) queued. False
    // without a player's plane with a client record or without the plane.
    bool KillConfirmed(int object) override;
    // The last-kill text: the player's last confirmed kill, or who last
    // shot the player down (the planes' state checks set it).
    const std::string& LastKill() const { return lastKill_; }
    void SetLastKill(const std::string& text) { lastKill_ = text; }
    // Message 80: the server's copy of that number goes (a plane's copy with
    // its plane, a ship's with its deck and radar); this client's own
    // objects stay.
    void RemoveObject(int object) override;
    // Message 94: the player's plane's attacker records, or without one
    // every plane's in the world (a dead one's too), follow the attacker's new number.
    void RenumberAttacker(int owner, int oldNumber, int newNumber) override;
    // Another client's plane (its network copy) farther from the position
    // than the arena's information range; false for any other object.
    bool BeyondInformationRange(int object, const float position[3]) override;
    // The stale sweep's drop: as message 80's removal.
    void DropStaleObject(int object) override;

private:
    const OBJECT_TYPE_TABLE* types_;
    OBJECT_TYPE_REPORTS* reports_;
    PROGRAM_PLANE_NETWORK* network_;
    std::string lastKill_;
};

}  // namespace COCKPIT
