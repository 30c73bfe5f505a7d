#include "sortie/film/film_site_guns.h"

#include "core/base/debug_log.h"
#include "sortie/film/film_gun_voice.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

// The fire of a site's gun runs on this long after its last shell.
constexpr int kFireInterval = 510;

TERRAIN_WORLD::ANTIAIRCRAFT* FindSite(int number) {
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects)
        if (auto* site = dynamic_cast<TERRAIN_WORLD::ANTIAIRCRAFT*>(object.get());
            site != nullptr && site->Number() == number)
            return site;
    return nullptr;
}

FILM::VEC3 Array(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// A site as the owner of its one film gun: the site's model frame at its
// position; the gun sounds the site's gun sound at its muzzle.
struct FILM_SITE_GUNS::SITE : FILM::FILM_GUN_OWNER {
    SITE(TERRAIN_WORLD::ANTIAIRCRAFT& aaSite, FILM::ACTIVE_GUNS& active)
        : site(aaSite), gun(*this, active, FILM::GunSounding(aaSite.Gun().gunSound, kFireInterval)) {}
    FILM::VEC3 PointToWorld(const FILM::VEC3& point) const override {
        const VECTOR3 turned = site.DirectionToWorld(VECTOR3{point[0], point[1], point[2]});
        const VECTOR3 at = site.Position();
        return {at.x + turned.x, at.y + turned.y, at.z + turned.z};
    }
    FILM::VEC3 DirectionToWorld(const FILM::VEC3& direction) const override {
        return Array(site.DirectionToWorld(VECTOR3{direction[0], direction[1], direction[2]}));
    }
    bool StartGunSound(int, int sound, const FILM::VEC3& at) override { return voice.Start(sound, at); }
    void MoveGunSound(int, const FILM::VEC3& at) override { voice.Move(at); }
    void StopGunSound(int) override { voice.Stop(); }
    // The gun's aim on the site's own gun.
    void Aim() {
        site.SetAim(gun.HorizontalSine(), gun.HorizontalCosine(), gun.VerticalSine(), gun.VerticalCosine());
    }

    TERRAIN_WORLD::ANTIAIRCRAFT& site;
    FILM_GUN_VOICE voice;  // before the gun, which stops it when it goes
    FILM::FILM_GUN gun;
};

FILM_SITE_GUNS::FILM_SITE_GUNS() = default;

FILM_SITE_GUNS::~FILM_SITE_GUNS() {
    Clear();
}

FILM::FILM_GUN* FILM_SITE_GUNS::Gun(int number) {
    if (const auto found = sites_.find(number); found != sites_.end())
        return &found->second->gun;
    TERRAIN_WORLD::ANTIAIRCRAFT* site = FindSite(number);
    if (site == nullptr)
        return nullptr;
    DebugLogPrintf(nullptr, "Film site gun %i manned\n", number);
    return &sites_.emplace(number, std::make_unique<SITE>(*site, active_)).first->second->gun;
}

void FILM_SITE_GUNS::Update(std::int32_t filmTime, bool forward) {
    active_.Update(filmTime, forward);
    for (auto& [number, site] : sites_) site->Aim();
}

void FILM_SITE_GUNS::Clear() {
    sites_.clear();
}

}  // namespace SORTIE
