/*
 * Tags and markers go through two phases that share one static PLACED_TAGS. PlaceTagsOnDrawnWorld
 * walks the planes, parachutists and computer units, projects their anchors with the current view
 * transform and stores subjects, texts and brackets; DrawPlaneTagsAndMarkers later draws from
 * those stored values. The placed flag links the two: drawing clears it, and a draw that finds it
 * clear does the placing first. The counters and the last drawn text live in function statics that
 * the small query functions read.
 */
#include "cockpit/hosts/flight_tags.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/framework/unit_views.h"
#include "base/interfaces.h"
#include "cockpit/displays/object_tags.h"
#include "cockpit/displays/padlock_brackets.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_state.h"
#include "defs/game_def.h"
#include "mission/player/object_tags.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "prefs/game_config.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace COCKPIT {

namespace {

// Bombers (class 1 and above) have the bomber's marker range.
constexpr int kBomberClass = 1;
// Both factors multiply an object's Size() to give a distance from its model position along the up
// axis: a plane of size 10 has its top anchor 7.5 up and its size anchor 8 up.
constexpr float kPlaneAnchorFactor = 0.75f;
constexpr float kSizeAnchorFactor = 0.8f;
constexpr int kParachutistKind = 6;

int& PadlocksDrawn() {
    static int drawn = 0;
    return drawn;
}

// Row-vector transform: the point multiplies from the left and row 3 of the matrix is the
// translation. The division by w is skipped for 0, where it is undefined, and for 1, where it
// changes nothing. The result is in normalised coordinates, not pixels.
VECTOR3 Project(const VECTOR3& p, const MATRIX4& matrix) {
    const float(*m)[4] = matrix.m;
    float v[4];
    for (int c = 0; c < 4; ++c) v[c] = p.x * m[0][c] + p.y * m[1][c] + p.z * m[2][c] + m[3][c];
    if (v[3] != 0.0f && v[3] != 1.0f)
        v[0] /= v[3], v[1] /= v[3], v[2] /= v[3];
    return VECTOR3{v[0], v[1], v[2]};
}

// Maps -1 .. 1 to the screen with y turned downwards: at 800 by 600, (0, 0) becomes (400, 300) and
// (-1, 1) becomes (0, 0).
COCKPIT::SCREEN_POINT2 ToPixels(const VECTOR3& p, const MATRIX4& viewProjection, int width, int height) {
    const VECTOR3 v = Project(p, viewProjection);
    return COCKPIT::SCREEN_POINT2{(v.x + 1.0f) * 0.5f * static_cast<float>(width),
                                  (1.0f - v.y) * 0.5f * static_cast<float>(height)};
}

COCKPIT::TAG_SETTINGS ProgramTagSettings() {
    COCKPIT::TAG_SETTINGS settings;
    // Without a definition the ranges keep the defaults of TAG_SETTINGS.
    if (const GAME_DEF* definition = CurrentGameDef()) {
        settings.planeTag = definition->rangePlaneTag;
        settings.otherTag = definition->rangeOtherTag;
        settings.padlock = definition->rangePadlock;
        settings.fighterMarker = definition->rangeFighterPlane;
        settings.bomberMarker = definition->rangeBomberPlane;
        settings.tankMarker = definition->rangeTank;
    }
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    settings.pilotEyeView = view.pilotEye || view.turret;
    settings.width = ScreenLayout().width;
    settings.height = ScreenLayout().height;
    settings.font = ScreenLayout().fontA;
    return settings;
}

// What the tag shows of a plane: its owner's name (the plane's own without
// an owner), squadron and rank, its type's display name and its strength.
MISSION_LOOP::TAG_OBJECT PlaneTagObject(PLANES::PLANE& plane) {
    MISSION_LOOP::TAG_OBJECT object;
    object.side = plane.Side();
    object.objectType = plane.GetObjectType();
    object.planeType = plane.TypeInfo().unitName;
    std::replace(object.planeType.begin(), object.planeType.end(), '_', ' ');
    object.squadron = plane.GetOwnerSquadronName();
    object.rank = plane.GetOwnerField(false);
    object.name = plane.GetOwnerName();
    if (object.name.empty())
        object.name = plane.GetName();
    // Clamped before rounding, so the tag stays within 0 .. 100; a strength of 0.4 reads as 0 and
    // 99.6 as 100.
    object.healthPercent = static_cast<int>(std::lround(std::clamp(plane.GetStrength(), 0.0f, 100.0f)));
    object.replica = plane.IsRemote();
    return object;
}

// What the tag of any object needs: its view data from the frame, its
// anchors projected to pixels (along its up axis by its height times the
// factor, at 0.8 of its size, its model position) and its side's colour.
COCKPIT::TAG_SUBJECT ObjectSubject(INTERFACE_OBJECT& object, int side, float anchorFactor, const VECTOR3& up,
                                   const VIEW_FRAME& frame, const COCKPIT::TAG_SETTINGS& s) {
    COCKPIT::TAG_SUBJECT subject;
    subject.kind = object.GetObjectType();
    // The update comes before the reads below, so that the view position and projected size belong
    // to this frame.
    subject.distance = object.UpdateViewData(&frame);
    const VECTOR3& v = object.ViewPosition();
    subject.viewX = v.x, subject.viewY = v.y, subject.viewZ = v.z;
    subject.viewScale = object.ProjectedSize();
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    subject.cameraObject = view.target == &object;
    subject.padlockTarget = view.second == &object;
    // Sides outside 0 .. 5 take colour 15 instead of indexing past the six side colours tested
    // for.
    subject.colour = side >= 0 && side < 6 ? GameConfig().sideColours[side] : 15;
    const VECTOR3 centre = object.ModelPosition();
    const auto along = [&](float by) {
        return VECTOR3{centre.x + by * up.x, centre.y + by * up.y, centre.z + by * up.z};
    };
    subject.topAnchor =
        ToPixels(along(anchorFactor * object.Size()), frame.viewProjection, s.width, s.height);
    subject.sizeAnchor =
        ToPixels(along(kSizeAnchorFactor * object.Size()), frame.viewProjection, s.width, s.height);
    subject.centre = ToPixels(centre, frame.viewProjection, s.width, s.height);
    return subject;
}

COCKPIT::TAG_SUBJECT PlaneSubject(PLANES::PLANE& plane, const VIEW_FRAME& frame,
                                  const COCKPIT::TAG_SETTINGS& s) {
    MATRIX4 matrix;
    VECTOR3 up{0.0f, 0.0f, 1.0f};
    // The matrix's third row is the plane's own up axis, so the anchors tilt with it when it
    // banks. World up stands in when no matrix is available.
    if (COCKPIT::ObjectMatrix(&plane, matrix))
        up = VECTOR3{matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]};
    COCKPIT::TAG_SUBJECT subject = ObjectSubject(plane, plane.Side(), kPlaneAnchorFactor, up, frame, s);
    subject.plane = true;
    subject.motionState = plane.flightState;
    subject.heightAboveGround = plane.HeightAboveGround();
    // The text includes the distance that ObjectSubject has just worked out, so it is formatted
    // last.
    subject.text = MISSION_LOOP::FormatObjectTag(PlaneTagObject(plane), subject.distance);
    return subject;
}

