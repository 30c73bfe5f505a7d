#pragma once

// The production mode of a tank group's making ("TankUseRes" not 0): the
// group is drawn from the stock of a scene of its country and starts near
// that scene.

#include <cstdint>

namespace AI {

class TANK_TYPE_RECORD;

// Among the world's scenes of the country whose production has storages:
// the supplier is the nearest to the place whose unit producers can give
// count tanks of the type (its value the item, its two resource amounts
// each); the nearest of them all, when it is not the supplier, is ordered
// the count so that it makes them. The tanks are taken from the supplier
// and a place farther from its centre than its radius moves to radius + 50
// from it, towards the place. False, nothing taken, without scenes or
// without a supplier.
bool DrawTanksFromSupplier(const TANK_TYPE_RECORD& type, int country, int count, float& x, float& y);

}  // namespace AI
