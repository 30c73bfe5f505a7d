#include "planes/core/plane_world.h"

#include "base/interfaces.h"
#include "planes/damage/plane_parts.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

PLANE_WORLD::~PLANE_WORLD() = default;

namespace {

// Without an installed world: flat ground at 0 of no type, offline, calm.
struct NO_PLANE_WORLD : PLANE_WORLD {
    float GroundHeight(float, float) override { return 0.0f; }
    float GroundHeightAndNormal(float, float, VECTOR3& normal) override {
        normal = VECTOR3{0.0f, 0.0f, 1.0f};
        return 0.0f;
    }
    int SurfaceType(float, float) override { return 0; }
    bool InClouds(const VECTOR3&) override { return false; }
    VECTOR3 WindAt(const VECTOR3&) override { return VECTOR3{0.0f, 0.0f, 0.0f}; }
    std::uint32_t GameTime() override { return 0; }
    bool Online() override { return false; }
    bool AreSidesHostile(int a, int b) override { return a != b; }
    bool TerritoryOn() override { return false; }
    void RegisterPlane(PLANE&) override {}
    void UnregisterPlane(PLANE&) override {}
    void ReportDestroyed(PLANE&, int) override {}
    void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) override {
        minX = minY = maxX = maxY = 0.0f;
    }
    void QueueSpotRequest(PLANE&, int, int) override {}
    void RequestHomeAirfield(PLANE&, int, int) override {}
    void QueueSpotRelease(int, int, int) override {}
    void SendPlaneStart(int, int, int) override {}
    void SendRepairNotice(int) override {}
    bool RequestAirfieldService(PLANE&) override { return false; }
};

}  // namespace

// Asked several times in every plane's step: the interface table keeps its
// last answer until an interface is installed or removed. Planes made with
// no world installed (tools, tests, benches) get one that answers nothing.
PLANE_WORLD& PlaneWorld() {
    if (PLANE_WORLD* installed = GAME::Installed<PLANE_WORLD>())
        return *installed;
    static NO_PLANE_WORLD none;
    return none;
}

bool AirfieldExists(const TERRAIN_WORLD::AIRFIELD* airfield) {
    for (const auto& known : TERRAIN_WORLD::Airfields())
        if (known.get() == airfield)
            return true;
    return false;
}

std::vector<PLANE*>& InWorldList() {
    static std::vector<PLANE*> planes;
    return planes;
}

}  // namespace PLANES
