#pragma once

// The airfield services' messages between a player's program and the AI
// host: service requests and answers (59, 60), cargo (106, 107),
// paratroopers (113, 114), paratroopers spent (115), the value of refused
// cargo (118) and the camp status (40). Fields are little-endian; client
// numbers are copied unchanged into the answers.

#include <cstdint>
#include <vector>

namespace AIRFIELD_SERVICES {

using MESSAGE = std::vector<std::uint8_t>;
using MESSAGES = std::vector<MESSAGE>;

inline constexpr int kCampStatus = 40, kCampStatusSize = 42;
inline constexpr int kServiceRequest = 59, kServiceRequestSize = 19;
inline constexpr int kServiceAnswer = 60, kServiceAnswerSize = 8;
inline constexpr int kCargoRequest = 106, kCargoRequestSize = 11;
inline constexpr int kCargoAnswer = 107, kCargoAnswerSize = 9;
inline constexpr int kParatrooperRequest = 113, kParatrooperRequestSize = 6;
inline constexpr int kParatrooperAnswer = 114, kParatrooperAnswerSize = 4;
inline constexpr int kParatroopersSpent = 115, kParatroopersSpentSize = 3;
inline constexpr int kDeliveryValue = 118, kDeliveryValueSize = 7;

// The smallest length a message of the code must have, 0 for other codes.
int MessageSize(int code);
// Where the sender's client number lies in a request (59, 106, 113), -1
// for other codes.
int ClientNumberOffset(int code);

// Flags of the service answer.
enum SERVICE_FLAGS : std::uint8_t {
    kFullService = 1,
    kFillFuel = 2,
    kFillAmmunition = 4,
    kNotCovered = 8,
    kNoFuelChange = 16,
    kNoAmmunitionChange = 32,
};

// Scene word bits.
inline constexpr std::uint32_t kFullServiceBit = 0x8000;   // 59
inline constexpr std::uint32_t kLoadBit = 0x8000;          // 106
inline constexpr std::uint32_t kAnswerWantedBit = 0x4000;  // 106
inline constexpr std::uint32_t kUnloadAnswerBit = 0x8000;  // 113
inline constexpr std::uint32_t kNoRoom = 0xFFFF;           // the rooms of a settle request

// Resources of a scene by kind: what fuel and ammunition are paid from
// (the columns of the production's shared needs) and the paratroopers'
// kind and weight.
inline constexpr int kValueUnits = 0;  // the unit column planes are valued in
inline constexpr int kFuelColumn = 1, kPayloadColumn = 2;
inline constexpr int kParatrooperKind = 2, kParatrooperWeight = 20;

}  // namespace AIRFIELD_SERVICES
