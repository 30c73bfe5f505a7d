// A transport's cargo as one number for the network records: the units on
// board, or the bulk cargo's mass, and the cargo rebuilt from it on a copy.

#include <cmath>

#include "flight/stores/cargo_drop.h"
#include "planes/core/plane.h"

namespace PLANES {

namespace {

constexpr float kParatrooperMass = 20.0f;

}  // namespace

std::uint16_t PLANE::GetCargoAmount() const {
    if (cargoKind == 0)
        return 0;
    if (cargoKind >= 2 && cargoKind <= 5)
        return static_cast<std::uint16_t>(std::nearbyint(cargoMass[0] + cargoMass[1] + cargoMass[2]));
    return static_cast<std::uint16_t>(paratrooperCount);
}

void PLANE::SetCargoAmount(std::uint16_t amount) {
    const float n = static_cast<float>(amount);
    for (float& mass : cargoMass) mass = 0.0f;
    paratrooperCount = 0;
    switch (cargoKind) {
        case 1:
            paratrooperCount = amount;
            cargoMass[1] = n * kParatrooperMass;
            break;
        case 2:
        case 3:
        case 4:
            cargoMass[CargoSortOfKind(cargoKind)] = n;
            break;
        case 5:
            for (float& mass : cargoMass) mass = n / 3.0f;
            break;
        case 6:
        case 7:
        case 8:
            paratrooperCount = amount;
            cargoMass[CargoSortOfKind(cargoKind)] = n * cargoValue;
            break;
        case 9:
            paratrooperCount = amount;
            for (float& mass : cargoMass) mass = n * cargoValue / 3.0f;
            break;
        default:
            break;
    }
}

}  // namespace PLANES
