#pragma once

// The film's cockpit scene (CBN_SCENE): the cockpit of the film plane the
// film plays for its player, built when that plane is born and gone with
// it or with the film: the description and model its type names (loaded as
// the player's own, cockpit_files.h), the model in the world's cockpit
// scene carrying the cockpit draw controller, which reads the film plane's
// recorded flight (film_cockpit_source.h). The view host answers the
// cockpit from it while a film plays, so the cockpit view (mode 2) shows
// it around the pilot's eye; its pass is drawn over each played frame in
// that view. A change of the units setting builds it again.

#include <cstdint>
#include <memory>
#include <string>

#include "cockpit/cockpit_descr.h"
#include "sortie/film/film_cockpit_source.h"

class OBJECT;

namespace COCKPIT {
class CBN_DRAW_CNTRL;
}

namespace FILM {

class CBN_SCENE {
public:
    CBN_SCENE() = default;
    ~CBN_SCENE();
    CBN_SCENE(const CBN_SCENE&) = delete;
    CBN_SCENE& operator=(const CBN_SCENE&) = delete;

    // The cockpit of the description for the plane; false (no cockpit)
    // when its files are missing. A cockpit built before goes first.
    bool Build(const char* descrName, SORTIE::FILM_COCKPIT_SOURCE::PLANE_NOW plane);
    void Drop();
    // The viewer changed the units setting: the cockpit is built again
    // for the same plane (its dial faces are chosen when it is built);
    // true when it was.
    bool FollowUnits();
    // Null without a cockpit.
    const COCKPIT::COCKPIT_DESCR* Descr() const { return model_ != nullptr ? &descr_ : nullptr; }
    OBJECT* Model() const { return model_; }
    const COCKPIT::CBN_DRAW_CNTRL* Controller() const;
    // The gauges' log line (DrawFilmCockpitPass), once for each cockpit.
    void LogGaugesOnce();

private:
    COCKPIT::COCKPIT_DESCR descr_;
    OBJECT* model_ = nullptr;  // owned
    std::unique_ptr<SORTIE::FILM_COCKPIT_SOURCE> source_;
    SORTIE::FILM_COCKPIT_SOURCE::PLANE_NOW plane_;
    std::string name_;
    std::int32_t metric_ = 0;  // the units setting it was built in
    bool logged_ = false;
};

CBN_SCENE& FilmCockpitScene();

}  // namespace FILM

namespace SORTIE {

// The film's cockpit pass over the played frame: in the cockpit view with
// the cockpit shown; true when drawn. Once the cockpit has been moved in ten
// frames, "Film cockpit gauges at frame 10: airspeed %.1f altimeter %.1f
// for %.1f m/s at %.1f m" notes the values its airspeed and altimeter
// needles were given and the viewed plane's speed and height above the
// ground under its first place.
bool DrawFilmCockpitPass();
// "Film cockpit pass: %u frames drawn" in the debug log; then the count
// starts again.
void LogFilmCockpitPass();

}  // namespace SORTIE
