#pragma once

// A surface unit's loss as the server learns it. The destruction report's
// rules give the loss record (a tank scores 7; a car, van or soldier 8; a
// ship 9; a unit removed alive has reason 10 and score 0). A unit with its
// own network record keeps the record on it, so that the session's deletion
// entry, made as the unit leaves the game, carries it; a part with no record
// of its own (a trailer, or a train's car at place 1 or more, under the
// unit's number | place << 10) sends it at once as message 33. The killer
// is the unit's last attacker: the local player's plane by its identity,
// another client's player by that client, a computer unit by its side.
// Nothing goes out for a copy, for a unit the server never numbered, or
// without a running game client.

#include <cstdint>
#include <vector>

class GAME_OBJECT;

namespace SORTIE {

struct UNIT_LOSS_REPORT {
    bool reported = false;
    int number = -1;  // the number the record names
    int score = 0;
    std::vector<std::uint8_t> kept;               // the record kept for the deletion entry
    std::vector<std::vector<std::uint8_t>> sent;  // the messages sent at once
};

// place 0: the unit itself; store: keep the record for the deletion entry
// where the unit has a record of its own; reason: 5 destroyed, 16 removed.
// Messages are dropped while the client's sending is stopped or suspended.
UNIT_LOSS_REPORT ReportUnitLoss(GAME_OBJECT& object, int place, bool store, int reason);

}  // namespace SORTIE
