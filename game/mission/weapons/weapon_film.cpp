/*
 * Gives the weapon film interface the out-of-line destructor its header declares.
 */
#include "mission/weapons/weapon_film.h"

WEAPON_FILM::~WEAPON_FILM() = default;
