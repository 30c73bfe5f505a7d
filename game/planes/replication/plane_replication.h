#pragma once

// The plane's network records: the creation record that announces an owned
// plane (28 bytes), its state record sent at the network game's rate (74
// bytes, 76 for a type with gunner positions) and game message 73 with its
// fuel, ammunition, loadout and cargo after a refill (39 bytes). All fields
// are little-endian, bit fields numbered from the low bit of their word.
// Writers scale and round to the nearest integer (ties to even) and cut
// values to their field; readers check the length and answer false for a
// record too short or out of range.

#include <cstdint>

namespace PLANES {

inline constexpr int kPlaneCreateRecordSize = 28;
inline constexpr int kPlaneStateRecordSize = 74;
inline constexpr int kGunnerPlaneStateRecordSize = 76;
inline constexpr int kSuppliesMessageSize = 39;
inline constexpr int kSuppliesMessageCode = 73;
// The network object kinds of a plane without and with gunner positions.
inline constexpr int kPlaneObjectKind = 1;
inline constexpr int kGunnerPlaneObjectKind = 8;
inline constexpr int kLastCamp = 4;

struct PLANE_CREATE_RECORD {
    int kind = kPlaneObjectKind;
    int camp = 0;
    bool playerPlane = false;  // tied to the sending client
    int networkCode = 0;       // low byte only on the wire
    bool realisticLocal = false;
    bool free = false;
    int cargoKind = 0;
    std::uint32_t rackWords[3][2] = {};
};

void WritePlaneCreateRecord(const PLANE_CREATE_RECORD& record, std::uint8_t* out);
// False for a short record, a kind other than 1 and 8 or a camp above 4.
bool ReadPlaneCreateRecord(const std::uint8_t* in, int length, PLANE_CREATE_RECORD& record);

// The undercarriage bits of a state record: one of them is set.
namespace NET_GEAR {
constexpr int kDown = 1;
constexpr int kUp = 2;
constexpr int kLowering = 4;
constexpr int kRaising = 8;
}  // namespace NET_GEAR

// The rack bits of a state record: rack k burning, rack k leaking.
namespace NET_RACK {
constexpr int kBurning = 1;
constexpr int kLeaking = 8;
}  // namespace NET_RACK

// The ground-contact field of a state record (the model's ground flags) and
// its carrier-deck bit.
inline constexpr int kNetGroundContactBits = 0x3FF;
inline constexpr int kNetOnShipDeck = 8;
// The state word's bits a copy takes from its owner; the second byte stays
// the copy's own.
inline constexpr std::uint32_t kNetStateWordTaken = 0xFFFF00FFu;

// The state record's values. Positions are in the scene's order (x, y
// across, z up), vectors and rates in the flight model's (x, up, forward).
struct PLANE_STATE_RECORD {
    float position[3] = {};
    float forward[3] = {0.0f, 0.0f, 1.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    float velocity[3] = {};
    float rates[3] = {};     // pitch, yaw, roll
    int phase = 0;           // 4 bits
    int enginesRunning = 0;  // bit i: engine i
    int gear = 0;            // NET_GEAR: 1 down, 2 up, 4 lowering, 8 raising
    int flapStage = 0;
    int groundContact = 0;  // 10 bits; kNetOnShipDeck on a carrier deck
    bool serviceRequested = false;
    // 0 open .. 5 undecided; the receiver answers -1 for a value it keeps
    // its own door for (above 5).
    int cargoDoor = 1;
    std::uint32_t payloadSummary = 0;
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    float aileronTrim = 0.0f, elevatorTrim = 0.0f, rudderTrim = 0.0f;
    // The four engines' throttles as sent (11 bits: above 1023 boost).
    int throttleCodes[4] = {};
    float lever = 0.0f;
    bool firstTrigger = false, secondTrigger = false;
    int canopy = 1;
    bool diveBrakes = false, groupLeader = false, gunOwnerMode = false, inClouds = false;
    std::uint32_t stateWord = 0;
    int health = 100, vitality = 100;
    // Cut codes: 0 left wing, 1 right wing, 2 rear fuselage (7 bits), 3 left
    // and 4 right stabiliser, 5 fin 0 (6 bits), 6 fin 1 and 7 fin 2 (5 bits).
    int cutCodes[8] = {};
    int burning = 0;  // offset 66 bits 0-11: engines, tank kinds, leaking kinds
    int viewedGunner = 0;
    int cutMask = 0;    // 9 bits
    int rackFires = 0;  // offset 68 bits 10-15; NET_RACK bits
    std::uint16_t gunStateMask = 0;
    std::uint16_t cargoAmount = 0;
    std::uint8_t gunDirection[2] = {};
};

// A throttle as its 11-bit code (x 1023, rounded, cut to 11 bits).
int ThrottleCode(float throttle);
// The record of size kPlaneStateRecordSize, or the gunner size when withGunner.
void WritePlaneState(const PLANE_STATE_RECORD& record, bool withGunner, std::uint8_t* out);
// False for a record shorter than 74 bytes (76 when withGunner).
bool ReadPlaneState(const std::uint8_t* in, int length, bool withGunner, PLANE_STATE_RECORD& record);

struct PLANE_SUPPLIES {
    int objectNumber = 0;
    // The four fuel groups in their order (first, second, third, fourth).
    float fuelGroups[4] = {};
    float ammunitionMass = 0.0f;
    std::uint32_t rackWords[3][2] = {};
    std::uint16_t cargoAmount = 0;
};

void WriteSupplies(const PLANE_SUPPLIES& supplies, std::uint8_t* out);
// False for a message shorter than 39 bytes or of another code.
bool ReadSupplies(const std::uint8_t* in, int length, PLANE_SUPPLIES& supplies);

}  // namespace PLANES
