/*
 * Finds a country's storage scene that can supply a whole order of tanks and moves the caller's
 * point next to it. Each scene is first only asked, and the draw is made once the nearest able one
 * is known. When the nearest storage can't deliver, it is given an order for the units.
 */
#include "units/tanks/tank_supply.h"

#include <cmath>
#include <memory>

#include "ai/framework/ascii_commands.h"
#include "ai/framework/unit_settings.h"
#include "units/tanks/tank_type_record.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace AI {

namespace {

// The console's name of the scripts' setting.
STATICASCII_VAR<int> tankUseResCommand("TankUseRes", &UnitSettings().tankUseRes);

float DistanceTo(const TERRAIN_WORLD::TRN_SCENE& scene, float x, float y) {
    const VECTOR3& centre = scene.Centre();
    return std::hypot(centre.x - x, centre.y - y);
}

}  // namespace

bool DrawTanksFromSupplier(const TANK_TYPE_RECORD& type, int country, int count, float& x, float& y) {
    const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    if (scenes.empty() || count <= 0)
        return false;
    const std::int32_t needs[2] = {type.Resource(0), type.Resource(1)};
    const int item = type.Value();
    TERRAIN_WORLD::TRN_SCENE* nearest = nullptr;
    TERRAIN_WORLD::TRN_SCENE* supplier = nullptr;
    float nearestDistance = 0, supplierDistance = 0;
    for (const std::unique_ptr<TERRAIN_WORLD::TRN_SCENE>& scene : scenes) {
        if (scene->camp != country || !scene->HasResourceStorage())
            continue;
        const float d = DistanceTo(*scene, x, y);
        if (nearest == nullptr || d < nearestDistance)
            nearest = scene.get(), nearestDistance = d;
        // The distance is tested first, so a scene farther than the present supplier isn't asked.
        // With storages at 300, 500 and 800 m and the first one short, the 500 m one supplies.
        if ((supplier == nullptr || d < supplierDistance) &&
            scene->RequestForUnit(item, count, 1, false, needs, 2) >= count)
            supplier = scene.get(), supplierDistance = d;
    }
    // Also runs when no scene can supply, so a failed call still leaves an order behind while x
    // and y stay unchanged.
    if (nearest != nullptr && nearest != supplier)
        nearest->OrderUnits(count, needs, 2);
    if (supplier == nullptr)
        return false;
    supplier->RequestForUnit(item, count, 1, true, needs, 2);
    const VECTOR3& centre = supplier->Centre();
    PlaceNearSupplier(centre.x, centre.y, supplier->Radius(), x, y);
    return true;
}

}  // namespace AI
