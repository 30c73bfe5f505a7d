#pragma once

// Test support: a plane for the loadout rules whose stores masses and tank
// fuel follow its chosen words as its racks' would (the store tables' masses
// for the type's countries), and whose validation takes away what the
// game's role switches refuse; store tables of known masses, names and
// fuses for tests and benchmarks.

#include "hq/arming/loadout_plane.h"
#include "planes/core/plane_type_loadout.h"

struct GAME_DEF_RULES;

namespace HQ_TESTING {

class FAKE_LOADOUT_PLANE : public HQ::LOADOUT_PLANE {
public:
    // The rules may be null (offline); both outlive the plane.
    FAKE_LOADOUT_PLANE(const PLANES::PLANE_TYPE_LOADOUT& type, const GAME_DEF_RULES* rules)
        : type_(type), rules_(rules) {}

    int PlaneClass() const override { return type_.planeClass; }
    HQ::LOADOUT_CHOICE Chosen() const override { return chosen; }
    void SetChosen(const HQ::LOADOUT_CHOICE& words) override { chosen = words; }
    HQ::LOADOUT_MASSES Masses() const override { return masses; }
    void ClearLoadout() override;
    void ApplyLoadout() override;
    void SetCargoKind(int kind) override { cargoKind = kind; }
    void UnloadCargo() override { cargoLoaded = false; }
    void LoadCargo() override { cargoLoaded = cargoKind != 0; }

    HQ::LOADOUT_CHOICE chosen;
    HQ::LOADOUT_MASSES masses;
    int cargoKind = 0;
    bool cargoLoaded = false;

private:
    const PLANES::PLANE_TYPE_LOADOUT& type_;
    const GAME_DEF_RULES* rules_;
};

// Masses of one store of each kind (index 0 unused), country 0.
inline constexpr float kBombMass[7] = {0, 50, 100, 250, 500, 1000, 1800};
inline constexpr float kRocketMass[5] = {0, 10, 20, 40, 60};
inline constexpr float kTorpedoMass[3] = {0, 800, 900};

// The program's bomb, rocket and torpedo tables filled with one record a
// kind of those masses, named "B<k>", "R<k>" and "P<t>"; rockets of kinds 1
// and 3 fuse by default. False when a table was refused.
bool FillLoadoutStoreTables();
void FreeLoadoutStoreTables();

}  // namespace HQ_TESTING
