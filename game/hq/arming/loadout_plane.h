#pragma once

// What the loadout rules read and do on the plane whose stores are chosen
// (the plane-arming screen's display-only plane): its class, chosen load
// words and mass terms, and the flight model's loadout and cargo steps.

#include "hq/arming/loadout_choice.h"

namespace HQ {

struct LOADOUT_MASSES {
    float stores[3] = {};    // stores carried on the left wing, centre and right wing, kg
    float tankFuel[3] = {};  // drop-tank fuel of the three mounts, kg
    float fuel = 0.0f;       // internal fuel, kg
};

class LOADOUT_PLANE {
public:
    virtual ~LOADOUT_PLANE() = default;
    // 0 fighter, 1 to 4 bombers, 5 transport.
    virtual int PlaneClass() const = 0;
    virtual LOADOUT_CHOICE Chosen() const = 0;
    virtual void SetChosen(const LOADOUT_CHOICE& words) = 0;
    virtual LOADOUT_MASSES Masses() const = 0;
    // The racks removed and the chosen words emptied but for their top bits.
    virtual void ClearLoadout() = 0;
    // The chosen words checked against the game's rules and ordnance dates
    // (what is refused leaves them) and the racks built from them.
    virtual void ApplyLoadout() = 0;
    virtual void SetCargoKind(int kind) = 0;
    virtual void UnloadCargo() = 0;
    virtual void LoadCargo() = 0;
};

}  // namespace HQ
