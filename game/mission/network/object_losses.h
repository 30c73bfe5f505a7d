#pragma once

// What the server learns when a game object of the mission leaves it: the
// binary loss record (object number, score code and reason, the body of the
// score code, and for kills the attackers credited with a share of the
// object's cost), sent at once as game message 33 or kept on the object for
// its deletion record, and message 76 naming the killer's client. These are
// the client's claims: the server must check them against its own hit
// bookkeeping before it credits anyone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GAME_DEF;

namespace MISSION_LOOP {

// Who destroyed the object (or hit it: one entry of its hit list).
struct KILLER_RECORD {
    int kind = -1;  // mission object type index (-1 none)
    int side = -1;
    int number = -1;       // 16-bit film/network number (-1 none)
    int clientIndex = -1;  // owning network client (-1 none)
    std::int32_t playerId = -1;
    std::string name;
    std::string ownerField;
    std::int32_t damage = 0;  // hit list entries: the damage dealt
};

// The object's share rules: its cost and the credit threshold of its class
// (percent; 0 none).
struct LOSS_SHARES {
    std::int32_t cost = 0;
    int thresholdPercent = 0;
    bool definition = false;  // a game definition exists (no shares without)
};

inline constexpr std::uint8_t kLossMessageCode = 33;
inline constexpr std::uint8_t kKillerClientCode = 76;
inline constexpr std::size_t kShareListLimit = 1444;

// The loss record: empty for score codes 6, 10 and 11. prefix: the bytes
// before the record in its message (2 when sent at once), counted against
// the share list's limit. hits: the attackers, credited in order.
std::vector<std::uint8_t> BuildLossRecord(int objectNumber, int reason, int scoreCode,
                                          const KILLER_RECORD& killer, std::uint32_t counts,
                                          int planeTypeFlag, int localClientIndex,
                                          const std::vector<KILLER_RECORD>& hits, const LOSS_SHARES& shares,
                                          std::size_t prefix);
// The summed damage of the hits (the share list's total).
std::int64_t TotalDamage(const std::vector<KILLER_RECORD>& hits);
// True for the score codes whose record carries a share list (3, 9, 13).
bool HasShareList(int scoreCode);

// [33][counts][record].
std::vector<std::uint8_t> LossMessage(std::uint8_t counts, const std::vector<std::uint8_t>& record);
// [76][killer client index, u16][object number, u16].
std::vector<std::uint8_t> KillerClientMessage(int clientIndex, int objectNumber);

}  // namespace MISSION_LOOP

namespace MISSION_LOOP {

// The object that left, as its loss needs it.
struct LOSS_OBJECT {
    int number = 0;
    int ownerClientIndex = -1;
    bool player = false;
    int planeTypeFlag = 0;
    std::vector<KILLER_RECORD> hits;
    LOSS_SHARES shares;
};

// Where the loss goes: the session (none offline) and the player's
// tournament.
struct LOSS_CONTEXT {
    bool online = false;
    int localClientIndex = -1;
    bool sendingSuspended = false;
    bool ghost = false;
    // The tournament with "Lives" and a known start, its delays over.
    bool tournamentDelaysOver = false;
};

// What SendObjectLoss did: the messages sent (33, then 76), the record kept
// on the object (store), and a tournament death counted.
struct LOSS_OUTCOME {
    bool reported = false;
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<std::uint8_t> stored;
    bool death = false;
};

// store: keep the record on the object for its deletion, else send it.
// The object's hit list is spent (cleared) by a reported loss.
LOSS_OUTCOME SendObjectLoss(bool store, LOSS_OBJECT& object, const KILLER_RECORD& killer, int reason,
                            int scoreCode, std::uint8_t counts, const LOSS_CONTEXT& context);

// The end of a tournament's "StartDelay" and "ShootDelay" (minutes) from its
// start: start + both x 60000 ms, without wrapping.
std::int64_t TournamentDelaysEnd(std::uint32_t start, int startDelayMinutes, int shootDelayMinutes);
// Whether the delays are over at the frame time for the player's deaths
// and weapons: strictly after their end.
bool TournamentDelaysOver(std::uint32_t frameTime, std::uint32_t start, int startDelayMinutes,
                          int shootDelayMinutes);
// Whether the shoot delay holds the guns and the collisions at the time:
// the definition's tournament active with its start known and the time
// before the delays' end (at the end itself they are free). False without
// a definition.
bool TournamentShootDelayRuns(const GAME_DEF* definition, bool startKnown, std::uint32_t start,
                              std::uint32_t now);

}  // namespace MISSION_LOOP
