/*
 * Answers a plane's film number through one shared callback, read anew at each call, and hangs
 * film controllers naming that owner on guns.
 */
#include "planes/weapons/plane_gun_film.h"

#include "planes/weapons/gun_sound_film.h"

namespace PLANES {

std::function<int(const PLANE&)>& PlaneFilmNumbers() {
    static std::function<int(const PLANE&)> numbers;
    return numbers;
}

int PLANE_FILM_OWNER::GetFilmNumber() const {
    const std::function<int(const PLANE&)>& numbers = PlaneFilmNumbers();
    // Calling an empty std::function throws, so it is tested first.
    return plane_ != nullptr && numbers ? numbers(*plane_) : -1;
}

void AttachGunFilm(AI::GUNBASE& gun, PLANE_FILM_OWNER& owner) {
    gun.AttachStepped(*new GUNSOUNDFILMCTRL(-1, 0, &owner, 1));
}

}  // namespace PLANES
