/*
 * Answers the view code's questions about the running program and keeps the player's cockpit model
 * with its controller and log lines. One static record holds the cockpit: loading fills it,
 * dropping releases its model, and the section cuts, gauge readings and host answers in between
 * read it. While a film plays, the film's own scene supplies the cockpit instead. View records for
 * a recording pass through a second static object, whose writer is set again whenever Film() finds
 * a usable recorder. Code that needs the terrain world looks it up at each call and does nothing,
 * or answers 0, without one.
 */
#include "sortie/player/program_view_host.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/interfaces.h"
#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/cockpit_elements.h"
#include "cockpit/cockpit_section_cuts.h"
#include "cockpit/cockpit_view.h"
#include "cockpit/create_cameras.h"
#include "cockpit/hosts/program_cockpit_source.h"
#include "cockpit/hosts/program_instruments.h"
#include "cockpit/hosts/program_takeoff_arrow.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "defs/game_def.h"
#include "files/text_buffer.h"
#include "film/player/film_playback.h"
#include "film/writer/film_writer.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/gun_element.h"
#include "mission/core/mission.h"
#include "mission/player/view_commands.h"
#include "mission/records/pilot_file.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_type_record.h"
#include "planes/damage/plane_break_levels.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/weapons/plane_gunners.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "screen2d/keys/keyboard.h"
#include "sortie/film/film_cockpit_scene.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/player/cockpit_files.h"
#include "terrain/terrain.h"
#include "world/atmosphere/world_weather.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/trn_world.h"
#include "world/world_queries.h"

namespace SORTIE {

namespace {

// The view records through the film writer of the recording.
class WRITER_VIEW_FILM : public COCKPIT::VIEW_FILM {
public:
    FILM::WRITER* writer = nullptr;
    std::uint32_t serial = 0;  // the recorder the view's marks were written to

