/*
 * Encodes object losses as little-endian bytes and decides what becomes of each loss.
 * SendObjectLoss filters the loss, has BuildLossRecord write it, and either hands the record back
 * for storing or wraps it with LossMessage. It sends nothing itself: the finished messages go back
 * to the caller in LOSS_OUTCOME. The tournament functions work out when the start and shoot delays
 * end.
 */
#include "mission/network/object_losses.h"

#include <algorithm>

#include "core/base/byte_order.h"
#include "defs/game_def.h"

namespace MISSION_LOOP {

namespace {

constexpr int kNoKillerKind = 31;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 2);
    CORE::StoreLE16(out.data() + at, value);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    CORE::StoreLE32(out.data() + at, value);
}

// Appends nine bytes: number and client index of two each, the player id of four, and one byte
// shared by kind and side.
void PutKiller(std::vector<std::uint8_t>& out, const KILLER_RECORD& killer) {
    Put16(out, static_cast<std::uint32_t>(killer.number));
    Put16(out, static_cast<std::uint32_t>(killer.clientIndex));
    Put32(out, static_cast<std::uint32_t>(killer.playerId));
    // The kind takes the low five bits and the side the top three: kind 2 with side 3 gives 98. A
    // negative kind becomes 31, so kind -1 with side -1 gives 255.
    const int kind = killer.kind >= 0 ? killer.kind & 31 : kNoKillerKind;
    out.push_back(static_cast<std::uint8_t>(kind | ((killer.side & 7) << 5)));
}

// Appends the attackers whose share of the cost reaches the threshold,
// counting them in the byte at countAt.
void PutShares(std::vector<std::uint8_t>& out, std::size_t countAt, const std::vector<KILLER_RECORD>& hits,
               const LOSS_SHARES& shares, std::size_t prefix) {
    const std::int64_t total = TotalDamage(hits);
    // Nothing to share out: no damage, or a cost of nothing.
    if (total <= 0 || shares.cost <= 0 || !shares.definition)
        return;
    const std::int64_t cost = shares.cost;
    for (const KILLER_RECORD& hit : hits) {
        // The prefix stands for the header bytes LossMessage puts in front, so the limit is tested
        // against the message and not just the record. The count is a single byte, hence the stop
        // at 255.
        if (out.size() + prefix >= kShareListLimit || out[countAt] == 255)
            break;
        // Adding half the divisor rounds to the nearest whole. Damage 30 of 90 at a cost of 1000
        // gives a share of 333, and that gives 33 percent, so a threshold of 33 admits the hit and
        // 34 skips it.
        const std::int64_t share = (hit.damage * cost + total / 2) / total;
        const std::int64_t percent = (share * 100 + cost / 2) / cost;
        if (percent < shares.thresholdPercent || share <= 0)
            continue;
        Put16(out, static_cast<std::uint32_t>(hit.number));
        Put32(out, static_cast<std::uint32_t>(hit.playerId));
        Put16(out, static_cast<std::uint32_t>(share));
        ++out[countAt];
    }
}

}  // namespace

std::int64_t TotalDamage(const std::vector<KILLER_RECORD>& hits) {
    std::int64_t total = 0;
    for (const KILLER_RECORD& hit : hits) total += hit.damage;
    return total;
}

bool HasShareList(int scoreCode) {
    return scoreCode == 3 || scoreCode == 9 || scoreCode == 13;
}

std::vector<std::uint8_t> BuildLossRecord(int objectNumber, int reason, int scoreCode,
                                          const KILLER_RECORD& killer, std::uint32_t counts,
                                          int planeTypeFlag, int localClientIndex,
                                          const std::vector<KILLER_RECORD>& hits, const LOSS_SHARES& shares,
                                          std::size_t prefix) {
    std::vector<std::uint8_t> out;
    // These codes have no record, and the caller gets an empty vector without even the object
    // number.
    if (scoreCode == 6 || scoreCode == 10 || scoreCode == 11 || scoreCode < 0 || scoreCode > 14)
        return out;
    // Code 14 carries no object number; the type flag and the local client index follow instead.
    Put16(out, scoreCode == 14 ? 0xFFFFu : static_cast<std::uint32_t>(objectNumber));
    // The score sits in the low four bits and the reason in the high four: score 3 with reason 5
    // gives 83. A reason above 15 would lose its upper bits, but ReportObjectDestroyed turns
    // kReportRemoved, 16, into 10, which fits.
    out.push_back(static_cast<std::uint8_t>((scoreCode & 15) | ((reason & 15) << 4)));
    switch (scoreCode) {
        case 2:
            out.push_back(static_cast<std::uint8_t>(counts));
            break;
        case 3:
        case 4:
        case 5:
        case 7:
        case 8:
        case 9:
            PutKiller(out, killer);
            break;
        case 12:
            out.push_back(static_cast<std::uint8_t>(planeTypeFlag & 1));
            break;
        case 13:
            PutKiller(out, killer);
            // Here the counts take four bytes, against one for code 2.
            Put32(out, counts);
            break;
        case 14:
            out.push_back(static_cast<std::uint8_t>(planeTypeFlag & 1));
            Put16(out, static_cast<std::uint32_t>(localClientIndex));
            break;
        default:
            break;
    }
    if (HasShareList(scoreCode)) {
        // Kept as an index because appending may move the buffer. The count byte is written even
        // when no attacker qualifies, so these codes always have one.
        const std::size_t countAt = out.size();
        out.push_back(0);
        PutShares(out, countAt, hits, shares, prefix);
    }
    return out;
}

