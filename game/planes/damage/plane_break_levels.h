#pragma once

// The break-up block of a plane type's record: where a plane may break and
// the break levels of its model and cockpit model, and the choice of the
// level a requested break snaps to. Positions are in model axes (x along
// the span, left negative; y forward; z up).

#include <cstdint>
#include <string>

namespace PLANES {

// One break level (24 bytes in the record): a lateral band (outer and inner
// distance from the centre line), a height band (upper and lower) and a
// longitudinal band (front and rear). Wings and stabilisers break inside
// inner..outer and are cut inside rear..front; fins break inside
// lower..upper, cut inside the lateral band and behind front; the fuselage
// breaks inside rear..front, the nose cut inside the lateral band.
struct PLN_BREAK_LEVEL {
    float outer = 0.0f;  // f0
    float inner = 0.0f;  // f1
    float upper = 0.0f;  // f2
    float lower = 0.0f;  // f3
    float front = 0.0f;  // f4
    float rear = 0.0f;   // f5
};

// The four level groups, in record order.
enum BREAK_GROUP { kWingGroup = 0, kFuselageGroup = 1, kStabiliserGroup = 2, kFinGroup = 3 };

struct PLN_BREAK_LEVELS {
    std::uint8_t counts[4] = {};
    PLN_BREAK_LEVEL wing[3];
    PLN_BREAK_LEVEL fuselage[2];
    PLN_BREAK_LEVEL stabiliser[2];
    PLN_BREAK_LEVEL fin[2];
    const PLN_BREAK_LEVEL* Group(int group) const;
};

struct PLN_BREAK_TABLE {
    float wingGearRoot = 0.0f;   // 28
    float outermostWing = 0.0f;  // 32
    float highestFin = 0.0f;     // 36
    float outermostStab = 0.0f;  // 40
    float rearForemost = 0.0f;   // 44
    float rearRearmost = 0.0f;   // 48
    float frontForemost = 0.0f;  // 52
    float frontBreakUp = 0.0f;   // 56
    PLN_BREAK_LEVELS model;      // counts at 60, levels at 96
    PLN_BREAK_LEVELS cockpit;    // counts at 92, levels at 312
};

inline constexpr int kBreakTableEnd = 528;
inline constexpr int kMaxBreakLevels[4] = {3, 2, 2, 2};

// Reads the block from a type record; false with the refused field named
// when the record is too short or a level count is above its group's room
// (3 wing levels, 2 of the others).
bool ReadBreakTable(const unsigned char* record, int size, PLN_BREAK_TABLE& table, std::string& error);

// The level choice of a section's cut. pending and current are the
// section's positions as the flight model stores them (left and rear
// negative); on acceptance pending holds the snapped position and the
// answer is the chosen level's index, else -1 (the caller reverts).
// Wings and stabilisers: left is true for sections 0 and 2; outermost the
// group's outer limit; halfTip the distance beyond the tip used without
// levels (0.51 or 0.251 of the span), written into pending with the bit
// then to be cleared (answer -2).
int SelectLateralLevel(const PLN_BREAK_LEVEL* levels, int count, float outermost, bool left, float halfTip,
                       float& pending, float current);
int SelectFinLevel(const PLN_BREAK_LEVEL* levels, int count, float highest, float& pending, float current);
// Fuselage: -2 when the pending bit is to be cleared with pending (and
// current, when asked) moved as written.
int SelectRearLevel(const PLN_BREAK_TABLE& table, float length, float& pending, float& current);
int SelectFrontLevel(const PLN_BREAK_TABLE& table, float length, float& pending, float& current);

inline constexpr int kRejected = -1;
inline constexpr int kDropped = -2;

}  // namespace PLANES
