/*
 * Gathers small game records into larger messages and sends them through the client. The queue
 * methods append to one buffer per message; a record that does not fit, or that needs a different
 * header key, commonly forces a send first, while the code 71 and mission group buffers drop what
 * exceeds them. The flush methods fill in late header fields where there are some and hand the
 * buffer to Send, which empties it. FlushTimedBatches is the periodic driver and compares the
 * deadlines with the session's frame time. Planes waiting for a start slot stand in a first-in,
 * first-out queue beside the buffers, and a few short messages bypass the buffers altogether.
 */
#include "net/client/batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/events/game_clock.h"
#include "base/events/named_events.h"
#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_codes.h"
#include "net/client/message_handlers.h"
#include "net/hooks/world_messages.h"
#include "net/session/session_times.h"

namespace NET {

namespace {

// The hit, ship hit and amount intervals run from the last flush, so they cap the sending rate.
// The point, scene object and spent intervals restart with each queued record, so those batches go
// out after a pause in the queueing.
constexpr std::uint32_t kHitInterval = 500;
constexpr std::uint32_t kShipHitInterval = 1000;
constexpr std::uint32_t kPointInterval = 5000;
constexpr std::uint32_t kSceneObjectInterval = 3000;
constexpr std::uint32_t kSpentInterval = 750;
constexpr std::uint32_t kGroupRequestInterval = 30000;
// Shared by two layouts that must both stay 9 bytes: a hit is three bytes, a 16-bit damage and a
// 32-bit point; a ship hit is one byte, a 16-bit damage and three 16-bit offsets.
constexpr int kHitEntry = 9;
constexpr int kGroupHeader = 5;
constexpr int kAmountRecord = 6;
// The limits are compared with the used length of the buffer, so they bound the whole message
// including its code and header, not just the records.
constexpr int kCargoLimit = 1448;
constexpr int kLegionLimit = 1444;
constexpr int kSceneObjectLimit = 1444;

// Scales to a whole number, dropping the fraction towards zero, and holds it within the limit on
// both sides. With scale 100 and limit 2047, 3.456 gives 345 and 25.0 gives 2047.
int Clamp(float value, float scale, int limit) {
    const int scaled = static_cast<int>(value * scale);
    return std::clamp(scaled, -limit, limit);
}

int Truncated16(float value) {
    return std::clamp(static_cast<int>(value), 0, 65535);
}

}  // namespace

// The damage packer follows the network time: when the clock changes its
// next flush restarts from the game time now.
GAME_BATCHES::GAME_BATCHES(VNET& client) : client_(client), damage_(client, 29, kHitInterval) {
    // The handler captures this object, and the object is also the owner it is registered under,
    // which is what lets the destructor remove it.
    GAME::EVENTS::Add("NetworkSyncTime", this, this, [this](int) { damage_.Rearm(); });
}

// Without this removal a later NetworkSyncTime event would call into a destroyed object.
GAME_BATCHES::~GAME_BATCHES() {
    GAME::EVENTS::RemoveAllOf(this);
}

std::uint32_t GAME_BATCHES::Now() const {
    return SESSION_TIMES::Current().FrameTime();
}

bool GAME_BATCHES::Due(const BATCH& batch) const {
    // The signed difference keeps the test right when the 32-bit clock wraps: with due at
    // 0xFFFFFFF0 and now at 0x10 the difference is 32, so the batch is due, though now is the
    // smaller number.
    return !batch.Empty() && static_cast<std::int32_t>(Now() - batch.due) >= 0;
}

void GAME_BATCHES::Send(BATCH& batch) {
    // While the client has stopped sending, the records are discarded, not kept for later: the
    // reset below runs either way.
    if (!batch.Empty() && !client_.StopSending())
        client_.SendGame(batch.bytes.data(), batch.used);
    batch.used = batch.start;
    batch.count = 0;
    // No group or record is current in an emptied buffer. A stale offset here would make the next
    // entry join a header that has already been sent.
    batch.current = -1;
}

// Drops what is queued without sending it, unlike the flush methods. It also zeroes the deadlines,
// forgets the waiting planes and sets the spent camp to 255, which stands for no camp.
void GAME_BATCHES::Clear() {
    for (BATCH* batch :
         {&slots23_, &slots24_, &hits_, &objectAmounts_, &unitAmounts_, &shipHits_, &groupValues_,
          &sceneStates_, &code71_, &cargoPoints_, &legionPoints_, &sceneObjects_, &missionGroups_}) {
        batch->used = batch->start;
        batch->count = 0;
        batch->current = -1;
        batch->due = 0;
    }
    waitingPlanes_.clear();
    spentCamp_ = 255;
    spentCount_ = 0;
    spentDue_ = 0;
}

// ---- start slots ----

void GAME_BATCHES::QueueSlot(BATCH& batch, int airfield, int planeClass, int spot) {
    if (batch.count >= kSlotRecords)
        Send(batch);
    std::uint8_t* record = batch.bytes.data() + batch.used;
    record[0] = static_cast<std::uint8_t>(airfield);
    record[1] = static_cast<std::uint8_t>(planeClass);
    record[2] = static_cast<std::uint8_t>(spot);
    batch.used += 3;
    ++batch.count;
    // A player's program sends its record at once, as a message of one. The AI host collects
    // records until the batch is full or is flushed.
    if (!client_.AiHost() || batch.count >= kSlotRecords)
        Send(batch);
}

void GAME_BATCHES::QueueCode23Record(const void* plane, int airfield, int planeClass) {
    // The plane enters the queue before its record can be sent, so the queue keeps the order of
    // the records. The same queue serves RequestStartSlot.
    waitingPlanes_.push_back(plane);
    QueueSlot(slots23_, airfield, planeClass, 255);
}

void GAME_BATCHES::RequestStartSlot(const void* plane, int airfield, int planeClass, int spot) {
    // A negative spot is sent as 0; cast directly, -1 would go out as 255.
    const std::uint8_t message[4] = {93, static_cast<std::uint8_t>(airfield),
                                     static_cast<std::uint8_t>(planeClass),
                                     static_cast<std::uint8_t>(spot < 0 ? 0 : spot)};
    client_.SendGame(message, sizeof message);
    waitingPlanes_.push_back(plane);
}

// Removes each entry of the plane, since one plane may have been queued more than once. The queue
// holds bare pointers and does not own them, so a plane must be taken out before it is destroyed
// or TakeWaitingPlane could return a dangling pointer.
void GAME_BATCHES::UnqueuePlane(const void* plane) {
    waitingPlanes_.erase(std::remove(waitingPlanes_.begin(), waitingPlanes_.end(), plane),
                         waitingPlanes_.end());
}

// Hands out the plane that has waited longest and removes it, so a second call gives the next one;
// null means that none is waiting.
const void* GAME_BATCHES::TakeWaitingPlane() {
    if (waitingPlanes_.empty())
        return nullptr;
    const void* plane = waitingPlanes_.front();
    waitingPlanes_.pop_front();
    return plane;
}

void GAME_BATCHES::QueueCode24Record(int airfield, int spot, int planeClass) {
    // A negative number means there is no slot to report. Stored in a byte it would turn into a
    // valid-looking value, -1 into 255.
    if (airfield < 0 || spot < 0)
        return;
    QueueSlot(slots24_, airfield, planeClass, spot);
}

void GAME_BATCHES::FlushCode23() {
    Send(slots23_);
}

void GAME_BATCHES::FlushCode24() {
    Send(slots24_);
}

// ---- hits and damage ----

// Consecutive entries of one pair share a group header; a group is
// started after a flush when it would not fit, and the batch is flushed
// before an entry that would not.
void GAME_BATCHES::QueueGrouped(BATCH& batch, int head, int second, const std::uint8_t* entry,
                                int entryLength) {
    // The keys are compared by their low 16 bits because that is how the header stores them. The
    // entry count is a single byte, so the 256th entry of a pair opens a new header. Sharing pays
    // quickly: three 9-byte entries of one pair take 5 + 27 = 32 bytes, against 42 with a header
    // each.
    const bool joins = batch.current >= 0 && U16(batch.bytes.data() + batch.current) == (head & 0xFFFF) &&
                       U16(batch.bytes.data() + batch.current + 2) == (second & 0xFFFF) &&
                       batch.bytes[static_cast<std::size_t>(batch.current + 4)] < 255;
    if (!joins) {
        if (batch.Room() < kGroupHeader + entryLength)
            Send(batch);
        batch.current = batch.used;
        PutU16(batch.bytes.data() + batch.used, static_cast<std::uint32_t>(head));
        PutU16(batch.bytes.data() + batch.used + 2, static_cast<std::uint32_t>(second));
        // The count starts at 0 and is raised after the entry is copied, by the same line that
        // serves a joined group.
        batch.bytes[static_cast<std::size_t>(batch.used + 4)] = 0;
        batch.used += kGroupHeader;
    } else if (batch.Room() < entryLength) {
        Send(batch);
        // Send has cleared the current group, so this second call takes the branch that writes a
        // fresh header. It therefore goes no deeper than one level.
        QueueGrouped(batch, head, second, entry, entryLength);
        return;
    }
    std::memcpy(batch.bytes.data() + batch.used, entry, static_cast<std::size_t>(entryLength));
    batch.used += entryLength;
    ++batch.bytes[static_cast<std::size_t>(batch.current + 4)];
}

void GAME_BATCHES::QueueHitReport(int target, int shooter, int a, int b, int c, float damage,
                                  const float* offset) {
    std::uint8_t entry[kHitEntry];
    entry[0] = static_cast<std::uint8_t>(a);
    entry[1] = static_cast<std::uint8_t>(c);
    entry[2] = static_cast<std::uint8_t>(b);
    PutU16(entry + 3, static_cast<std::uint32_t>(Truncated16(damage)));
    // The offset is packed in the order 1, 0, 2, in steps of 1/50, 1/100 and 1/25. The limits
    // 1023, 2047 and 255 are the largest values of signed 11, 12 and 9 bit numbers, 32 bits
    // together. Without an offset the point is 0.
    const std::uint32_t point =
        offset == nullptr ? 0
                          : GAME::PackHitPoint(Clamp(offset[1], 50, 1023), Clamp(offset[0], 100, 2047),
                                               Clamp(offset[2], 25, 255));
    PutU32(entry + 5, point);
    QueueGrouped(hits_, target, shooter, entry, kHitEntry);
}

void GAME_BATCHES::FlushHitReports() {
    Send(hits_);
    // The deadline moves even if nothing was queued. After a quiet spell it lies in the past, so
    // the first new hit leaves with the next timed flush and later ones wait out the interval.
    hits_.due = Now() + kHitInterval;
}

// The packer takes the whole message and keeps what follows its code.
void GAME_BATCHES::QueueDamageRecord(int victim, int shooter, int a, int b, float amount) {
    std::uint8_t message[9];
    message[0] = 29;
    PutU16(message + 1, static_cast<std::uint32_t>(victim));
    PutU16(message + 3, static_cast<std::uint32_t>(shooter));
    message[5] = static_cast<std::uint8_t>(a);
    message[6] = static_cast<std::uint8_t>(b);
    // The amount travels truncated in 16 bits: beyond them it stays the largest.
    const float kept = amount >= 0.0f ? (amount < 65535.0f ? amount : 65535.0f) : 0.0f;
    // The comparison with 0 fails for a NaN, so a NaN goes out as 0 like a negative amount, and
    // the cast sees only values from 0 to 65535, where it is defined.
    PutU16(message + 7, static_cast<std::uint32_t>(kept));
    damage_.AppendMessage(message, sizeof message);
}

// Amounts of one key are summed into a record while the sum fits 16 bits:
// the current record first, then the first record of that key with room;
// else a new record, which becomes current (the batch flushed first when full).
void GAME_BATCHES::QueueAmount(BATCH& batch, int first, int second, int amount) {
    amount = std::clamp(amount, 0, 65535);
    auto matches = [&](int at) {
        return U16(batch.bytes.data() + at) == (first & 0xFFFF) &&
               U16(batch.bytes.data() + at + 2) == (second & 0xFFFF);
    };
    auto addTo = [&](int at) {
        const int sum = U16(batch.bytes.data() + at + 4) + amount;
        // An amount is never split between records: with 65000 stored, adding 1000 would make
        // 66000, so the record keeps 65000 and the 1000 goes elsewhere.
        if (sum > 65535)
            return false;
        PutU16(batch.bytes.data() + at + 4, static_cast<std::uint32_t>(sum));
        return true;
    };
    // When the current record has this key but no room for the sum, the search below is skipped
    // and a new record is started directly.
    if (batch.current >= 0 && matches(batch.current)) {
        if (addTo(batch.current))
            return;
    } else {
        for (int at = batch.start; at < batch.used; at += kAmountRecord)
            if (matches(at) && addTo(at))
                return;
    }
    if (batch.Room() < kAmountRecord)
        Send(batch);
    PutU16(batch.bytes.data() + batch.used, static_cast<std::uint32_t>(first));
    PutU16(batch.bytes.data() + batch.used + 2, static_cast<std::uint32_t>(second));
    PutU16(batch.bytes.data() + batch.used + 4, static_cast<std::uint32_t>(amount));
    batch.current = batch.used;
    batch.used += kAmountRecord;
    ++batch.count;
}

void GAME_BATCHES::QueueGroundObjectDamage(int attacker, int object, int amount) {
    QueueAmount(objectAmounts_, attacker, object, amount);
}

void GAME_BATCHES::FlushObjectAmounts() {
    Send(objectAmounts_);
    objectAmounts_.due = Now() + kHitInterval;
}

void GAME_BATCHES::QueueUnitDamage(int attacker, int unit, int amount) {
    // The unit is the first key and the attacker the second, the reverse of the order used for
    // ground objects. The receiving side depends on this order.
    QueueAmount(unitAmounts_, unit, attacker, amount);
}

void GAME_BATCHES::FlushUnitAmounts() {
    Send(unitAmounts_);
    unitAmounts_.due = Now() + kHitInterval;
}

void GAME_BATCHES::QueueShipHit(int attacker, int ship, int kind, float damage, const float* offset) {
    std::uint8_t entry[kHitEntry] = {static_cast<std::uint8_t>(kind)};
    PutU16(entry + 1, static_cast<std::uint32_t>(Truncated16(damage)));
    for (int axis = 0; axis < 3; ++axis) {
        // Offsets travel as whole units, truncated and limited to the signed 16-bit range, a
        // coarser form than the scaled offsets of QueueHitReport. Without an offset all three are
        // 0.
        const int value = offset == nullptr ? 0 : std::clamp(static_cast<int>(offset[axis]), -32768, 32767);
        PutU16(entry + 3 + 2 * axis, static_cast<std::uint32_t>(value));
    }
    QueueGrouped(shipHits_, ship, attacker, entry, kHitEntry);
}

void GAME_BATCHES::FlushShipHits() {
    Send(shipHits_);
    shipHits_.due = Now() + kShipHitInterval;
}

void GAME_BATCHES::QueueGroupValue(int group, int value) {
    const auto code = static_cast<std::uint8_t>(group);
    // The group number stands once in the header, so one message can hold values of one group
    // only. The old values must leave before the byte is overwritten, or they would be sent under
    // the new group.
    if (!groupValues_.Empty() && (groupValues_.bytes[1] != code || groupValues_.Room() < 2))
        Send(groupValues_);
    groupValues_.bytes[1] = code;
    PutU16(groupValues_.bytes.data() + groupValues_.used, static_cast<std::uint32_t>(value));
    groupValues_.used += 2;
    ++groupValues_.count;
}

void GAME_BATCHES::FlushGroupValues() {
    Send(groupValues_);
}

// ---- scenes, cargo, legions ----

void GAME_BATCHES::QueueSceneState(int scene) {
    if (sceneStates_.Room() < 2)
        Send(sceneStates_);
    PutU16(sceneStates_.bytes.data() + sceneStates_.used, static_cast<std::uint32_t>(scene));
    sceneStates_.used += 2;
}

void GAME_BATCHES::FlushSceneStates() {
    Send(sceneStates_);
}

void GAME_BATCHES::QueueCode71Value(int scene) {
    // A value that does not fit is dropped instead of triggering a send, because the client id and
    // arena index of the header are not known until FlushCode71.
    if (code71_.Room() < 2)
        return;
    PutU16(code71_.bytes.data() + code71_.used, static_cast<std::uint32_t>(scene));
    code71_.used += 2;
}

void GAME_BATCHES::FlushCode71(std::int32_t clientId, int arenaIndex) {
    PutU32(code71_.bytes.data() + 1, static_cast<std::uint32_t>(clientId));
    PutU16(code71_.bytes.data() + 5, static_cast<std::uint32_t>(arenaIndex));
    Send(code71_);
}

void GAME_BATCHES::QueueCargoPoint(const float* position, int a, int b, int c) {
    // A full batch goes through FlushCargoPoints rather than Send, since that is where the player
    // index is written into the header.
    if (cargoPoints_.used + 10 > kCargoLimit)
        FlushCargoPoints();
    std::uint8_t* record = cargoPoints_.bytes.data() + cargoPoints_.used;
    GAME::PackPositionCoarse(record, position);
    record[7] = static_cast<std::uint8_t>(a);
    record[8] = static_cast<std::uint8_t>(b);
    record[9] = static_cast<std::uint8_t>(c);
    cargoPoints_.used += 10;
    // Each point pushes the deadline back, so the batch waits until no point has come for the
    // whole interval, or until it is full.
    cargoPoints_.due = Now() + kPointInterval;
}

void GAME_BATCHES::FlushCargoPoints() {
    PutU16(cargoPoints_.bytes.data() + 1, static_cast<std::uint32_t>(client_.ArenaPlayerIndex()));
    Send(cargoPoints_);
}

void GAME_BATCHES::QueueLegionPoint(const float* position, int legion) {
    // The legion is part of the header, so a change of legion sends the points gathered so far
    // before its byte is replaced.
    if (!legionPoints_.Empty() && (legionPoints_.bytes[1] != static_cast<std::uint8_t>(legion) ||
                                   legionPoints_.used + 7 > kLegionLimit))
        FlushLegionPoints();
    legionPoints_.bytes[1] = static_cast<std::uint8_t>(legion);
    GAME::PackPositionCoarse(legionPoints_.bytes.data() + legionPoints_.used, position);
    legionPoints_.used += 7;
    legionPoints_.due = Now() + kPointInterval;
}

void GAME_BATCHES::FlushLegionPoints() {
    PutU16(legionPoints_.bytes.data() + 2, static_cast<std::uint32_t>(client_.ArenaPlayerIndex()));
    PutU32(legionPoints_.bytes.data() + 4, static_cast<std::uint32_t>(client_.LobbyPlayerIndex()));
    Send(legionPoints_);
}

void GAME_BATCHES::QueueCargoSpent(int camp) {
    // Only a count per camp is kept. Three calls for camp 1 followed by a pause become the one
    // message 115, 1, 3; a call for another camp sends the first count at once.
    if (spentCamp_ != 255 && spentCamp_ != camp)
        FlushCargoSpent();
    spentCamp_ = camp & 255;
    ++spentCount_;
    spentDue_ = Now() + kSpentInterval;
}

void GAME_BATCHES::FlushCargoSpent() {
    if (spentCamp_ != 255 && !client_.StopSending()) {
        const std::uint8_t message[3] = {115, static_cast<std::uint8_t>(spentCamp_),
                                         static_cast<std::uint8_t>(spentCount_)};
        client_.SendGame(message, sizeof message);
    }
    spentCamp_ = 255;
    spentCount_ = 0;
}

void GAME_BATCHES::QueueSceneObject(int value, int b, std::int32_t c) {
    BATCH& batch = sceneObjects_;
    // An empty buffer may still hold the key of the last message. That does no harm, because the
    // comparison counts only when the batch has values in it.
    const bool sameKey = U16(batch.bytes.data() + 1) == (b & 0xFFFF) &&
                         static_cast<std::int32_t>(U32(batch.bytes.data() + 3)) == c;
    if (!batch.Empty() && (!sameKey || batch.used + 2 > kSceneObjectLimit))
        FlushSceneObjects();
    PutU16(batch.bytes.data() + 1, static_cast<std::uint32_t>(b));
    PutU32(batch.bytes.data() + 3, static_cast<std::uint32_t>(c));
    PutU16(batch.bytes.data() + batch.used, static_cast<std::uint32_t>(value));
    batch.used += 2;
    batch.due = Now() + kSceneObjectInterval;
}

void GAME_BATCHES::FlushSceneObjects() {
    Send(sceneObjects_);
}

void GAME_BATCHES::RequestMissionGroups(bool force) {
    const std::uint32_t now = GAME::GAME_TIME::SystemNow();
    // The first request passes whatever the clock says, and the unsigned difference stays correct
    // across a clock wrap. A forced request skips the wait but restarts the interval for those
    // that follow.
    if (!force && groupRequested_ && now - lastGroupRequest_ < kGroupRequestInterval)
        return;
    groupRequested_ = true;
    lastGroupRequest_ = now;
    client_.SendCode(GAME_MESSAGE::kMissionGroups);
}

void GAME_BATCHES::PackMissionGroup(const MISSION_GROUP_RECORD& group) {
    if (missionGroups_.count >= kMissionGroups)
        return;
    // Half the member count has to fit 4 bits: 7 members give 3, 29 give 14, and 15 stands for 30
    // or more as well as for a negative count.
    const int size = group.members < 0 || group.members >= 30 ? 15 : group.members / 2;
    std::uint8_t* record = missionGroups_.bytes.data() + missionGroups_.used;
    // From the top: 4 bits of size, then four 3-bit fields. Size 6, kind 2, sub-kind 1 and values
    // 3 and 4 give 24576 + 1024 + 64 + 24 + 4 = 25692. The masks keep a larger value from spilling
    // into its neighbour.
    PutU16(record, static_cast<std::uint32_t>(size << 12 | (group.kind & 7) << 9 | (group.subKind & 7) << 6 |
                                              (group.values[0] & 7) << 3 | (group.values[1] & 7)));
    record[2] = static_cast<std::uint8_t>(group.type);
    record[3] = static_cast<std::uint8_t>(group.second);
    for (int point = 0; point < 2; ++point)
        for (int axis = 0; axis < 2; ++axis) {
            // Units of 10.24: the coordinate in hundredths, shifted by 10.
            const auto hundredths = static_cast<std::int32_t>(group.points[point][axis] * 100.0f);
            // A coordinate of 50000 is 5000000 hundredths and is stored as 4882, which stands for
            // 49991.68. The rounding loses less than one unit of 10.24.
            PutU16(record + 4 + 4 * point + 2 * axis, static_cast<std::uint32_t>(hundredths >> 10));
        }
    PutU16(record + 12, static_cast<std::uint32_t>(group.number));
    missionGroups_.used += kMissionGroupRecord;
    ++missionGroups_.count;
}

void GAME_BATCHES::FlushMissionGroups() {
    std::vector<WORLD_MESSAGES::MISSION_GROUP> groups;
    // The records are unpacked before Send, which resets the used length this loop relies on.
    // Reading back the packed bytes gives the local program the same rounded values that are sent.
    // Byte 0 is the message code, so the records begin at 1.
    for (int at = 1; at + kMissionGroupRecord <= missionGroups_.used; at += kMissionGroupRecord)
        groups.push_back(UnpackMissionGroup(missionGroups_.bytes.data() + at));
    Send(missionGroups_);
    if (GAME::IsInstalled<WORLD_MESSAGES>())
        GAME::Use<WORLD_MESSAGES>().SetMissionGroups(groups.data(), static_cast<int>(groups.size()));
}

// ---- drivers ----

void GAME_BATCHES::FlushTimedBatches() {
    if (Due(hits_))
        FlushHitReports();
    // The damage packer keeps its own deadline and is given the time instead of being tested with
    // Due.
    damage_.FlushIfDue(Now());
    if (Due(cargoPoints_))
        FlushCargoPoints();
    if (Due(legionPoints_))
        FlushLegionPoints();
    if (Due(sceneObjects_))
        FlushSceneObjects();
    if (spentCamp_ != 255 && static_cast<std::int32_t>(Now() - spentDue_) >= 0)
        FlushCargoSpent();
    if (Due(objectAmounts_))
        FlushObjectAmounts();
    if (Due(unitAmounts_))
        FlushUnitAmounts();
    if (Due(shipHits_))
        FlushShipHits();
    // Group values have no deadline and leave on each pass. The start slots, scene states, code 71
    // values and mission groups are not handled here; they rely on their own flush calls.
    if (!groupValues_.Empty())
        FlushGroupValues();
}

// Covers the hit and damage batches alone, without looking at their deadlines. Points, scene
// batches and start slots stay queued.
void GAME_BATCHES::FlushAllBatches() {
    FlushHitReports();
    damage_.Flush();
    FlushObjectAmounts();
    FlushUnitAmounts();
    FlushShipHits();
}

// The cargo and legion records still queued are sent, but the packed mission groups are dropped
// unsent and the local list is replaced by an empty one. Clear, in contrast, sends nothing.
void GAME_BATCHES::ClearInGameState() {
    FlushCargoPoints();
    FlushLegionPoints();
    FlushCargoSpent();
    missionGroups_.used = missionGroups_.start;
    missionGroups_.count = 0;
    if (GAME::IsInstalled<WORLD_MESSAGES>())
        GAME::Use<WORLD_MESSAGES>().SetMissionGroups(nullptr, 0);
}

// ---- single messages ----

void GAME_BATCHES::SendCode22(int victimOwnerIndex, int victim, int killer) {
    std::uint8_t message[7] = {22};
    PutU16(message + 1, static_cast<std::uint32_t>(victimOwnerIndex));
    PutU16(message + 3, static_cast<std::uint32_t>(victim));
    PutU16(message + 5, static_cast<std::uint32_t>(killer));
    client_.SendGame(message, sizeof message);
}

void GAME_BATCHES::SendCode32(int camp, float chatDistance, int optionBits) {
    std::uint8_t message[7] = {32, static_cast<std::uint8_t>(camp)};
    // The range the page gives, finite and at least 0: the server bounds what it honours.
    const float distance = std::isfinite(chatDistance) ? std::max(chatDistance, 0.0f) : 0.0f;
    std::uint32_t bits = 0;
    // The float travels as its raw bits, so 1000.0 is sent as 0x447A0000; a plain conversion to an
    // integer would lose the fraction and the format.
    std::memcpy(&bits, &distance, sizeof bits);
    PutU32(message + 2, bits);
    // Only the three lowest option bits are sent: 13 goes out as 5.
    message[6] = static_cast<std::uint8_t>(optionBits & 7);
    client_.SendGame(message, sizeof message);
}

void GAME_BATCHES::SendPlaneStart(int objectNumber, int airfield, int state) {
    std::uint8_t message[5] = {55};
    PutU16(message + 1, static_cast<std::uint32_t>(objectNumber));
    message[3] = static_cast<std::uint8_t>(airfield);
    message[4] = static_cast<std::uint8_t>(state);
    client_.SendGame(message, sizeof message);
}

void GAME_BATCHES::SendCode119(int scene) {
    std::uint8_t message[5] = {119};
    PutU16(message + 1, static_cast<std::uint32_t>(client_.ArenaPlayerIndex()));
    PutU16(message + 3, static_cast<std::uint32_t>(scene));
    client_.SendGame(message, sizeof message);
}

}  // namespace NET
