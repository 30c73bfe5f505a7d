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
#include <string>
#include <vector>

#include "core/maths/vector.h"

namespace AI {

class SHIP;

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
