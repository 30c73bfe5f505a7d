#pragma once

// The game client's batched traffic: one fixed buffer per message code,
// sent when full, when its key changes or when its due time (the frame's
// game time) has passed: start slots (23, 24), hits (28), damage (29
// through the session's packer, 31, 51), ship hits (75), group values (80),
// scene requests (69, 71), cargo and legion points (105, 112), spent
// paratroopers (115), scene objects (117), and the few single messages the
// planes and the mission send. Every flush after the connection is lost
// only empties its batch.

#include <cstdint>
#include <deque>
#include <vector>

#include "net/session/packer.h"

namespace NET {

class VNET;

class GAME_BATCHES {
public:
    static constexpr int kSlotRecords = 100;
    static constexpr int kHitBuffer = 1452;
    static constexpr int kAmountBuffer = 1456;
    static constexpr int kGroupValues = 1025;
    static constexpr int kMissionGroupRecord = 14;
    static constexpr int kMissionGroups = 300;

    explicit GAME_BATCHES(VNET& client);
    ~GAME_BATCHES();
    GAME_BATCHES(const GAME_BATCHES&) = delete;
    GAME_BATCHES& operator=(const GAME_BATCHES&) = delete;

    // Empties every batch and clears the due times (a new arena).
    void Clear();

    // Start slots: the planes waiting for an answer, in order.
    void QueueCode23Record(const void* plane, int airfield, int planeClass);
    void RequestStartSlot(const void* plane, int airfield, int planeClass, int spot);
    void UnqueuePlane(const void* plane);
    const void* TakeWaitingPlane();
    void QueueCode24Record(int airfield, int spot, int planeClass);
    void FlushCode23();
    void FlushCode24();

    // offset: the hit's place in the target's frame, or null.
    void QueueHitReport(int target, int shooter, int a, int b, int c, float damage, const float* offset);
    void FlushHitReports();
    void QueueDamageRecord(int victim, int shooter, int a, int b, float amount);
    // attacker: the shooter's object number or the complement of its camp.
    void QueueGroundObjectDamage(int attacker, int object, int amount);
    void FlushObjectAmounts();
    void QueueUnitDamage(int attacker, int unit, int amount);
    void FlushUnitAmounts();
    void QueueShipHit(int attacker, int ship, int kind, float damage, const float* offset);
    void FlushShipHits();
    void QueueGroupValue(int group, int value);
    void FlushGroupValues();

    void QueueSceneState(int scene);
    void FlushSceneStates();
    void QueueCode71Value(int scene);
    void FlushCode71(std::int32_t clientId, int arenaIndex);
    void QueueCargoPoint(const float* position, int a, int b, int c);
    void FlushCargoPoints();
    void QueueLegionPoint(const float* position, int legion);
    void FlushLegionPoints();
    void QueueCargoSpent(int camp);
    void FlushCargoSpent();
    void QueueSceneObject(int value, int b, std::int32_t c);
    void FlushSceneObjects();
    // Asks for the mission groups, unless forced at most once in 30 s.
    void RequestMissionGroups(bool force);
    // A mission group of this client for the map, packed as message 26
    // carries it (members: its member count); records past 300 are dropped
    // until the next flush.
    struct MISSION_GROUP_RECORD {
        int members = 0;
        int kind = 0;
        int subKind = 0;
        int values[2] = {};
        int type = 0;
        int second = 0;
        float points[2][2] = {};
        int number = 0;
    };
    void PackMissionGroup(const MISSION_GROUP_RECORD& group);
    // Sends the packed groups and makes them the map's list, as a message
    // 26 from the server would; without any the map's list is emptied.
    void FlushMissionGroups();

    // Every frame: each batch that is due, in the order the server expects.
    void FlushTimedBatches();
    // The mission's end: the combat batches at once.
    void FlushAllBatches();
    // The mission's end: the cargo, legion and spent batches.
    void ClearInGameState();

    // Single messages.
    void SendCode22(int victimOwnerIndex, int victim, int killer);
    void SendCode32(int camp, float chatDistance, int optionBits);
    void SendPlaneStart(int objectNumber, int airfield, int state);
    void SendCode119(int scene);

private:
    struct BATCH {
        BATCH(std::uint8_t code, int header, int capacity) : bytes(static_cast<std::size_t>(capacity), 0) {
            bytes[0] = code;
            used = start = 1 + header;
        }
        std::vector<std::uint8_t> bytes;
        int start;
        int used;
        int count = 0;
        std::uint32_t due = 0;
        int current = -1;  // the merging batches' current record
        bool Empty() const { return used == start; }
        int Room() const { return static_cast<int>(bytes.size()) - used; }
    };

    void Send(BATCH& batch);
    void QueueSlot(BATCH& batch, int airfield, int planeClass, int spot);
    void QueueAmount(BATCH& batch, int first, int second, int amount);
    void QueueGrouped(BATCH& batch, int head, int second, const std::uint8_t* entry, int entryLength);
    bool Due(const BATCH& batch) const;
    std::uint32_t Now() const;

    VNET& client_;
    PACKER damage_;
    std::deque<const void*> waitingPlanes_;
    BATCH slots23_{23, 0, 1 + 3 * kSlotRecords};
    BATCH slots24_{24, 0, 1 + 3 * kSlotRecords};
    BATCH hits_{28, 0, kHitBuffer};
    BATCH objectAmounts_{31, 0, kAmountBuffer};
    BATCH unitAmounts_{51, 0, kAmountBuffer};
    BATCH shipHits_{75, 0, kHitBuffer};
    BATCH groupValues_{80, 1, 2 + 2 * kGroupValues};
    BATCH sceneStates_{69, 0, 1 + 2 * 4096};
    BATCH code71_{71, 6, 7 + 2 * 8192};
    BATCH cargoPoints_{105, 2, 1448 + 10};
    BATCH legionPoints_{112, 7, 1444 + 7};
    BATCH sceneObjects_{117, 6, 1444 + 2};
    BATCH missionGroups_{26, 0, 1 + kMissionGroupRecord* kMissionGroups};
    int spentCamp_ = 255;
    int spentCount_ = 0;
    std::uint32_t spentDue_ = 0;
    std::uint32_t lastGroupRequest_ = 0;
    bool groupRequested_ = false;
};

}  // namespace NET