std::vector<std::uint8_t> LossMessage(std::uint8_t counts, const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> message(2 + record.size());
    message[0] = kLossMessageCode;
    message[1] = counts;
    std::copy(record.begin(), record.end(), message.begin() + 2);
    return message;
}

std::vector<std::uint8_t> KillerClientMessage(int clientIndex, int objectNumber) {
    std::vector<std::uint8_t> message(5);
    message[0] = kKillerClientCode;
    CORE::StoreLE16(message.data() + 1, static_cast<std::uint32_t>(clientIndex));
    CORE::StoreLE16(message.data() + 3, static_cast<std::uint32_t>(objectNumber));
    return message;
}

}  // namespace MISSION_LOOP

namespace MISSION_LOOP {

std::int64_t TournamentDelaysEnd(std::uint32_t start, int startDelayMinutes, int shootDelayMinutes) {
    // Worked out in 64 bits so that a late start plus the delays cannot wrap. A start of 5000 with
    // delays of 2 and 3 minutes ends at 305000.
    return std::int64_t{start} + (std::int64_t{startDelayMinutes} + shootDelayMinutes) * 60000;
}

bool TournamentDelaysOver(std::uint32_t frameTime, std::uint32_t start, int startDelayMinutes,
                          int shootDelayMinutes) {
    // Strictly later than the end, while TournamentShootDelayRuns asks for strictly earlier, so at
    // the very end time both answer false.
    return std::int64_t{frameTime} > TournamentDelaysEnd(start, startDelayMinutes, shootDelayMinutes);
}

bool TournamentShootDelayRuns(const GAME_DEF* definition, bool startKnown, std::uint32_t start,
                              std::uint32_t now) {
    if (definition == nullptr || definition->tournamentActive == 0 || !startKnown)
        return false;
    return std::int64_t{now} < TournamentDelaysEnd(start, definition->startDelay, definition->shootDelay);
}

LOSS_OUTCOME SendObjectLoss(bool store, LOSS_OBJECT& object, const KILLER_RECORD& killer, int reason,
                            int scoreCode, std::uint8_t counts, const LOSS_CONTEXT& context) {
    LOSS_OUTCOME outcome;
    // Worked out ahead of the filters, but passed on only offline or once the loss is reported;
    // the two early online returns leave the outcome at its defaults.
    const bool death = object.player && context.tournamentDelaysOver && scoreCode != 0 && counts != 0;
    if (!context.online) {
        outcome.death = death;
        return outcome;
    }
    // Only the owning client reports an object. Code 14 is exempt, as its record names the local
    // client and not the object.
    if (scoreCode != 14 && object.ownerClientIndex != context.localClientIndex)
        return outcome;
    if (object.player && context.ghost)
        return outcome;
    outcome.reported = true;
    // A stored record has no header yet, while one sent now gets the two bytes of LossMessage,
    // which count towards the share list's limit.
    const std::size_t prefix = store ? 0 : 2;
    outcome.stored = BuildLossRecord(object.number, reason, scoreCode, killer, counts, object.planeTypeFlag,
                                     context.localClientIndex, object.hits, object.shares, prefix);
    // Cleared only after the record has used the hits, so that the same damage is not shared out
    // again in a later report.
    object.hits.clear();
    outcome.death = death;
    if (store)
        return outcome;
    // While sending is suspended the loss still counts as reported, but the outcome holds no
    // message.
    if (!context.sendingSuspended) {
        outcome.sent.push_back(LossMessage(counts, outcome.stored));
        if (reason == 1 && scoreCode == 3 && killer.clientIndex >= 0)
            outcome.sent.push_back(KillerClientMessage(killer.clientIndex, object.number));
    }
    outcome.stored.clear();
    return outcome;
}

}  // namespace MISSION_LOOP
