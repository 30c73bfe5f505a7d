/*
 * Places the camera from the shared VIEW_STATE and publishes the result for code that projects
 * onto the screen. UpdateViewCamera drives the work: it settles whether the viewed object's own
 * model is drawn, lets PlaceForMode pick the helper for the mode, then sets the projection and
 * publishes the transform. The helpers write the camera through Orient or SetPosition, and many
 * finish with KeepCameraClear. The order matters, since publishing reads back the projection set
 * just before it. When placement answers false, the previous far plane, transform and matrix stay
 * in force.
 */
#include "cockpit/view_camera.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit_view.h"
#include "cockpit/turret_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/view_host.h"
#include "cockpit/view_maths.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "world/objects/interface_object.h"

namespace COCKPIT {

namespace {

// Starts at the lowest value FarPlaneAt can give, so PublishedFarPlane has a usable answer before
// the first completed update.
float g_farPlane = 4000.0f;
// The key the pilot's eye hides the viewed object's own model with.
const char kInsideViewKey = 0;
MATRIX4 g_lastViewMatrix = MATRIX4::Identity;

VECTOR3 Position(const OBJECT& camera) {
    return Row(camera.localMatrix, 3);
}

// An object without a model counts as standing at the world origin, so callers get a point in
// either case.
VECTOR3 ObjectPosition(const INTERFACE_OBJECT* object) {
    MATRIX4 m;
    return ObjectMatrix(object, m) ? Row(m, 3) : VECTOR3{0.0f, 0.0f, 0.0f};
}

void SetPosition(OBJECT& camera, const VECTOR3& p) {
    MATRIX4 m = camera.localMatrix;
    SetRow(m, 3, p);
    camera.SetLocalMatrix(m);
}

// Takes the rotation from one matrix and the position from the caller. The last column is forced
// to 0, 0, 0, 1, and any translation left in the fourth row by a matrix product is overwritten, so
// helpers may pass raw products.
void Orient(OBJECT& camera, const MATRIX4& orientation, const VECTOR3& position) {
    MATRIX4 m = orientation;
    SetRow(m, 3, position);
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
    m.m[3][3] = 1.0f;
    camera.SetLocalMatrix(m);
}

// Aims the camera from where it stands at the point.
void AimAt(OBJECT& camera, const VECTOR3& point) {
    VECTOR3 d = Sub(point, Position(camera));
    // A point on top of the camera gives no direction to look along, so the camera faces along
    // world +y instead.
    if (Length(d) < 0.00001f)
        d = VECTOR3{0.0f, 1.0f, 0.0f};
    Orient(camera, LookAt(d), Position(camera));
}

// The pilot's eye point of the object.
VECTOR3 EyeOf(const MATRIX4& m) {
    return OffsetAlongRows(m, View().eyeBase);
}

// The turn is multiplied in front of the object's matrix, so it acts in the object's own frame and
// the view banks and pitches with it. Without look, a constant quarter turn about x replaces the
// head angles.
void PlaceFullScreen(OBJECT& camera, const MATRIX4& target, bool look) {
    const VIEW_STATE& view = View();
    const MATRIX4 turn = look ? HeadTurn(view.fullHeading, view.fullPitch) : RotX(-kPi / 2.0f);
    Orient(camera, Mul(turn, target), EyeOf(target));
}

void PlacePlaneAxis(OBJECT& camera, const MATRIX4& object) {
    const VIEW_STATE& view = View();
    const MATRIX4 z = RotZ(-view.planeViewHeading);
    // The pitch axis is the x row already turned by the heading, so heading and pitch don't mix
    // into roll. The object's matrix comes last, which makes both angles relative to its attitude.
    const MATRIX4 r = Mul(Mul(z, RotAxis(Row(z, 0), view.planeViewPitch - kPi / 2.0f)), object);
    // Row 2 is the camera's forward direction. Stepping back along it from the object's position
    // keeps the object in the centre of the view at any angle.
    Orient(camera, r, Sub(Row(object, 3), Scale(Row(r, 2), view.planeViewDistance)));
}

// Unlike PlacePlaneAxis, this uses the object's position but not its rotation, so the view stays
// level with the world while the object rolls or turns.
void PlaceGroundAxis(OBJECT& camera, const MATRIX4& object) {
    const VIEW_STATE& view = View();
    const MATRIX4 y = RotY(view.groundViewHeading);
    const MATRIX4 r = Mul(Mul(y, RotAxis(Row(y, 0), view.groundViewPitch)), AxisSwap());
    Orient(camera, r, Sub(Row(object, 3), Scale(Row(r, 2), view.groundViewDistance)));
}

// Modes 7 and 8: a placement that would put the camera into the ground
// takes back the last good angles, then climbs in steps of pi/40.
void PlaceAxisCamera(OBJECT& camera, const MATRIX4& object, bool planeAxis) {
    VIEW_STATE& view = View();
    float& h = planeAxis ? view.planeViewHeading : view.groundViewHeading;
    float& v = planeAxis ? view.planeViewPitch : view.groundViewPitch;
    float& dist = planeAxis ? view.planeViewDistance : view.groundViewDistance;
    float& goodH = planeAxis ? view.goodPlaneHeading : view.goodGroundHeading;
    float& goodV = planeAxis ? view.goodPlanePitch : view.goodGroundPitch;
    float& goodDist = planeAxis ? view.goodPlaneDistance : view.goodGroundDistance;
    // True when the camera was already clear. After a false answer it stands lifted to the ground
    // margin, still with the orientation computed for the lower point.
    const auto place = [&] {
        if (planeAxis)
            PlacePlaneAxis(camera, object);
        else
            PlaceGroundAxis(camera, object);
        return KeepCameraClear(camera) == 0;
    };
    // Angles and distance become the last good ones here and nowhere else in this function, so
    // values found by the climb below are not remembered.
    if (place()) {
        goodH = h;
        goodV = v;
        goodDist = dist;
        return;
    }
    h = goodH;
    v = goodV;
    dist = goodDist;
    // A zoom of zero changes no distance by itself but clamps the restored one to the present
    // limits. It works on view.mode, which is the same axis mode here, and also records the
    // restored angles.
    SetViewZoom(0.0f);
    if (place())
        return;
    const float step = kPi / 40.0f;
    if (v > 1.5f * kPi)
        v = kPi / 2.0f;
    // The pitch goes down to within one step of 3pi/2. From pi/2 it passes zero and takes about 39
    // steps of 4.5 degrees. The wrap is needed because a negative pitch would move ever further
    // from 3pi/2 and the loop might not end.
    while (std::fabs(v - 1.5f * kPi) > step) {
        v -= step;
        while (v < 0.0f) v += kTwoPi;
        if (place())
            break;
    }
    // The last attempt may have been lifted off its line of sight, so the camera is turned to the
    // object again from where it ended up.
    AimAt(camera, Row(object, 3));
}

void PlaceChase(OBJECT& camera, bool fromTarget) {
    const VIEW_STATE& view = View();
    INTERFACE_OBJECT* a = fromTarget ? view.target : view.second;
    INTERFACE_OBJECT* b = fromTarget ? view.second : view.target;
    // With an object absent, or the same one in both roles, there is no line to look along. The
    // camera stays as it was, and PlaceForMode still goes on to publish it.
    if (a == nullptr || b == nullptr || a == b)
        return;
    const VECTOR3 pa = ObjectPosition(a);
    const VECTOR3 d = Sub(ObjectPosition(b), pa);
    if (Length(d) < 0.00001f)
        return;
    const MATRIX4 r = LookAt(d);
    const float dist = fromTarget ? view.chaseDistance : view.chaseDistance2;
    // The camera stands behind a on the line from b. With a at the origin, b at y = 100 and a
    // distance of 30, it stands at y = -30 and looks along +y.
    VECTOR3 p = Sub(pa, Scale(Row(r, 2), dist));
    // The offset is added in world z after the orientation is fixed, so the view shifts up or down
    // parallel to the line rather than tilting towards b.
    p.z += view.chaseHeightOffset;
    Orient(camera, r, p);
    KeepCameraClear(camera);
}

// Modes 9 and 15: a fixed point beside the subject, re-placed when it is 250 away.
void PlaceStationary(OBJECT& camera, float forward) {
    VIEW_STATE& view = View();
    MATRIX4 s;
    if (!ObjectMatrix(view.second, s))
        return;
    const VECTOR3 subject = Row(s, 3);
    // The new point is 20, 100 and 15 units along the subject's rows, about 103 away before any
    // lift. The subject can therefore travel on for a while before the 250 limit moves the camera
    // again.
    if (view.reposition || Length(Sub(Position(camera), subject)) > 250.0f) {
        VECTOR3 p = Add(subject, Scale(Row(s, 0), 20.0f));
        p = Add(p, Scale(Row(s, 1), forward));
        p = Add(p, Scale(Row(s, 2), 15.0f));
        SetPosition(camera, p);
        KeepCameraClear(camera);
        view.reposition = false;
    }
    AimAt(camera, subject);
}

void PlaceTracking(OBJECT& camera) {
    VIEW_STATE& view = View();
    MATRIX4 s;
    if (!ObjectMatrix(view.second, s))
        return;
    const VECTOR3 subject = Row(s, 3);
    // Reading view.second directly is allowed because ObjectMatrix has just answered true, which
    // rules out null.
    const float keep = view.second->Size() + 2.0f;
    if (view.reposition) {
        const float distance = Length(Sub(Position(camera), subject));
        // The camera keeps its place if that is near enough and outside the subject. For a size of
        // 8, keep is 10: a camera 300 away stays, while one 1200 or 5 away goes 10 behind. The
        // negated test also replaces a distance that is not a number.
        if (!(distance <= 1000.0f && distance > keep)) {
            SetPosition(camera, Sub(subject, Scale(Row(s, 1), keep)));
            KeepCameraClear(camera);
        }
        view.reposition = false;
    }
    AimAt(camera, subject);
}

void PlaceOrbit(OBJECT& camera) {
    VIEW_STATE& view = View();
    // Freezing leaves the whole pose alone, including the advance of the angles below.
    if (view.freeze)
        return;
    const MATRIX4 y = RotY(view.orbitHeading);
    const MATRIX4 r = Mul(Mul(y, RotAxis(Row(y, 0), view.orbitPitch)), AxisSwap());
    const VECTOR3 centre{view.orbitCentre[0], view.orbitCentre[1], view.orbitCentre[2]};
    Orient(camera, r, Sub(centre, Scale(Row(r, 2), view.orbitDistance)));
    VIEW_HOST& host = Host();
    if (host.MissionRuns()) {
        const float n = static_cast<float>(host.FrameTicks());
        // The camera has already been placed, so these values take effect on the next update.
        // Heading gains 0.02 per tick, a full turn in about 314 ticks. Pitch sinks from zero to
        // its floor of -30 degrees in about 157 ticks, and the distance grows without a limit
        // here.
        view.orbitHeading = std::fmod(view.orbitHeading + 0.02f * n, kTwoPi);
        view.orbitPitch = std::max(view.orbitPitch - n / 300.0f, -0.5235988f);
        view.orbitDistance += 0.25f * n;
        if (VIEW_FILM* film = host.Film()) {
            // The marks hold what was last written to the film, not last frame's values. Slow
            // drift therefore adds up until it passes the tolerance and is written. SetViewMode's
            // film code uses the same slot for record 28.
            float* last = view.filmMarks.angles[5];
            if (std::fabs(view.orbitHeading - last[0]) > 0.05f ||
                std::fabs(view.orbitPitch - last[1]) > 0.05f) {
                film->WriteViewAngles(28, view.orbitHeading, view.orbitPitch);
                last[0] = view.orbitHeading;
                last[1] = view.orbitPitch;
            }
            if (std::fabs(view.orbitDistance - view.filmMarks.orbitDistance) > 0.1f) {
                film->WriteOrbitDistance(view.orbitDistance);
                view.filmMarks.orbitDistance = view.orbitDistance;
            }
        }
    }
    KeepCameraClear(camera);
}

void PlaceRecede(OBJECT& camera) {
    VIEW_STATE& view = View();
    MATRIX4 rm;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rm.m[r][c] = view.recedeMatrix[r][c];
    if (view.reposition) {
        const VECTOR3 c = Row(rm, 3);
        // Ten units along row 0 and ten against row 2 of the stored matrix. The point aimed at
        // below lies 30 along row 1 at the same offset against row 2, which sets the line the
        // camera later backs away on.
        SetPosition(camera, Sub(Add(c, Scale(Row(rm, 0), 10.0f)), Scale(Row(rm, 2), 10.0f)));
        KeepCameraClear(camera);
        AimAt(camera, Sub(Add(c, Scale(Row(rm, 1), 30.0f)), Scale(Row(rm, 2), 10.0f)));
        // The position is read after the ground check, so the anchor is the lifted point. It
        // replaces the centre in row 3 of the stored matrix, and later frames measure from it.
        const VECTOR3 anchor = Position(camera);
        view.recedeMatrix[3][0] = anchor.x;
        view.recedeMatrix[3][1] = anchor.y;
        view.recedeMatrix[3][2] = anchor.z;
        view.reposition = false;
    }
    VIEW_HOST& host = Host();
    if (host.MissionRuns() && !view.freeze) {
        // Two thirds of a unit per tick, with the ticks capped at 100. A frame of 30 ticks adds 20
        // units, and a long stall adds no more than about 67.
        view.orbitDistance += static_cast<float>(std::min(host.FrameTicks(), 100)) * 2.0f / 3.0f;
        if (VIEW_FILM* film = host.Film();
            film != nullptr && std::fabs(view.orbitDistance - view.filmMarks.orbitDistance) > 0.1f) {
            film->WriteOrbitDistance(view.orbitDistance);
            view.filmMarks.orbitDistance = view.orbitDistance;
        }
    }
    const VECTOR3 anchor{view.recedeMatrix[3][0], view.recedeMatrix[3][1], view.recedeMatrix[3][2]};
    // The direction comes from the camera's own matrix, set once by the AimAt above. Turning the
    // camera elsewhere while this mode runs would bend its path.
    SetPosition(camera, Sub(anchor, Scale(Row(camera.localMatrix, 2), view.orbitDistance)));
    KeepCameraClear(camera);
}

void PlaceFree(OBJECT& camera) {
    VIEW_STATE& view = View();
    const MATRIX4& m = camera.localMatrix;
    // Heading and pitch are derived from where the camera already looks, so the free view starts
    // without a jump. A forward row along +y gives heading 0, and one along +x gives pi/2.
    if (view.reposition) {
        const VECTOR3 d = Row(m, 2);
        view.freeHeading = kPi / 2.0f - AngleOfVector2D(d.x, d.y);
        view.freePitch = AngleOfVector2D(std::sqrt(d.x * d.x + d.y * d.y), d.z);
        view.reposition = false;
    }
    VECTOR3 start = Position(camera);
    MATRIX4 target;
    const bool hasTarget = ObjectMatrix(view.target, target);
    // A camera exactly at the world origin is treated as having no place yet and starts from the
    // target's position.
    if (hasTarget && std::fabs(start.x) < 0.00001f && std::fabs(start.y) < 0.00001f &&
        std::fabs(start.z) < 0.00001f)
        start = Row(target, 3);
    MATRIX4 r;
    if (view.lookAtTarget && hasTarget) {
        VECTOR3 d = Sub(Row(target, 3), start);
        r = LookAt(Length(d) < 0.00001f ? VECTOR3{0.0f, 1.0f, 0.0f} : d);
    } else {
        r = HeadTurn(view.freeHeading, view.freePitch);
    }
    Orient(camera, r, Add(start, Scale(Row(r, 2), view.freeMove)));
    // The move is used up by one placement. Left in place, it would push the camera on again every
    // frame without further input.
    view.freeMove = 0.0f;
    KeepCameraClear(camera);
    const VECTOR3 p = Position(camera);
    view.mapPoint[0] = p.x;
    view.mapPoint[1] = p.y;
}

// Places the camera for the mode; false ends the update before the tail.
bool PlaceForMode(OBJECT& camera) {
    // The mode is read through a live reference. When CheckViewSecondObject answers non-zero it
    // has already asked for the fallback mode, so this update stops and the next one places the
    // camera for whatever mode then holds.
    VIEW_STATE& view = View();
    MATRIX4 target;
    const bool hasTarget = ObjectMatrix(view.target, target);
    const auto needsTarget = [&] {
        // Even without a target to place it by, the camera is lifted out of the ground before the
        // update ends.
        if (!hasTarget)
            KeepCameraClear(camera);
        return hasTarget;
    };
    switch (view.mode) {
        case VIEW_UNSET:
            return true;
        case VIEW_FULLSCREEN:
        case VIEW_FULLSCREEN_LOOK:
            if (!needsTarget())
                return false;
            PlaceFullScreen(camera, target, view.mode == VIEW_FULLSCREEN_LOOK);
            return true;
        case VIEW_COCKPIT:
            return PlaceCockpitView(camera);
        case VIEW_CHASE_ENEMY:
        case VIEW_CHASE_FRIEND:
        case VIEW_FROM_ENEMY:
        case VIEW_FROM_FRIEND:
            if (CheckViewSecondObject() != 0)
                return false;
            PlaceChase(camera, view.mode == VIEW_CHASE_ENEMY || view.mode == VIEW_CHASE_FRIEND);
            return true;
        case VIEW_EXTERNAL_PLANE:
        case VIEW_EXTERNAL_GROUND:
            if (!needsTarget())
                return false;
            PlaceAxisCamera(camera, target, view.mode == VIEW_EXTERNAL_PLANE);
            return true;
        case VIEW_STATIONARY_PAN:
        case VIEW_STATIONARY_BEHIND:
            if (CheckViewSecondObject() != 0)
                return false;
            PlaceStationary(camera, view.mode == VIEW_STATIONARY_PAN ? 100.0f : -100.0f);
            return true;
        case VIEW_STATIONARY_TRACK:
            if (CheckViewSecondObject() != 0)
                return false;
            PlaceTracking(camera);
            return true;
        case VIEW_ORBIT:
            PlaceOrbit(camera);
            return true;
        case VIEW_RECEDE:
            PlaceRecede(camera);
            return true;
        case VIEW_FREE:
            PlaceFree(camera);
            return true;
        case VIEW_TURRET: {
            if (!needsTarget())
                return false;
            const int placed = PlaceTurretCamera(camera, view.target);
            // Zero and above is a final answer from the mission's turret code, with 1 meaning
            // placed. A negative answer passes the job to the film version.
            if (placed >= 0)
                return placed == 1;
            // Else a film's plane, or nothing to place.
            return PlaceFilmTurretCamera(camera, view.target) == 1;
        }
        default:
            return false;
    }
}

}  // namespace

namespace {

const MATRIX4& ScreenUp() {
    static const MATRIX4 up{{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    return up;
}

}  // namespace

void PublishViewTransform(OBJECT& camera) {
    VIEW_HOST& host = Host();
    // The film's transform is used when a film plays and no mission runs. In the other cases,
    // including neither of them, the mission's one is written.
    VIEW_TRANSFORM& t =
        host.MissionRuns() || !host.FilmPlays() ? MissionViewTransform() : FilmViewTransform();
    const MATRIX4& m = camera.localMatrix;
    t.position[0] = m.m[3][0];
    t.position[1] = m.m[3][1];
    t.position[2] = m.m[3][2];
    // Without camera parameters the projection from an earlier call stays in the transform and is
    // used in the products below.
    if (auto* rcamera = dynamic_cast<RCAMERA*>(camera.robject);
        rcamera != nullptr && rcamera->parameters.Get())
        rcamera->parameters->GetProjection(t.projection);
    MATRIX4 inverse;
    MatrixInverse(inverse, m);
    t.view = Mul(inverse, AxisSwap());
    // The camera's rows are right, down and forward: the projection's y
    // grows downwards and is turned up for the screen (x, y up, depth).
    t.viewProjection = Mul(Mul(inverse, t.projection), ScreenUp());
    // The cockpit matrix leaves out the camera's position and keeps its rotation, so it suits
    // geometry given relative to the eye. In other modes it keeps its last value.
    if (View().mode == VIEW_COCKPIT) {
        MATRIX4 still = m;
        SetRow(still, 3, VECTOR3{0.0f, 0.0f, 0.0f});
        MATRIX4 stillInverse;
        MatrixInverse(stillInverse, still);
        t.cockpitViewProjection = Mul(Mul(stillInverse, t.projection), ScreenUp());
    }
}

VIEW_TRANSFORM& MissionViewTransform() {
    static VIEW_TRANSFORM transform;
    return transform;
}

VIEW_TRANSFORM& FilmViewTransform() {
    static VIEW_TRANSFORM transform;
    return transform;
}

float PublishedFarPlane() {
    return g_farPlane;
}

const MATRIX4& LastViewMatrix() {
    return g_lastViewMatrix;
}

// When the answer is false, out is left untouched, so callers must test the result before reading
// it.
bool ObjectMatrix(const INTERFACE_OBJECT* object, MATRIX4& out) {
    if (object == nullptr || object->Model() == nullptr)
        return false;
    object->Model()->GetWorldMatrix(out);
    return true;
}

void PlaceCamera(OBJECT& camera, const MATRIX4& matrix) {
    camera.SetLocalMatrix(matrix);
}

void SetCameraProjection(OBJECT& camera, float farPlane, float scale) {
    auto* rcamera = dynamic_cast<RCAMERA*>(camera.robject);
    CAM_PARAMS_PROJECTED* projected = rcamera != nullptr ? rcamera->Projected() : nullptr;
    if (projected == nullptr)
        return;
    projected->farDistance = farPlane;
    projected->scale = scale;
}

int KeepCameraClear(OBJECT& camera) {
    const VECTOR3 p = Position(camera);
    const float ground = Host().GroundHeight(p.x, p.y);
    // Exactly one unit above the ground still counts as too low. With ground at 50, a height of
    // 50.4 becomes 51 and answers 1, and calling again at 51 answers 1 once more.
    if (p.z > ground + 1.0f)
        return 0;
    SetPosition(camera, VECTOR3{p.x, p.y, ground + 1.0f});
    return 1;
}

float FarPlaneAt(float height) {
    VIEW_HOST& host = Host();
    float far = host.ViewRangeFactor() * height + 3000.0f;
    if (far <= 4000.0f)
        return 4000.0f;
    const float extent = host.TerrainExtent();
    // The floor of 4000 wins over the terrain. A computed 8000 with an extent of 6000 gives 6000,
    // but with an extent of 3000 it gives 4000. An extent of zero or less sets no cap.
    if (extent > 0.0f)
        far = std::max(4000.0f, std::min(far, extent));
    return far;
}

float ViewProjectionScale() {
    const VIEW_STATE& view = View();
    // The tolerance is tiny, so the wide view holds at the exact preset pitch and ends as soon as
    // the pilot looks slightly away from it.
    const auto up = [&view](float pitch) {
        return std::fabs(pitch - kPi / 2.0f) < 0.00001f || std::fabs(pitch - view.upPresetPitch) < 0.00001f;
    };
    if ((view.mode == VIEW_FULLSCREEN_LOOK && up(view.fullPitch)) ||
        (view.mode == VIEW_COCKPIT && !view.Padlocked() && up(view.cockpitPitch)))
        return kWideScale;
    return !Host().NarrowView() && view.pilotEye ? kWideScale : kNarrowScale;
}

void UpdateInsideView() {
    VIEW_STATE& view = View();
    // Looking back sets cockpitHidden, which makes this null and brings the object's model back
    // into the picture.
    const INTERFACE_OBJECT* seen = view.pilotEye && !view.cockpitHidden ? view.target : nullptr;
    if (seen == view.seenFromInside)
        return;
    // The old object is shown before the new one is hidden, and the pointer is stored last. It is
    // kept without ownership and used once more at the next change.
    ShowOwnModel(view.seenFromInside, true);
    ShowOwnModel(seen, false);
    view.seenFromInside = seen;
}

void ShowOwnModel(const INTERFACE_OBJECT* object, bool shown) {
    // The address of the key is what identifies this reason for hiding, so hiding and showing must
    // pass the same variable.
    if (object != nullptr && object->Model() != nullptr)
        object->Model()->SetHiddenBy(!shown, &kInsideViewKey);
}

void UpdateViewCamera(OBJECT& camera) {
    UpdateInsideView();
    const VIEW_STATE& view = View();
    // These modes skip placement and publishing, but the model's visibility above has still been
    // brought up to date for them.
    if (view.mode == VIEW_BOMBSIGHT || view.mode == VIEW_MAP_RENDER)
        return;
    if (!PlaceForMode(camera))
        return;
    // The height is taken after placement, so a camera lifted out of the ground gets the far plane
    // of its final position.
    g_farPlane = FarPlaneAt(camera.localMatrix.m[3][2]);
    SetCameraProjection(camera, g_farPlane, ViewProjectionScale());
    PublishViewTransform(camera);
    g_lastViewMatrix = camera.localMatrix;
}

}  // namespace COCKPIT
