#pragma once

// A played film's anti-aircraft site guns: the gun records naming a
// ground object (163-165, 169-171, 175) aim and fire a film gun of the
// site with that number in the film's world, made at the first record that
// names it; every played frame the guns firing or running out are brought
// to the film time and each gun's aim turns its site's gun, so the site in
// the film's world points where the recorded one did; the gun sounds its
// site's gun sound at its muzzle while it fires. A number that is no site
// of the world gets no gun.

#include <cstdint>
#include <map>
#include <memory>

#include "film/replay/film_gun.h"

namespace SORTIE {

class FILM_SITE_GUNS {
public:
    FILM_SITE_GUNS();
    ~FILM_SITE_GUNS();
    FILM_SITE_GUNS(const FILM_SITE_GUNS&) = delete;
    FILM_SITE_GUNS& operator=(const FILM_SITE_GUNS&) = delete;

    // The gun of the site with the number; null when the world has none.
    FILM::FILM_GUN* Gun(int number);
    void Update(std::int32_t filmTime, bool forward);
    // Every gun gone (before the film's world goes).
    void Clear();
    int Count() const { return static_cast<int>(sites_.size()); }
    const FILM::ACTIVE_GUNS& Active() const { return active_; }

private:
    struct SITE;
    FILM::ACTIVE_GUNS active_;
    std::map<int, std::unique_ptr<SITE>> sites_;
};

}  // namespace SORTIE