// The brackets about the padlocked plane: anchored beside it along the
// camera's right axis, as high as the plane's projected height.
struct PADLOCK {
    // In normalised coordinates: it comes from Project without the step to pixels.
    VECTOR3 anchor;
    // Also normalised, so the whole screen is 2 high.
    float height = 0.0f;
    float projectedSize = 0.0f;
    std::uint32_t argb = 0;
};

// Measures the plane on the screen. The anchor lies Size() away from the centre along the camera's
// right axis, and the height is the vertical gap between the projected centre and a point Size()
// above it along world z: y values of 0.10 and 0.25 give 0.15.
PADLOCK PlacePlanePadlock(PLANES::PLANE& plane, const VIEW_FRAME& frame) {
    const VECTOR3 centre = plane.ModelPosition();
    const float size = plane.Size();
    const VECTOR3 anchor{centre.x + size * frame.side.x, centre.y + size * frame.side.y,
                         centre.z + size * frame.side.z};
    const VECTOR3 low = Project(centre, frame.viewProjection);
    const VECTOR3 high = Project(VECTOR3{centre.x, centre.y, centre.z + size}, frame.viewProjection);
    const int side = plane.Side();
    // The mask keeps the palette index within 0 .. 15 whatever the configured side colour holds.
    const int colour = side >= 0 && side < 6 ? GameConfig().sideColours[side] & 15 : 15;
    const std::uint8_t* rgb = kBasePalette[colour];
    PADLOCK padlock;
    padlock.anchor = Project(anchor, frame.viewProjection);
    // The sign depends on the camera's roll: with the camera upside down the upper point projects
    // below the centre.
    padlock.height = std::fabs(high.y - low.y);
    padlock.projectedSize = plane.ProjectedSize();
    // Packs an opaque colour with red in the higher byte: (255, 128, 0) becomes 0xffff8000.
    padlock.argb = 0xff000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    return padlock;
}

