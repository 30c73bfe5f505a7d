/*
 * Stores one film record's numbers in the shared cockpit view state, the opcode choosing the
 * fields; FILM_WORLD_REPLAY::SetViewValues forwards its arguments here unchanged.
 */
#include "sortie/film/film_view_values.h"

#include "cockpit/view_state.h"

namespace SORTIE {

void ApplyFilmViewValue(int opcode, float first, float second) {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // The heading comes first, then the pitch or depression: opcode 16 with 90 and -10 leaves
    // cockpitHeading 90 and cockpitPitch -10.
    const auto pair = [&](float& a, float& b) {
        a = first;
        b = second;
    };
    switch (opcode) {
        case 16:
            pair(view.cockpitHeading, view.cockpitPitch);
            break;
        case 17:
            pair(view.fullHeading, view.fullPitch);
            break;
        case 18:
            pair(view.planeViewHeading, view.planeViewPitch);
            break;
        case 19:
            pair(view.groundViewHeading, view.groundViewPitch);
            break;
        case 20:
            pair(view.bombSightHeading, view.bombSightDepression);
            break;
        case 21:
            // Single-value records ignore the second number, and the view's heading and pitch keep
            // what record 18 last set.
            view.planeViewDistance = first;
            break;
        case 22:
            view.groundViewDistance = first;
            break;
        case 23:
            view.bombSightAngle = first;
            break;
        case 28:
            pair(view.orbitHeading, view.orbitPitch);
            break;
        case 29:
            view.orbitDistance = first;
            break;
        default:
            break;
    }
}

}  // namespace SORTIE
