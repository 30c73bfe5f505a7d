#pragma once

// A film plane's turrets as its type describes them: for each gunner
// position record of the type record (gunner n the record n) the model's
// parts its gun's elevation and azimuth turn (its ids), the gun's rest
// direction and the gunner's eye, as a live plane's draw controller and
// gunners have them. The parts turn with the gunner's film gun's aim, and
// the turret view sits at the gunner's eye on them.

#include <vector>

#include "planes/drawing/plane_draw_controller.h"

class OBJECT;

namespace FILM {
class FILM_GUN;
}

namespace SORTIE {

class FILM_PLANE_TURRETS {
public:
    // The type record's gunner positions on the model (none for a record
    // cut short or listing more than ten).
    void Describe(OBJECT& model, const std::vector<unsigned char>& typeRecord);
    int Count() const { return static_cast<int>(turrets_.size()); }
    // The turret's parts and the gunner's eye; null for one the type lacks.
    const PLANES::PLN_3D_TURRET_DESCR* Turret(int gunner) const;
    const float* Eye(int gunner) const;
    // The turret's parts turned to the gun's aim (model axes).
    void Aim(int gunner, const FILM::FILM_GUN& gun);

private:
    struct TURRET {
        PLANES::PLN_3D_TURRET_DESCR parts;
        float eye[3] = {};
    };
    std::vector<TURRET> turrets_;
};

}  // namespace SORTIE
