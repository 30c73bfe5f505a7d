#pragma once

// The anti-aircraft sites' guns as the film and the sound hear them
// (PROGRAM_SITE_GUN_FILMS: AI::AA_SITE_GUN_FILMS): every crewed site's gun
// gets a gun sound-and-film controller with the kind's firing sound, its
// owner the site under film kind 5 and its object number as the film number
// the site records (163-176) carry.

#include "ai/guns/aa_site_gun_films.h"

namespace PLANES {

class PROGRAM_SITE_GUN_FILMS : public AI::AA_SITE_GUN_FILMS {
public:
    void GunManned(AI::AA_SITE_GUN& gun) override;
};

}  // namespace PLANES
