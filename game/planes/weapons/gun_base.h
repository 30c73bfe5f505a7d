#pragma once

// What the gun part controllers read of a gun and of the filmed unit that
// carries it. The gun is the computer units' AI::GUNBASE (ai/gun_base.h):
// its state bits and its direction as sine and cosine pairs. The planes
// step their guns' regulators themselves (AI::GUNBASE::AttachStepped).

#include <cstdint>

#include "ai/guns/gun_base.h"

// The filmed part of a unit: its film number (negative: not filmed), its
// film kind and the count of its guns (raised by each gun sound controller).
class FILMED_OBJECT {
public:
    static constexpr int kTank = 0;
    static constexpr int kShip = 1;
    static constexpr int kSoldier = 3;
    static constexpr int kRoadCar = 4;
    static constexpr int kAntiAircraftSite = 5;
    static constexpr int kPlane = 6;

    virtual ~FILMED_OBJECT() = default;
    virtual int GetFilmNumber() const = 0;

    std::int32_t filmKind = 0;
    std::int32_t gunCount = 0;
};
