/*
 * Builds the cockpit model for a film plane, hands it to the current world as an overlay object
 * and draws it over the played frame. Build and Drop are a pair: the model's draw controller reads
 * from source_, so the two are made and released together. DrawFilmCockpitPass drives the rest,
 * rebuilding after a units change, rendering the pass and logging the gauges. One scene and one
 * frame counter are shared by the whole program.
 */
#include "sortie/film/film_cockpit_scene.h"

#include <cmath>

#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/cockpit_view.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "sortie/player/cockpit_files.h"
#include "world/terrain_world/trn_world.h"

namespace FILM {

namespace {

// The airspeed needle (in km/h or mph as the units setting chooses) and the
// altimeter's first needle.
constexpr int kAirspeedGauge = 200, kAltimeterGauge = 203;

}  // namespace

// The film drops its cockpit when it stops; at the program's end the
// scene objects may already be gone, so nothing is deleted here.
CBN_SCENE::~CBN_SCENE() = default;

bool CBN_SCENE::Build(const char* descrName, SORTIE::FILM_COCKPIT_SOURCE::PLANE_NOW plane) {
    // Dropping first means that a failed load leaves no cockpit at all, not the previous one.
    Drop();
    model_ = SORTIE::LoadCockpitFiles(descrName, descr_);
    if (model_ == nullptr)
        return false;
    COCKPIT::TakeCockpitEye(descr_);
    name_ = descrName;
    metric_ = GameConfig().metric;
    // The copy must be taken before the next line moves plane away; FollowUnits and LogGaugesOnce
    // need it later.
    plane_ = plane;
    source_ = std::make_unique<SORTIE::FILM_COCKPIT_SOURCE>(std::move(plane), descr_);
    // The controller holds a bare pointer to the source, so source_ must outlive the model.
    model_->controllers.AddAttached(COCKPIT::CBN_DRAW_CNTRL(source_.get()), false, *model_);
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->AddOverlayObject(model_);
    return true;
}

// The order matters: the model leaves the world before it is deleted, and the source goes after
// the model whose controller points to it. Without a model the call does nothing, so it can be
// repeated.
void CBN_SCENE::Drop() {
    if (model_ == nullptr)
        return;
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->RemoveOverlayObject(model_);
    delete model_;
    model_ = nullptr;
    source_.reset();
    plane_ = nullptr;
    logged_ = false;
}

// Also false when the rebuild fails. The model is then null, so later calls return early and do
// not try the load again on every frame.
bool CBN_SCENE::FollowUnits() {
    if (model_ == nullptr || GameConfig().metric == metric_)
        return false;
    // Build begins with Drop, which clears plane_, so the values for the rebuild are held in
    // locals.
    const std::string name = name_;
    const SORTIE::FILM_COCKPIT_SOURCE::PLANE_NOW plane = plane_;
    return Build(name.c_str(), plane);
}

const COCKPIT::CBN_DRAW_CNTRL* CBN_SCENE::Controller() const {
    return SORTIE::CockpitController(model_);
}

CBN_SCENE& FilmCockpitScene() {
    static CBN_SCENE scene;
    return scene;
}

// Each early return leaves logged_ false, so the next drawn frame tries again until the controller
// has counted ten frames and the plane's data is there.
void CBN_SCENE::LogGaugesOnce() {
    if (logged_ || !plane_)
        return;
    const COCKPIT::CBN_DRAW_CNTRL* draw = Controller();
    if (draw == nullptr || draw->Frames() < 10)
        return;
    const std::optional<SORTIE::FILM_COCKPIT_PLANE> plane = plane_();
    if (!plane)
        return;
    logged_ = true;
    const FILM::PLANE_TRACK& t = plane->track;
    const float speed = std::sqrt(t.velocity[0] * t.velocity[0] + t.velocity[1] * t.velocity[1] +
                                  t.velocity[2] * t.velocity[2]);
    // The position is taken at the plane's current film time and measured from its start height,
    // not from the ground below it now.
    const float height = FILM::TrackPosition(t, plane->time)[2] - plane->startHeight;
    DebugLogPrintf(nullptr,
                   "Film cockpit gauges at frame 10: airspeed %.1f altimeter %.1f for %.1f m/s at %.1f m\n",
                   static_cast<double>(draw->ShownGauge(kAirspeedGauge).value),
                   static_cast<double>(draw->ShownGauge(kAltimeterGauge).value), static_cast<double>(speed),
                   static_cast<double>(height));
}

}  // namespace FILM

namespace SORTIE {

namespace {

unsigned g_cockpitFrames = 0;

}  // namespace

bool DrawFilmCockpitPass() {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    FILM::CBN_SCENE& scene = FILM::FilmCockpitScene();
    // Runs before the view is tested, so a units change is followed in other views too, and before
    // Model() is read, since a rebuild replaces the model or leaves none.
    scene.FollowUnits();
    if (world == nullptr || view.mode != COCKPIT::VIEW_COCKPIT || view.cockpitHidden ||
        scene.Model() == nullptr)
        return false;
    world->RenderCockpitPass(nullptr, false);
    // Counts the passes rendered since the last LogFilmCockpitPass; frames that returned above are
    // left out.
    ++g_cockpitFrames;
    scene.LogGaugesOnce();
    return true;
}

void LogFilmCockpitPass() {
    DebugLogPrintf(nullptr, "Film cockpit pass: %u frames drawn\n", g_cockpitFrames);
    g_cockpitFrames = 0;
}

}  // namespace SORTIE
