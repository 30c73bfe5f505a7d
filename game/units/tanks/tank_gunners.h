#pragma once

// The crews of a tank's guns, one by mount kind, differing only in where
// they look: the hull and turret gunners take the nearest hostile ground
// target within 800 of a point 100 ahead of their gun before any aircraft
// (those only within 400 and reach); the anti-aircraft gunner looks only
// up, within 800 and up to 600 above its gun. The tank owns its gunners.

#include "ai/guns/gunner.h"

namespace AI {

class TANKGUNNER : public GUNNER {
public:
    // self: the tank's own target, never picked.
    TANKGUNNER(GUNBASE& gun, const GUNTARGET* self) : GUNNER(gun), self_(self) {}

protected:
    void Dispose() override {}
    const GUNTARGET* Self() const { return self_; }

private:
    const GUNTARGET* self_;
};

class TANKHULLGUNNER : public TANKGUNNER {
public:
    using TANKGUNNER::TANKGUNNER;
    GUNTARGET* FindTarget(GUNBASE& gun) override;
};

class TANKTURRETGUNNER : public TANKHULLGUNNER {
public:
    using TANKHULLGUNNER::TANKHULLGUNNER;
};

class TANKAAGUNNER : public TANKGUNNER {
public:
    using TANKGUNNER::TANKGUNNER;
    GUNTARGET* FindTarget(GUNBASE& gun) override;
};

}  // namespace AI
