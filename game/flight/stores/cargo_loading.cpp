// A transport's load: paratroopers or cargo units (counted in the cargo
// list) and the three cargo masses, loaded to the type's capacity or from
// the amounts a supply point offers, and unloaded.

#include <algorithm>
#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/cargo_drop.h"

namespace {

constexpr int kStationCapacity = 0x21C;
constexpr int kParatroopers = 0x275;
constexpr int kTransport = 5;
// What each man adds to cargoMass[1]; the body that leaves the plane weighs kParatrooperMass
// instead.
constexpr float kParatrooperMeasure = 20.0f;
constexpr float kSmallestOffer = 5.0f;

// Nearest integer, an exact half to the even neighbour.
int RoundEven(float x) {
    // Callers add 0.5 first, so a fraction counts as a whole unit: 2.3 becomes 2.8 and then 3.
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace

// The unit kinds must match the slots DropCargoUnit takes from: 6 uses slot 2, 7 slot 0 and 8 slot
// 1.
int CargoSortOfKind(int kind) {
    switch (kind) {
        case 2:
        case 6:
            return 2;
        case 3:
        case 7:
            return 0;
        default:
            return 1;
    }
}

float PLN_PHYS::CargoTotal() const {
    return cargoMass[0] + cargoMass[1] + cargoMass[2];
}

float PLN_PHYS::CargoCapacity() const {
    return TypeFloat(kStationCapacity + 4);
}

int PLN_PHYS::ParatrooperSeats() const {
    return TypeByte(kParatroopers) >> 1;
}

bool PLN_PHYS::UnloadCargo() {
    // Units and paratroopers go by their count, bulk loads by their mass. When none applies,
    // nothing is changed.
    const bool acts = (planeClass == kTransport && cargoKind >= 2 && CargoTotal() > 0.0f) ||
                      (cargoKind >= 6 && cargoKind <= 9 && paratrooperCount > 0) ||
                      (cargoKind == 1 && paratrooperCount > 0);
    if (!acts)
        return false;
    for (float& m : cargoMass) m = 0.0f;
    // With the remaining count at 0, the next StartCargoDrop works out a new salvo instead of
    // resuming the old one.
    cargoDropRemaining = 0;
    cargoDropping = 0;
    paratrooperCount = 0;
    cargoDropStep = 0;
    return true;
}

bool PLN_PHYS::LoadCargo() {
    // The branches below fill only their own slots, so the old load has to go first.
    UnloadCargo();
    if (planeClass != kTransport || cargoKind == 0)
        return false;
    const float k = CargoCapacity();
    // Units fill about half the capacity, while bulk kinds take all of it. With 1000 kg and units
    // of 300 kg, 500 / 300 + 0.5 = 2.17 gives 2 units.
    const int units = RoundEven(k * 0.5f / cargoValue + 0.5f);
    if (cargoKind == 1) {
        paratrooperCount = ParatrooperSeats();
        cargoMass[1] = kParatrooperMeasure * static_cast<float>(paratrooperCount);
    } else if (cargoKind >= 2 && cargoKind <= 4) {
        cargoMass[CargoSortOfKind(cargoKind)] = k;
    } else if (cargoKind == 5) {
        for (float& m : cargoMass) m = k * 0.33333333333f;
    } else if (cargoKind >= 6 && cargoKind <= 8) {
        paratrooperCount = units;
        cargoMass[CargoSortOfKind(cargoKind)] = static_cast<float>(units) * cargoValue;
    } else if (cargoKind == 9) {
        paratrooperCount = units;
        // Two units of 300 kg put 200 kg in each slot, so each unit later leaves with 100 kg of
        // every sort.
        for (float& m : cargoMass) m = static_cast<float>(units) * cargoValue * 0.333333333333f;
    }
    return CargoTotal() > 0.0f;
}

bool PLN_PHYS::LoadCargoAmounts(float a0, float a1, float a2) {
    // The old load goes before the offers are checked, so a refusal does not bring it back.
    UnloadCargo();
    if (planeClass != kTransport || cargoKind == 0)
        return false;
    const float offers[3] = {a0, a1, a2};
    const float k = CargoCapacity();
    const float sum = a0 + a1 + a2;
    if (cargoKind == 1) {
        // An offer of 125 kg gives 6.25 + 0.5 = 6.75, thus 7 men, as far as there are seats.
        const int p = std::min(RoundEven(a1 / kParatrooperMeasure + 0.5f), ParatrooperSeats());
        if (p <= 0)
            return false;
        paratrooperCount = p;
        cargoMass[1] = kParatrooperMeasure * static_cast<float>(p);
    } else if (cargoKind >= 2 && cargoKind <= 4) {
        const int sort = CargoSortOfKind(cargoKind);
        if (offers[sort] < kSmallestOffer)
            return false;
        cargoMass[sort] = std::fmin(k, offers[sort]);
    } else if (cargoKind == 5) {
        if (sum < kSmallestOffer)
            return false;
        // All sorts shrink alike: offers of 600, 300 and 300 kg with room for 900 give r = 0.75
        // and load 450, 225 and 225. The check above also keeps sum from being 0.
        const float r = std::fmin(k, sum) / sum;
        for (int i = 0; i < 3; ++i) cargoMass[i] = offers[i] * r;
    } else if (cargoKind >= 6 && cargoKind <= 8) {
        const int sort = CargoSortOfKind(cargoKind);
        const int p = RoundEven(std::fmin(k * 0.5f, offers[sort]) / cargoValue + 0.5f);
        // An offer of 0 gives 0.5, which rounds to the even 0 and ends here.
        if (p <= 0)
            return false;
        paratrooperCount = p;
        // Whole units times cargoValue, which is the amount DropCargoUnit takes off for each one.
        cargoMass[sort] = static_cast<float>(p) * cargoValue;
    } else if (cargoKind == 9) {
        if (sum < kSmallestOffer)
            return false;
        const float c = std::fmin(k * 0.5f, sum);
        const int p = RoundEven(c / cargoValue + 0.5f);
        if (p <= 0)
            return false;
        paratrooperCount = p;
        // The mix of the offers is kept: 300, 300 and 400 kg with c = 500 load 150, 150 and 200.
        // At 250 kg a unit that makes 2 units, each leaving with 75, 75 and 100 kg.
        const float r = c / sum;
        for (int i = 0; i < 3; ++i) cargoMass[i] = offers[i] * r;
    }
    return CargoTotal() > 0.0f;
}
