#pragma once

// The mission's weapons as the installed WEAPON_FILM films them: each
// weapon's film values (its place and orientation, then its kind's own) and
// its births, deaths and events handed to the film when one is installed.

#include "mission/weapons/weapon_film.h"

class PROJTILE;

// The weapon's film values (bullets, rockets, bombs, drop tanks, torpedoes).
WEAPON_FILM_SAMPLE WeaponFilmSample(const PROJTILE& weapon);
// Through the installed WEAPON_FILM, each when there is one: the birth of a
// filmed weapon, its death when its birth was filmed, and the rocket's and
// torpedo's events.
void FilmWeaponBirth(PROJTILE& weapon);
void FilmWeaponDeath(PROJTILE& weapon);
void FilmRocketBurnedOut(PROJTILE& rocket);
void FilmTorpedoRuns(PROJTILE& torpedo);
