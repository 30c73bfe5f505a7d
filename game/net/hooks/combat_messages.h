#pragma once

// What the game client hands the game objects of the server's combat and
// object messages: planes hit, damaged, destroyed, started or removed,
// start slots given, ground objects destroyed or repaired, units' events,
// ships hit, lost objects and renumbered attackers. Records arrive decoded
// and checked against the message's length, negative object numbers and
// the ground object table; the objects' owner skips numbers it does not
// know. The shell installs it.

#include <cstdint>
#include <string>

#include "net/client/object_events.h"

struct COMBAT_MESSAGES {
    static constexpr const char* kInterfaceName = "COMBAT_MESSAGES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~COMBAT_MESSAGES();

    // A hit of a plane's shot: the hit routine's three values, the damage and
    // the offset from the target in its own frame (zero without one).
    struct HIT {
        int a = 0;
        int b = 0;
        int c = 0;
        float damage = 0;
        float offset[3] = {};
    };

    // The player's plane: whether there is one, the client id of its client
    // record (0 without one), and the statistics word its ground scores go
    // to (10 or 11 by its type; -1 when it has no pilot).
    virtual bool HasPlayerPlane() = 0;
    virtual std::uint32_t PlayerPlaneClientId() = 0;
    virtual int GroundScoreWord() = 0;
    // The ground objects of the loaded world, 0 when none are loaded.
    virtual int GroundObjectCount() = 0;

    // The server's word that the victim is destroyed by the killer.
    virtual void ObjectDestroyed(int victim, int killer) = 0;
    // The answer to a plane's start-slot request: the spot, -1 for none.
    virtual void StartSlotAnswered(const void* plane, int spot) = 0;
    // A hit report (28) and a plane's supplies (73) from another client:
    // sender is the session's number of the client that sent the message,
    // -1 when the transport does not name it. The handler applies them only
    // on objects whose owner may have sent them.
    virtual void PlaneHit(int target, int shooter, const HIT& hit, int sender) = 0;
    virtual void PlaneDamaged(int victim, int shooter, int a, int b, float amount) = 0;
    // A ground object destroyed (its age in ms, burning or not) or repaired.
    virtual void GroundObjectDamaged(int index, bool destroyed, std::uint32_t ageMs, bool burning) = 0;
    // A ground object destroyed and burning for the player's score line:
    // answers false when it does not exist, else its type's name and class.
    virtual bool GroundObjectBurned(int index, std::string& typeName, int& typeClass) = 0;
    // A lost object announced: answers whether the object exists.
    virtual bool ObjectLost(const NET::OBJECT_EVENT& event) = 0;
    // A computer unit's event (other -1: none).
    virtual void UnitEvent(int object, int other, int kind, int value) = 0;
    virtual void PlaneStart(int object, int state) = 0;
    virtual void PlaneState(int object, const std::uint8_t* record, int length, int sender) = 0;
    virtual void ShipHit(int ship, int attacker, int kind, float damage, const float offset[3]) = 0;
    // The player's kill of the object confirmed: answers whether it was
    // taken (a player plane with a client record and the object exists).
    virtual bool KillConfirmed(int object) = 0;
    virtual void RemoveObject(int object) = 0;
    virtual void RenumberAttacker(int owner, int oldNumber, int newNumber) = 0;
    // The stale-object sweep: whether a remote-controlled object lies beyond
    // the game definition's information range of the position, and the
    // removal of a stale object (a ship's airfield and radar first).
    virtual bool BeyondInformationRange(int object, const float position[3]) = 0;
    virtual void DropStaleObject(int object) = 0;
};
