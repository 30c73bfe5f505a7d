#pragma once

// A plane as the owner its gunner guns name in the film's gun records
// (163-176): film kind 6, its guns counted as their sound-and-film
// controllers are made, and its film number as the recording gives it
// (PlaneFilmNumbers, which the program's film recorder answers; -1 while
// the plane is not recorded or nothing answers).

#include <functional>

#include "planes/weapons/gun_base.h"

namespace PLANES {

class PLANE;

std::function<int(const PLANE&)>& PlaneFilmNumbers();

class PLANE_FILM_OWNER : public FILMED_OBJECT {
public:
    PLANE_FILM_OWNER() { filmKind = kPlane; }
    void SetPlane(const PLANE* plane) { plane_ = plane; }
    int GetFilmNumber() const override;

private:
    const PLANE* plane_ = nullptr;
};

// A gunner position's sound-and-film controller: no sound of its own (the
// plane's guns sound through the plane), no minimum sound time, continuous
// fire; the owner counts the gun.
void AttachGunFilm(AI::GUNBASE& gun, PLANE_FILM_OWNER& owner);

}  // namespace PLANES