void DrawPlanePadlock(const PADLOCK& p) {
    COCKPIT::DrawPadlockBrackets(
        COCKPIT::PlacePadlockBrackets(p.anchor.x, p.anchor.y, p.anchor.z, p.height, p.projectedSize), p.argb);
    ++PadlocksDrawn();
}

// One object's tag as placed over the drawn world.
struct PLACED_TAG {
    COCKPIT::TAG_SUBJECT subject;
    bool tagged = true;  // the arena shows its text
    // Planes: the distant marker's class and size, the padlock's place.
    bool bomber = false;
    float minViewScale = 0.0f;
    PADLOCK padlock;
};

// Leaves bomber, minViewScale and padlock at their defaults; the plane loop in
// PlaceTagsOnDrawnWorld fills them in afterwards.
PLACED_TAG TagOf(const COCKPIT::TAG_SUBJECT& subject, bool tagged = true) {
    PLACED_TAG tag;
    tag.subject = subject;
    tag.tagged = tagged;
    return tag;
}

// The lists are separate because drawing treats them differently: planes can get brackets and
// markers, tanks get markers, and the others get a tag alone.
struct PLACED_TAGS {
    bool placed = false;
    COCKPIT::TAG_SETTINGS settings;
    std::vector<PLACED_TAG> planes;
    std::vector<PLACED_TAG> others;
    // Tanks: their distant markers are drawn whatever the tag switch says.
    std::vector<PLACED_TAG> tanks;
};

PLACED_TAGS& Placed() {
    static PLACED_TAGS placed;
    return placed;
}

std::string& LastTag() {
    static std::string text;
    return text;
}

// Each call takes a new stamp, starting at 1, so one frame is built per placement and passed to
// every object in it.
VIEW_FRAME CurrentViewFrame() {
    static std::uint32_t stamp = 0;
    const COCKPIT::VIEW_TRANSFORM& transform = COCKPIT::MissionViewTransform();
    VIEW_FRAME frame;
    frame.stamp = ++stamp;
    frame.viewProjection = transform.viewProjection;
    frame.camera = VECTOR3{transform.position[0], transform.position[1], transform.position[2]};
    // The camera's screen-right axis in the world: the view matrix's first column.
    frame.side = VECTOR3{transform.view.m[0][0], transform.view.m[1][0], transform.view.m[2][0]};
    return frame;
}

// The tags of the parachutists still in the air or on their way down.
void PlaceParachutistTags(const VIEW_FRAME& frame, const COCKPIT::TAG_SETTINGS& settings,
                          std::vector<PLACED_TAG>& out) {
    PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    for (int i = 0; i < list.Count(); ++i) {
        PLANES::PARACHUTER* parachutist = list.At(i);
        // Target() is dereferenced below, so a parachutist without one has to be skipped as well.
        if (parachutist->Dead() || parachutist->Target() == nullptr)
            continue;
        COCKPIT::TAG_SUBJECT subject = ObjectSubject(*parachutist->Target(), parachutist->Side(), 1.0f,
                                                     parachutist->Up(), frame, settings);
        // Replaces the kind that ObjectSubject took from the target object.
        subject.kind = kParachutistKind;
        MISSION_LOOP::TAG_OBJECT object;
        object.side = parachutist->Side();
        object.objectType = kParachutistKind;
        object.name = parachutist->Name();
        object.healthPercent = static_cast<int>(std::lround(std::clamp(parachutist->Health(), 0.0f, 100.0f)));
        object.replica = parachutist->IsRemote();
        subject.text = MISSION_LOOP::FormatObjectTag(object, subject.distance);
        out.push_back(TagOf(subject));
    }
}

