#include "planes/weapons/site_gun_film.h"

#include "ai/guns/aa_site_gunners.h"
#include "planes/weapons/gun_sound_film.h"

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

private:
    const TERRAIN_WORLD::ANTIAIRCRAFT& site_;
};

}  // namespace

void PROGRAM_SITE_GUN_FILMS::GunManned(AI::AA_SITE_GUN& gun) {
    auto* film = new SITE_GUN_FILM(gun.Site());
    film->AttachToGun(gun);
    gun.AttachRegulatorAtTail(*film);
}

}  // namespace PLANES
