// The planes standing on a floating airfield's deck in the film being
// recorded: taken onto the deck (record 121; a plane already standing there
// when the film began at its first place), released (122), and their place
// and axes in the deck's frame as they change (124, 125).

#include "film/writer/film_writer.h"
#include "sortie/film/program_film_world.h"
#include "sortie/flight/flight_planes.h"

namespace SORTIE {

namespace {

// The recorder and the plane's film number; null while none records it.
FILM::WRITER* Filmed(const PLANES::PLANE& plane, int& number) {
    FILM::WRITER* film = FILM::Recorder();
    number = film != nullptr ? FilmNumberOfPlane(plane) : -1;
    return number >= 0 ? film : nullptr;
}

}  // namespace

void PROGRAM_PLANE_WORLD::FilmDeckPassenger(PLANES::PLANE& plane, int airfield, bool taken) {
    int number = -1;
    if (FILM::WRITER* film = Filmed(plane, number)) {
        if (taken && !film->PlaneOnDeck(number))
            film->WriteRec121(airfield, number);
        else if (!taken && film->PlaneOnDeck(number))
            film->WriteRec122(airfield, number);
    }
}

void PROGRAM_PLANE_WORLD::FilmDeckPlace(PLANES::PLANE& plane, int airfield, const VECTOR3& place,
                                        const VECTOR3& forward, const VECTOR3& up) {
    int number = -1;
    if (FILM::WRITER* film = Filmed(plane, number)) {
        const float p[3] = {place.x, place.y, place.z};
        const float f[3] = {forward.x, forward.y, forward.z};
        const float u[3] = {up.x, up.y, up.z};
        film->WriteDeckPassenger(airfield, number, p, f, u);
    }
}

}  // namespace SORTIE