// The computer units of one class, their tags shown when tagged is set,
// labelled "T" (tanks) or "S" (soldiers) while their label word is 0.
void PlaceUnitTags(AI::UNIT_CLASS unitClass, const char* label, const VIEW_FRAME& frame,
                   const COCKPIT::TAG_SETTINGS& settings, std::vector<PLACED_TAG>& out, bool tagged = true) {
    // The unit views are an optional service; while it is not installed, no unit gets a tag or
    // marker.
    if (!GAME::IsInstalled<AI::UNIT_VIEWS>())
        return;
    std::vector<AI::UNIT_VIEW> units;
    GAME::Use<AI::UNIT_VIEWS>().ActiveUnits(unitClass, units);
    for (const AI::UNIT_VIEW& unit : units) {
        // ObjectSubject takes a reference, so a unit without an object cannot be placed.
        if (unit.object == nullptr)
            continue;
        COCKPIT::TAG_SUBJECT subject =
            ObjectSubject(*unit.object, unit.side, 1.0f, VECTOR3{0.0f, 0.0f, 1.0f}, frame, settings);
        MISSION_LOOP::TAG_OBJECT object;
        object.side = unit.side;
        object.objectType = unit.objectType;
        object.name = unit.name;
        object.healthPercent = unit.healthPercent;
        subject.text = MISSION_LOOP::FormatObjectTag(
            object, subject.distance, label != nullptr && unit.labelWord == 0 ? label : nullptr);
        out.push_back(TagOf(subject, tagged));
    }
}

int& LastMarkerSquares() {
    static int squares = 0;
    return squares;
}

}  // namespace

const std::string& LastDrawnTag() {
    return LastTag();
}

// The same mapping as ToPixels, but with the view transform and layout as they are at the moment
// of the call, not those stored with the placed tags.
SCREEN_PROJECTION ProjectToScreen(const VECTOR3& point) {
    const VECTOR3 v = Project(point, COCKPIT::MissionViewTransform().viewProjection);
    SCREEN_PROJECTION out;
    out.x = (v.x + 1.0f) * 0.5f * static_cast<float>(ScreenLayout().width);
    out.y = (1.0f - v.y) * 0.5f * static_cast<float>(ScreenLayout().height);
    out.depth = v.z;
    return out;
}

int PadlockBracketsDrawn() {
    return PadlocksDrawn();
}

int DistantMarkersDrawn() {
    return LastMarkerSquares();
}

void ApplyMissionTagRules() {
    const GAME_DEF* definition = CurrentGameDef();
    // All bits set allows every tag part when there is no definition.
    MISSION_LOOP::SetAllowedTags(definition != nullptr ? MISSION_LOOP::AllowedTagsOf(*definition)
                                                       : 0xFFFFFFFFu);
    // Has to follow SetAllowedTags: the requested parts are handed back unchanged so that they are
    // applied against the new allowed set.
    MISSION_LOOP::SetRequestedTags(MISSION_LOOP::RequestedTags());
}

