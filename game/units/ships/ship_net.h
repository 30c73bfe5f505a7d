#pragma once

// A ship's network records: the 6-byte creation record (side and ship
// marker, type code, deck and group numbers), the 24-byte state record
// (fine packed position, angles, flags, controls, speed and turn rate as
// scaled 16-bit fields, cut and clamped, never wrapped) and the ship-hit
// message, blocks of a ship, its attacker and 9-byte hits, read only while
// the message still holds them. A network copy follows the states it
// receives: flag 2 makes it dead, flag 4 starts its sinking once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maths/vector.h"

namespace AI {

class SHIP;
class SHIP_MEMBER;
class SHIP_TYPES;

struct SHIP_CREATION {
    static constexpr std::size_t kBytes = 6;
    int side = 0;
    int typeCode = 0;
    int airfield = -1;
    int group = -1;
};
void WriteShipCreation(const SHIP_CREATION& creation, std::uint8_t out[SHIP_CREATION::kBytes]);
// False, with the reason, for a short record, one not marked as a ship, or a side above 4.
bool ReadShipCreation(const std::uint8_t* data, std::size_t size, SHIP_CREATION* out, std::string* error);

// The record of a local ship: its side, its type's network code, its deck's
// airfield number and its group's mission number.
SHIP_CREATION CreationOf(const SHIP_MEMBER& ship);

struct SHIP_STATE {
    static constexpr std::size_t kBytes = 24;
    static constexpr int kLeader = 1, kDead = 2, kSinking = 4;
    VECTOR3 position{0, 0, 0};
    float pitch = 0, heading = 0, roll = 0;
    int flags = 0;
    float rudder = 0, engine = 0, speed = 0, turnRate = 0;
};
void WriteShipState(const SHIP_STATE& state, std::uint8_t out[SHIP_STATE::kBytes]);
bool ReadShipState(const std::uint8_t* data, std::size_t size, SHIP_STATE* out);
// The state of a ship (leader: it leads its group).
SHIP_STATE StateOf(const SHIP& ship, bool leader = false);
// A copy takes a received state.
void ApplyShipState(SHIP& ship, const SHIP_STATE& state);

// A send opportunity: the state packed and the budget back at 15000; the
// state goes to the ship's network part only while "SendAICoord" is not 0
// (kind < 0: the frame packer). Whether it went.
bool SendShipState(SHIP_MEMBER& ship, int kind = -1);

// The copy a creation record describes: a network copy of the first loaded
// type of the record's type code, of its side, noting the deck and group
// numbers; null for a refused record or an unknown type.
std::unique_ptr<SHIP_MEMBER> CreateNetworkShip(SHIP_TYPES& types, const std::uint8_t* record,
                                               std::size_t size);

// The deck messages of the computer host (5 bytes): 53 when the server
// confirmed a deck ship (deck number, the deck's flags, the ship's network
// number), 78 when its deck's state changed (deck number, ship number, state).
inline constexpr int kDeckConfirmMessage = 53;
inline constexpr int kDeckStateMessage = 78;
inline constexpr int kDeckMessageBytes = 5;
void WriteDeckConfirmMessage(int deck, int deckFlags, int shipNumber, std::uint8_t out[kDeckMessageBytes]);
void WriteDeckStateMessage(int deck, int shipNumber, int state, std::uint8_t out[kDeckMessageBytes]);

struct SHIP_NET_HIT {
    int ship = 0, attacker = 0;
    int kind = 0, power = 0;
    VECTOR3 point{0, 0, 0};
};
// The whole hits of a ship-hit message; a block or hit cut short ends the
// reading (what came before stays).
std::vector<SHIP_NET_HIT> ReadShipHitMessage(const std::uint8_t* data, std::size_t size);
std::string WriteShipHitBlock(int ship, int attacker, const std::vector<SHIP_NET_HIT>& hits);

}  // namespace AI
