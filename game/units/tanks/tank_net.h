#pragma once

// A tank's network records: the 8-byte creation record (kind 3 and side,
// type number, the presence of guns 0..3 by gun number, the group number)
// and the 34-byte state (coarse position, packed forward, the turret gun's
// aim, leader and trigger flags, hit points, controls, speed and turn rate
// as 16-bit fields cut toward zero and clamped, never wrapped). Received
// records are checked field by field before a copy takes them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/maths/vector.h"

namespace AI {

class TANK;
class TANK_TYPES;

struct TANK_CREATION {
    static constexpr std::size_t kBytes = 8;
    int side = 0;
    int typeNumber = 0;
    bool guns[4] = {false, false, false, false};
    int group = -1;
};
void WriteTankCreation(const TANK_CREATION& creation, std::uint8_t out[TANK_CREATION::kBytes]);
// False, with the reason, for a short record, one not of a tank, or a side above 4.
bool ReadTankCreation(const std::uint8_t* data, std::size_t size, TANK_CREATION* out, std::string* error);
// The record of a local tank: its guns by gun number (666 never travels).
TANK_CREATION CreationOf(const TANK& tank, int group);

struct TANK_STATE {
    static constexpr std::size_t kBytes = 34;
    static constexpr int kLeader = 1, kFired = 2, kTriggerHeld = 4;
    static constexpr float kControlScale = 32767.0f;
    static constexpr float kSpeedScale = 16383.5f;
    static constexpr float kTurnScale = 52150.30078125f;
    VECTOR3 position{0, 0, 0};
    VECTOR3 forward{0, 1, 0};
    VECTOR3 aim{0, 1, 0};
    int flags = 0;
    int hitPoints = 0;
    float steering = 0, throttle = 0, speed = 0, turnRate = 0;
};
void WriteTankState(const TANK_STATE& state, std::uint8_t out[TANK_STATE::kBytes]);
// False for a short record, a forward that is no direction or an aim that
// is not a finite unit vector.
bool ReadTankState(const std::uint8_t* data, std::size_t size, TANK_STATE* out);
TANK_STATE StateOf(const TANK& tank);
// A copy takes a received state: values, place, the turret's aim and
// trigger; activated with its first.
void ApplyTankState(TANK& tank, const TANK_STATE& state);

// A send opportunity: the last sent place noted, the state packed, the
// turret's trigger released and the countdown back at 15000; the state goes
// to the tank's network part only while "SendAICoord" is not 0 (kind < 0:
// the frame packer). Whether it went.
bool SendTankState(TANK& tank, int kind = -1);

// The copy a creation record describes: the first loaded type of its type
// number with the guns it names; null for a refused record or an unknown type.
std::unique_ptr<TANK> CreateNetworkTank(TANK_TYPES& types, const std::uint8_t* record, std::size_t size);

}  // namespace AI
