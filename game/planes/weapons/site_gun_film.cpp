#include "planes/weapons/site_gun_film.h"

#include <exception>

#include "ai/guns/aa_site_gunners.h"
#include "core/base/debug_log.h"
#include "planes/weapons/gun_model_parts.h"
#include "planes/weapons/gun_sound_film.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace PLANES {
namespace {

// The sound runs on this long after the last shell of a burst.
constexpr std::uint32_t kMinimumSoundMs = 510;

// The controller is its own filmed owner: it goes, with the site's name in
// the film, when the gun lets go of it.
class SITE_GUN_FILM : public FILMED_OBJECT, public GUNSOUNDFILMCTRL {
public:
    explicit SITE_GUN_FILM(const TERRAIN_WORLD::ANTIAIRCRAFT& site)
        : GUNSOUNDFILMCTRL(site.Gun().gunSound, kMinimumSoundMs, this, 1), site_(site) {
        filmKind = kAntiAircraftSite;
    }
    int GetFilmNumber() const override { return site_.Number(); }
    // The model's gun parts let go of the gun with it (the site's model
    // outlives its crew).
    void Stop(AI::GUNBASE& gun) override {
        if (::OBJECT* model = site_.Model())
            DetachGunParts(*model);
        GUNSOUNDFILMCTRL::Stop(gun);
    }

private:
    const TERRAIN_WORLD::ANTIAIRCRAFT& site_;
};

OBJECT* LoadMuzzleFire(const char* file) {
    try {
        return LoadCorpus(file, OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Site muzzle fire %s: %s\n", file, error.what());
        return nullptr;
    }
}

}  // namespace

void PROGRAM_SITE_GUN_FILMS::GunManned(AI::AA_SITE_GUN& gun) {
    auto* film = new SITE_GUN_FILM(gun.Site());
    film->AttachToGun(gun);
    gun.AttachRegulatorAtTail(*film);
    TERRAIN_WORLD::ANTIAIRCRAFT& site = gun.Site();
    ::OBJECT* model = site.Model();
    if (model == nullptr)
        return;
    const GUN_MODEL_PARTS parts =
        AttachGunParts(*model, gun, SiteGunPartNames(site.Kind() >= AA::kFlakKind),
                       [&site] { return LoadMuzzleFire(site.Gun().muzzleFireModel); });
    DebugLogPrintf(nullptr, "Site %d gun parts: %d turning, %d tilting, %d muzzle fires\n", site.Number(),
                   parts.turning, parts.tilting, parts.fires);
}

}  // namespace PLANES
