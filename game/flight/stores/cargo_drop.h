#pragma once

// What one paratrooper or cargo unit carries when it leaves a transport;
// the parachute that takes it down keeps the record.

#include <cstdint>

struct CARGO_CONTENTS {
    std::int32_t kind = 0;  // 1 paratrooper, 2 cargo unit
    float mass = 0.0f;      // kg; the part beyond part1 and part0 is cargo sort 2
    float part1 = 0.0f;     // kg of cargo sort 1
    float part0 = 0.0f;     // kg of cargo sort 0

    // A mass outside 50 .. 500 (exclusive) keeps the one before; the parts
    // are held within the mass (scaled down together when they exceed it)
    // and are 0 below kind 2.
    void Set(std::int32_t newKind, float newMass, float a, float b);
};

// The cargo sort (the flight model's cargo mass slot) a one-sort cargo kind
// fills: bulk kinds 2 to 4, unit kinds 6 to 8.
int CargoSortOfKind(int kind);