    void WriteViewMode(int mode, int previous) override { writer->WriteViewMode(mode, previous); }
    void WriteViewAngles(int record, float first, float second) override {
        // Record 28 goes out through a writer call that takes no record number. The others are
        // narrowed to a byte, so a record has to lie in 0 to 255; 300 would be written as 44.
        if (record == 28)
            writer->WriteExternalViewAngles(first, second);
        else
            writer->WriteViewAngles(static_cast<std::uint8_t>(record), first, second);
    }
    void WriteViewValue(int record, float value) override {
        writer->WriteViewValue(static_cast<std::uint8_t>(record), value);
    }
    void WriteOrbitDistance(float distance) override { writer->WriteViewDistance(distance); }
    void WriteOrbitCentre(const float centre[3]) override { writer->WriteViewPosition(centre); }
    void WriteRecedeOrientation(const float forward[3], const float up[3]) override {
        writer->WriteViewOrientation(forward, up);
    }
    void WriteTurretAim(int first, int second) override { writer->WriteTurretAim(first, second); }
    void WriteTargetSelect(int first, int second) override { writer->WriteTargetSelect(first, second); }
};

// Built at the first call and kept for the program's life. Its writer starts out null, so view
// code has to get the object through PROGRAM_VIEW_HOST::Film(), which sets the writer before
// handing it out.
WRITER_VIEW_FILM& ViewFilm() {
    static WRITER_VIEW_FILM film;
    return film;
}

// A non-null model is the sign that a cockpit is loaded. Dropping leaves the description and the
// two log flags with their old values, so nothing may read descr as current without testing the
// model first.
struct PLAYER_COCKPIT {
    COCKPIT::COCKPIT_DESCR descr;
    OBJECT* model = nullptr;  // owned
    std::unique_ptr<COCKPIT::PROGRAM_COCKPIT_SOURCE> source;
    // Not owned; here it is compared by address alone, to tell whether a breaking plane is the one
    // this cockpit was loaded for.
    const PLANES::PLANE* plane = nullptr;  // whose cockpit it is
    bool logged = false;                   // the gauges' first log line written
    bool fireLogged = false;               // the muzzle fire's first showing written
};

PLAYER_COCKPIT& Cockpit() {
    static PLAYER_COCKPIT cockpit;
    return cockpit;
}

}  // namespace

// The old cockpit goes before the new files are read, so a failed load leaves no cockpit at all
// rather than the previous one. The plane is kept by address and has to outlive the cockpit or be
// followed by DropPlayerCockpit.
bool LoadPlayerCockpit(const PLANES::PLANE& plane) {
    DropPlayerCockpit();
    PLAYER_COCKPIT& cockpit = Cockpit();
    cockpit.model = LoadCockpitFiles(plane.TypeRecord().extraName, cockpit.descr);
    if (cockpit.model == nullptr)
        return false;
    COCKPIT::TakeCockpitEye(cockpit.descr);
    // Cleared for each loaded model, so the gauges' line and the muzzle fire's line can each be
    // written once more for it.
    cockpit.logged = cockpit.fireLogged = false;
    cockpit.plane = &plane;
    // The source has to exist before the controller, which is given a bare pointer to it; the
    // record keeps the source alive for as long as the model carries that controller.
    cockpit.source = std::make_unique<COCKPIT::PROGRAM_COCKPIT_SOURCE>(plane, cockpit.descr);
    cockpit.model->controllers.AddAttached(COCKPIT::CBN_DRAW_CNTRL(cockpit.source.get()), false,
                                           *cockpit.model);
    // Without a world the model is still loaded and the result is still true; it is just not
    // entered in any overlay scene.
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->AddOverlayObject(cockpit.model);
    return true;
}

// The instruments and the take-off arrow are removed even when no model is loaded. A second call
// in a row stops at the null model, so callers need not check first.
void DropPlayerCockpit() {
    COCKPIT::DestroyProgramInstruments();
    COCKPIT::RemoveTakeOffArrow();
    PLAYER_COCKPIT& cockpit = Cockpit();
    if (cockpit.model == nullptr)
        return;
    // The model leaves the world's overlay before it is deleted, so that the scene is not left
    // with an object that no longer exists.
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->RemoveOverlayObject(cockpit.model);
    delete cockpit.model;
    cockpit.model = nullptr;
    cockpit.plane = nullptr;
    // Released after the model, because the model's draw controller was built on a pointer to this
    // source.
    cockpit.source.reset();
}

namespace {

// The wing racks as loaded for the sortie (the plane's cut has already
// dropped what the lost wing carried) and the data's store places.
void FillCockpitCutStores(const PLANES::PLANE& plane, COCKPIT::COCKPIT_CUT_PLANE& cut) {
    constexpr int kStoresField = 556, kRocketField = 564, kTorpedoField = 568, kDropTankField = 580;
    const PLN_PHYS_DATA& data = plane.TypeInfo().physData;
    cut.storesPosition = data.Float(kStoresField);
    cut.rocketPosition = data.Float(kRocketField);
    cut.torpedoPosition = data.Float(kTorpedoField);
    cut.dropTankPosition = data.Float(kDropTankField);
    for (int side = 0; side < 2; ++side) {
        // Side 0 reads rack 0 and side 1 reads rack 2; rack 1 is passed over. A side without a
        // rack keeps the default entry of the cut record.
        const PLN_BAY_OR_RACK* rack = plane.racks[side == 0 ? 0 : 2];
        if (rack == nullptr)
            continue;
        COCKPIT::COCKPIT_CUT_PLANE::WING_RACK& r = cut.racks[side];
        r.present = true;
        // These are the initial counts, so rockets already fired still count: a rack that started
        // with 4 reports 4 after firing them all.
        r.rockets = rack->initialRocketCount;
        r.torpedo = rack->initialTorpedoCount != 0;
        // Either value is enough to report a drop tank: a mass of 0 with 50 of fuel does, and so
        // does a non-zero mass with no fuel left.
        r.dropTank = rack->dropTankMass != 0 || rack->tankFuel > 0.0f;
    }
}

}  // namespace

void PROGRAM_COCKPIT_CUTS::CutCockpitSection(PLANES::PLANE& plane, int section, int level) {
    PLAYER_COCKPIT& cockpit = Cockpit();
    // Any plane may break up, but the loaded model belongs to one of them; the cut of another
    // plane must not touch it.
    if (cockpit.model == nullptr || cockpit.plane != &plane)
        return;
    constexpr int kEngineSpanField = 336;
    COCKPIT::COCKPIT_CUT_PLANE cut;
    // The section number indexes the plane's values directly, so the caller has to pass a valid
    // section.
    cut.position = plane.sectionValues[section];
    cut.tailBooms = plane.HitGeometry().fuselages;
    cut.boomOffset = plane.HitGeometry().boomOffset;
    cut.engineCount = plane.engineCount;
    cut.enginePosition = plane.TypeInfo().physData.Float(kEngineSpanField);
    cut.flags = plane.stateFlags;
    cut.secondFlags = plane.lostPartsMask;
    FillCockpitCutStores(plane, cut);
    // The COCKPIT:: prefix picks the free function; the bare name would find this method itself.
    // Its result decides just the word in the log line, "cut" or "kept".
    const bool cut0 = COCKPIT::CutCockpitSection(*cockpit.model, plane.BreakTable(), section, level, cut);
    DebugLogPrintf(nullptr, "Cockpit section %d of %s: %s at level %d\n", section, plane.GetName(),
                   cut0 ? "cut" : "kept", level);
}

void PROGRAM_COCKPIT_CUTS::RemoveCockpitControllers(PLANES::PLANE& plane) {
    PLAYER_COCKPIT& cockpit = Cockpit();
    // The same plane test as for a section cut. The model itself stays loaded and in the world
    // until DropPlayerCockpit.
    if (cockpit.model != nullptr && cockpit.plane == &plane)
        COCKPIT::RemoveCockpitControllers(*cockpit.model);
}

namespace {

// The angle a needle was turned by about its gauge's axis.
float NeedleAngle(const COCKPIT::CBN_DRAW_CNTRL& draw, int id, int axis) {
    // The angle comes back out of the first node's rotation rows, in radians from -pi to pi, so a
    // needle turned by 270 degrees reads as -90. For axis 0, a quarter turn has m[1][1] = 0 and
    // m[1][2] = 1, giving atan2(1, 0) = 1.5708. An axis other than 0 or 1 uses the last formula.
    // An id without nodes gives 0, which looks the same as an unturned needle.
    const COCKPIT::CBN_DRAW_CNTRL::NODES& nodes = draw.Nodes(id);
    if (nodes.empty())
        return 0.0f;
    const MATRIX4& m = nodes[0]->localMatrix;
    if (axis == 0)
        return std::atan2(m.m[1][2], m.m[1][1]);
    if (axis == 1)
        return std::atan2(-m.m[0][2], m.m[0][0]);
    return std::atan2(m.m[0][1], m.m[0][0]);
}

}  // namespace

void LogCockpitGauges(const char* when) {
    const COCKPIT::CBN_DRAW_CNTRL* draw = PlayerCockpitController();
    if (draw == nullptr)
        return;
    const COCKPIT::COCKPIT_DESCR& descr = Cockpit().descr;
    // The units preference chooses which gauge entry supplies the axis, entry 0 for metric and
    // entry 1 otherwise; the needle is looked up under id 200 in both cases. The hour hand's axis
    // is fixed at 1.
    const int airspeed = GameConfig().metric != 0 ? 0 : 1;
    DebugLogPrintf(nullptr, "Cockpit gauges %s: frames %d airspeed %.4f altimeter %.4f hour %.4f\n", when,
                   draw->Frames(), static_cast<double>(NeedleAngle(*draw, 200, descr.gauges[airspeed].axis)),
                   static_cast<double>(NeedleAngle(*draw, 203, descr.gauges[2].axis)),
                   static_cast<double>(NeedleAngle(*draw, 256, 1)));
}

// The first frame in which the cockpit shows its guns' fire is logged.
void LogCockpitFireOnce() {
    const COCKPIT::CBN_DRAW_CNTRL* draw = PlayerCockpitController();
    if (draw == nullptr || Cockpit().fireLogged)
        return;
    // Counted over all the lists together: two lists of two models with one visible give "1 of 4".
    // With none visible the flag stays clear, so the next frame looks again.
    int models = 0, shown = 0;
    for (int list = 0; list < draw->GunFireLists(); ++list)
        for (const OBJECT* fire : draw->GunFire(list)) {
            ++models;
            shown += fire->IsHidden() ? 0 : 1;
        }
    if (shown == 0)
        return;
    Cockpit().fireLogged = true;
    DebugLogPrintf(nullptr, "Cockpit muzzle fire: %d of %d models shown at frame %d\n", shown, models,
                   draw->Frames());
}

void StepPlayerCockpit() {
    // Ten is a lower limit: if the controller has already counted 12 frames at the first call, the
    // line is written then, and its frame count says 12. Both calls keep their own flag, so this
    // can run every frame.
    LogCockpitGaugesOnce(10, "at frame 10");
    LogCockpitFireOnce();
}

void LogCockpitGaugesOnce(int frames, const char* when) {
    if (Cockpit().logged)
        return;
    const COCKPIT::CBN_DRAW_CNTRL* draw = PlayerCockpitController();
    // Returning before the flag is set keeps the one line available for a later call. The flag is
    // shared by all callers, so the first one whose frame count is reached writes the line and
    // later ones are silent until another load.
    if (draw == nullptr || draw->Frames() < frames)
        return;
    Cockpit().logged = true;
    LogCockpitGauges(when);
}

const COCKPIT::CBN_DRAW_CNTRL* PlayerCockpitController() {
    return CockpitController(Cockpit().model);
}

const COCKPIT::COCKPIT_DESCR* PROGRAM_VIEW_HOST::Cockpit() {
    if (FilmPlays())
        return FILM::FilmCockpitScene().Descr();
    // SORTIE:: is needed because this method's own name hides the free function. The model is
    // tested since the description keeps its old contents after a drop.
    return SORTIE::Cockpit().model != nullptr ? &SORTIE::Cockpit().descr : nullptr;
}

OBJECT* PROGRAM_VIEW_HOST::CockpitModel() {
    if (FilmPlays())
        return FILM::FilmCockpitScene().Model();
    return SORTIE::Cockpit().model;
}

bool PROGRAM_VIEW_HOST::MissionRuns() {
    return MISSION::Current() != nullptr;
}

bool PROGRAM_VIEW_HOST::FilmPlays() {
    return films_.Exists();
}

COCKPIT::FILM_TURRET PROGRAM_VIEW_HOST::FilmTurret(const INTERFACE_OBJECT& plane, int turret,
                                                   COCKPIT::FILM_TURRET_VIEW& out) {
    // The installed replay is asked for only while a film plays. No film, no replay and a replay
    // of another type all end as a null pointer here, which gives NO_FILM_PLANE and leaves out
    // untouched.
    auto* replay =
        FilmPlays() ? dynamic_cast<SORTIE::FILM_WORLD_REPLAY*>(GAME::Installed<FILM_REPLAY>()) : nullptr;
    return replay != nullptr ? replay->TurretView(plane, turret, out) : COCKPIT::FILM_TURRET::NO_FILM_PLANE;
}

// Null means that nothing is being recorded: no recorder, one that is not open, or one that has
// failed. Callers have to ask again for each use instead of keeping the pointer, since the check
// is made here.
COCKPIT::VIEW_FILM* PROGRAM_VIEW_HOST::Film() {
    FILM::WRITER* writer = FILM::Recorder();
    if (writer == nullptr || !writer->IsOpen() || writer->Failed())
        return nullptr;
    // A new recording holds every view value once: the marks of the last
    // one go, so that the next view update writes them all.
    if (ViewFilm().serial != writer->Serial()) {
        // The new serial is stored along with the reset, so the marks are cleared once per
        // recording: going from serial 3 to 4 clears them, and later calls that still see 4 leave
        // them alone.
        ViewFilm().serial = writer->Serial();
        COCKPIT::View().filmMarks = COCKPIT::VIEW_FILM_MARKS{};
    }
    ViewFilm().writer = writer;
    return &ViewFilm();
}

float PROGRAM_VIEW_HOST::GroundHeight(float x, float y) {
    return GetGroundHeight(VECTOR3{x, y, 0.0f});
}

float ViewRangeFactorOf(const GAME_DEF* definition) {
    // Rain counts only with clouds type 2; another type with rain set still gives 6.0.
    if (definition == nullptr || definition->cloudsType != 2)
        return 6.0f;
    return definition->rain != 0 ? 3.0f : 4.5f;
}

float PROGRAM_VIEW_HOST::ViewRangeFactor() {
    // The views also run without a weather (the view tests, a film's world):
    // then the definition's clouds alone give the factor.
    if (WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>())
        return weather->ViewRangeFactor();
    return ViewRangeFactorOf(CurrentGameDef());
}

float TerrainExtentOf(const OTERRAIN& terrain) {
    if (terrain.IsEmpty())
        return 0.0f;
    // The longer side and the larger sample count are chosen separately. With sides of 100 and 60
    // and counts of 5 and 3 the result is (5 - 1) x 100 / 5 = 80. The count divides, so it must
    // not be 0 past the empty test.
    const float width = std::max(terrain.max.x - terrain.min.x, terrain.max.y - terrain.min.y);
    const float n = static_cast<float>(std::max(terrain.heightsX, terrain.heightsY));
    return (n - 1.0f) * width / n;
}

float PROGRAM_VIEW_HOST::TerrainExtent() {
    const TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    const OTERRAIN* terrain = world != nullptr ? world->Terrain() : nullptr;
    // No world, a world without terrain and an empty terrain all give 0, and a caller cannot tell
    // them apart.
    return terrain != nullptr ? TerrainExtentOf(*terrain) : 0.0f;
}

bool PROGRAM_VIEW_HOST::MetricUnits() {
    return GameConfig().metric != 0;
}

bool PROGRAM_VIEW_HOST::HeadMovementLimited() {
    const GAME_DEF* definition = CurrentGameDef();
    // Without a game definition the head is not limited.
    return definition != nullptr && definition->headMovementLimited != 0;
}

bool PROGRAM_VIEW_HOST::KeyHeld(int code) {
    return GAME::KEYBOARD::IsKeyDown(code);
}

// The arena's rules over the player's object.
void PROGRAM_VIEW_HOST::HandleViewKey(int mode, int kind) {
    commands_.HandleViewKey(mode, kind);
}

void PROGRAM_VIEW_HOST::StoreViewSettings(const COCKPIT::VIEW_SETTINGS& v) {
    // The function itself may be empty, and calling an empty std::function throws, so it is tested
    // before the pilot it returns. With no pilot the settings are dropped.
    PILOT_FILE* pilot = pilot_ ? pilot_() : nullptr;
    if (pilot == nullptr)
        return;
    PILOT_VIEW_SETTINGS settings;
    // Position alone gives each angle its meaning: four headings, then the four pitches in the
    // same order of views, so a pitch lies four places after its heading, as cockpitHeading at 2
    // and cockpitPitch at 6. Whatever reads the record back has to use the same order.
    settings.angles = {v.planeViewHeading, v.groundViewHeading, v.cockpitHeading, v.fullHeading,
                       v.planeViewPitch,   v.groundViewPitch,   v.cockpitPitch,   v.fullPitch};
    settings.distances = {v.planeViewDistance, v.groundViewDistance, v.chaseDistance, v.chaseDistance2};
    settings.heightOffset = v.chaseHeightOffset;
    pilot->StoreViewSettings(settings);
}

void PROGRAM_VIEW_HOST::SelectWorldCamera(int camera) {
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->SelectWorldCamera(camera);
}

void PROGRAM_VIEW_HOST::SelectViewTurret(int index) {
    commands_.SelectViewTurret(index);
}

void PROGRAM_VIEW_HOST::SetTurretSceneObject(OBJECT* model) {
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        world->SetTurretSceneObject(model);
}

void PROGRAM_VIEW_HOST::ObjectVelocity(const INTERFACE_OBJECT& object, float out[3]) {
    const auto* plane = dynamic_cast<const PLANES::PLANE*>(&object);
    const VECTOR3 v = plane != nullptr ? plane->GetVelocity() : VECTOR3{0.0f, 0.0f, 0.0f};
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void EnsureViewCameras() {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    // Camera 0 stands for the whole set: once it exists, further calls for that world do nothing.
    // A newly loaded world lacks it and gets its cameras at the next call.
    if (world != nullptr && world->WorldCamera(0) == nullptr)
        COCKPIT::CreateCameras(*world);
}

namespace {

// In the turret view: how closely the camera looks along the viewed gun (1
// straight along it) and whether the plane's model holds the turret's parts.
void LogTurretView(const char* when, const MATRIX4& camera) {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    auto* plane = dynamic_cast<PLANES::PLANE*>(view.target);
    // The index is checked against the gunner count before Gun() is asked for it. A null target or
    // one that is not a plane fails the cast and ends here too.
    if (view.mode != COCKPIT::VIEW_TURRET || plane == nullptr || view.turretIndex < 0 ||
        view.turretIndex >= plane->Gunners().Count())
        return;
    const PLANES::PLNGUN& gun = plane->Gunners().Gun(view.turretIndex);
    const VECTOR3 d = gun.WorldDirection();
    // The camera's third row is its viewing direction.
    const float along = camera.m[2][0] * d.x + camera.m[2][1] * d.y + camera.m[2][2] * d.z;
    const PLANES::PLANE_DRAW_CNTRL* draw = plane->DrawController();
    const bool parts = draw != nullptr && draw->FindTurret(gun.Element().gunByte) != nullptr;
    DebugLogPrintf(nullptr, "Turret view %s: gunner %d along its gun %.3f parts %d gun (%.2f, %.2f, %.2f)\n",
                   when, view.turretIndex, static_cast<double>(along), parts ? 1 : 0,
                   static_cast<double>(d.x), static_cast<double>(d.y), static_cast<double>(d.z));
}

}  // namespace

void LogViewCamera(const char* when) {
    // The matrix is the one last published, so this has to run after the frame's view update to
    // describe that frame. Its fourth row is the camera's position.
    const MATRIX4& m = COCKPIT::LastViewMatrix();
    const INTERFACE_OBJECT* target = COCKPIT::View().target;
    DebugLogPrintf(nullptr, "View %s: mode %d at (%.1f, %.1f, %.1f) far %.1f%s\n", when, COCKPIT::View().mode,
                   static_cast<double>(m.m[3][0]), static_cast<double>(m.m[3][1]),
                   static_cast<double>(m.m[3][2]), static_cast<double>(COCKPIT::PublishedFarPlane()),
                   target != nullptr && target->IsParachuter() != 0 ? " on a parachutist" : "");
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    LogTurretView(when, m);
    if (view.mode == COCKPIT::VIEW_BOMBSIGHT) {
        // The sight's eye is printed from the mission's view transform, separately from the camera
        // position in the line above, so the two can be compared.
        const COCKPIT::VIEW_TRANSFORM& t = COCKPIT::MissionViewTransform();
        DebugLogPrintf(nullptr,
                       "Bomb sight %s: heading %.4f depression %.4f class %d eye (%.1f, %.1f, %.1f) angle "
                       "%.4f sweep %d\n",
                       when, static_cast<double>(view.bombSightHeading),
                       static_cast<double>(view.bombSightDepression), view.lastBombClass,
                       static_cast<double>(t.position[0]), static_cast<double>(t.position[1]),
                       static_cast<double>(t.position[2]), static_cast<double>(view.bombSightAngle),
                       view.bombSightSweep);
    }
}

}  // namespace SORTIE
