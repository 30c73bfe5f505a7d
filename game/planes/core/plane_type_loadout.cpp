/*
 * Copies a plane type's arming values out of its flight-model data into a plain struct. The work
 * is done by the overload taking the data; the one taking a type passes on that type's physData.
 * The result holds values and no pointers, so it stays usable apart from the type it was read
 * from.
 */
#include "planes/core/plane_type_loadout.h"

#include "flight/data/phys_data.h"
#include "planes/core/plane_type_list.h"

namespace PLANES {

namespace {

// Byte offsets into the flight-model data, not into the type's own record, where the same numbers
// mean other fields: 540 is the wing load limit here and the suspension scale there.
constexpr int kPlaneClass = 316;
constexpr int kEmptyMass = 496;
constexpr int kMaxTakeoffMass = 524;
constexpr int kMaxStoresMass = 528;
constexpr int kMaxFuel = 532;
constexpr int kDefaultFuel = 536;
constexpr int kWingLoadLimit = 540;
constexpr int kCentreLoadLimit = 544;
constexpr int kWingBombArm = 556;
constexpr int kWingRocketArm = 564;
constexpr int kWingTorpedoArm = 568;
constexpr int kMaxLoadWords = 600;
constexpr int kBombCountry = 624;
constexpr int kRocketCountry = 625;
constexpr int kTorpedoCountry = 627;
constexpr int kTwiceParatroopers = 629;
constexpr int kTanksOnBombMounts = 831;
constexpr int kPrimaryConvergence = 848;
constexpr int kSecondaryConvergence = 850;
constexpr int kRocketsShareMounts = 875;

}  // namespace

PLANE_TYPE_LOADOUT ReadPlaneTypeLoadout(const PLN_PHYS_DATA& data) {
    PLANE_TYPE_LOADOUT t;
    t.emptyMass = data.Float(kEmptyMass);
    t.maxTakeoffMass = data.Float(kMaxTakeoffMass);
    t.maxStoresMass = data.Float(kMaxStoresMass);
    t.maxFuel = data.Float(kMaxFuel);
    t.defaultFuel = data.Float(kDefaultFuel);
    t.wingLoadLimit = data.Float(kWingLoadLimit);
    t.centreLoadLimit = data.Float(kCentreLoadLimit);
    t.wingBombArm = data.Float(kWingBombArm);
    t.wingRocketArm = data.Float(kWingRocketArm);
    t.wingTorpedoArm = data.Float(kWingTorpedoArm);
    // The words lie back to back, four bytes each: i = 5 reads from 600 + 20 = 620, ending just
    // before the bomb country at 624.
    for (std::size_t i = 0; i < t.maxima.size(); ++i)
        t.maxima[i] = data.Uint32(kMaxLoadWords + 4 * static_cast<int>(i));
    t.bombCountry = data.Uint8(kBombCountry);
    t.rocketCountry = data.Uint8(kRocketCountry);
    t.torpedoCountry = data.Uint8(kTorpedoCountry);
    t.twiceParatroopers = data.Uint8(kTwiceParatroopers);
    // A nonzero byte of whatever value counts as on.
    t.tanksOnBombMounts = data.Uint8(kTanksOnBombMounts) != 0;
    t.rocketsShareMounts = data.Uint8(kRocketsShareMounts) != 0;
    t.planeClass = data.Int32(kPlaneClass);
    t.defaultConvergence = {data.Int16(kPrimaryConvergence), data.Int16(kSecondaryConvergence)};
    return t;
}

PLANE_TYPE_LOADOUT ReadPlaneTypeLoadout(const PLN_INFO& type) {
    return ReadPlaneTypeLoadout(type.physData);
}

}  // namespace PLANES
