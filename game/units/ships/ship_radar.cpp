#include "units/ships/ship_radar.h"

#include "world/grids/radar_grid.h"

namespace AI {

SHIP_RADAR::SHIP_RADAR(float range, int camp, const VECTOR3& at, int owner) : grid_(CurrentRadarGrid()) {
    if (grid_ == nullptr || range <= 0.0f)
        return;
    radar_ = grid_->GetRadar(at.x, at.y, camp, range, owner < 0 ? -1 : owner, VEX_RADAR::kShip);
    // The ship holds it now: the server's ship places reach it through the
    // ship, and dropping the unseen ones must not delete it under the ship.
    grid_->Unregister(radar_);
}

SHIP_RADAR::~SHIP_RADAR() {
    if (radar_ != nullptr && grid_ == CurrentRadarGrid())
        grid_->RemoveRadar(radar_);
}

void SHIP_RADAR::Follow(const VECTOR3& at) {
    if (radar_ != nullptr && grid_ == CurrentRadarGrid())
        grid_->MoveRadar(radar_, at.x, at.y);
}

void SHIP_RADAR::SwitchOff() {
    if (radar_ != nullptr && grid_ == CurrentRadarGrid())
        radar_->active = false;
}

}  // namespace AI