void PlaceTagsOnDrawnWorld() {
    PLACED_TAGS& placed = Placed();
    // Set before the early return below. The draw that follows then finds a finished, empty
    // placement and shows nothing, instead of last frame's tags.
    placed.placed = true;
    placed.planes.clear();
    placed.others.clear();
    placed.tanks.clear();
    // Without an object in view the frame's view transform is not placed.
    if (COCKPIT::View().target == nullptr)
        return;
    const COCKPIT::TAG_SETTINGS settings = ProgramTagSettings();
    placed.settings = settings;
    const VIEW_FRAME frame = CurrentViewFrame();
    const GAME_DEF* definition = CurrentGameDef();
    // A missing definition counts as switched on. The same switch covers the parachutists further
    // down.
    const bool tags = definition == nullptr || definition->tagPlane != 0;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) {
        if (!plane->IsShown())
            continue;
        // A plane is stored even with tags off, because its distant marker is made from the same
        // entry.
        PLACED_TAG tag = TagOf(PlaneSubject(*plane, frame, settings), tags);
        tag.bomber = plane->planeClass >= kBomberClass;
        tag.minViewScale = plane->MinViewScale();
        // Worked out for every shown plane, since whether brackets are wanted is known only when
        // the tag is drawn.
        tag.padlock = PlacePlanePadlock(*plane, frame);
        placed.planes.push_back(tag);
    }
    if (tags)
        PlaceParachutistTags(frame, settings, placed.others);
    // The pointer to member lets one test serve the tank, ship, train and man switches; without a
    // definition each of them reads as on.
    const auto on = [definition](std::int32_t GAME_DEF_RULES::*tag) {
        return definition == nullptr || definition->*tag != 0;
    };
    PlaceUnitTags(AI::UNIT_CLASS::TANK, "T", frame, settings, placed.tanks, on(&GAME_DEF_RULES::tagTank));
    if (on(&GAME_DEF_RULES::tagShip))
        PlaceUnitTags(AI::UNIT_CLASS::SHIP, nullptr, frame, settings, placed.others);
    // One switch governs both trains and road vehicles.
    if (on(&GAME_DEF_RULES::tagTrain)) {
        PlaceUnitTags(AI::UNIT_CLASS::TRAIN, nullptr, frame, settings, placed.others);
        PlaceUnitTags(AI::UNIT_CLASS::ROAD_VEHICLE, nullptr, frame, settings, placed.others);
    }
    if (on(&GAME_DEF_RULES::tagMan))
        PlaceUnitTags(AI::UNIT_CLASS::SOLDIER, "S", frame, settings, placed.others);
}

int DrawPlaneTagsAndMarkers(SCREEN_MANAGER& screen) {
    static COCKPIT::DISTANT_MARKERS markers;
    PLACED_TAGS& placed = Placed();
    // The fallback places the objects as they stand now, which after the ticks is no longer where
    // the picture shows them.
    if (!placed.placed)
        PlaceTagsOnDrawnWorld();
    // Cleared on every draw, so the next frame has to be placed anew. The lists stay filled until
    // then and are read below.
    placed.placed = false;
    const COCKPIT::TAG_SETTINGS& settings = placed.settings;
    int drawn = 0;
    const auto draw = [&](const PLACED_TAG& tag) {
        const COCKPIT::TAG_PLACEMENT placement =
            tag.tagged ? COCKPIT::DrawObjectTag(screen, tag.subject, settings) : COCKPIT::TAG_PLACEMENT{};
        if (placement.text) {
            ++drawn;
            LastTag() = tag.subject.text;
        }
        return placement;
    };
    for (const PLACED_TAG& plane : placed.planes) {
        // The tag is drawn first because its placement result says whether this plane gets
        // brackets.
        if (draw(plane).padlock)
            DrawPlanePadlock(plane.padlock);
        // Called for every plane, tagged or not; AddPlane receives the size limits and settings it
        // needs to decide on a marker.
        markers.AddPlane(plane.subject, plane.bomber, plane.minViewScale, settings);
    }
    for (const PLACED_TAG& tank : placed.tanks) {
        draw(tank);
        markers.AddTank(tank.subject, settings);
    }
    for (const PLACED_TAG& other : placed.others) draw(other);
    // A square is two triangles of three vertices, so 24 vertices count as 4 squares. The count is
    // taken before Draw(), so it does not depend on what drawing does to the vertex list.
    LastMarkerSquares() = markers.Vertices().Count() / 6;
    markers.Draw();
    // Counts the tags whose text was drawn, not the brackets or squares.
    return drawn;
}

}  // namespace COCKPIT
