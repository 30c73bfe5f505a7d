/*
 * Changes the view state that the camera placement reads, and keeps the playing film and the
 * stored settings in step with it. SetViewMode works like a transaction: it takes a snapshot,
 * clears the mode flags, lets EnterMode set up the new mode and restores the snapshot if that
 * refuses. Rotation and zoom edit the fields of the current mode and then normally pass through
 * RecordViewToFilm, which brings values into range before storing them. The film marks hold the
 * values last written, so small changes are held back until they add up.
 */
#include "cockpit/view_control.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit_descr.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace COCKPIT {

namespace {

bool Near(float a, float b, float within) {
    return std::fabs(a - b) < within;
}

// A null object has radius zero, so minimum distances built from it shrink to their constant part
// instead of failing.
float Radius(const INTERFACE_OBJECT* object) {
    return object != nullptr ? object->Size() : 0.0f;
}

// Angles are compared as plain numbers without regard to wrapping. A step from 6.28 to 0.01 counts
// as a large move and costs at most one extra record.
bool Moved(const float last[2], float first, float second, float by) {
    return std::fabs(first - last[0]) > by || std::fabs(second - last[1]) > by;
}

// Writes both angles even when one has moved. The marks change only on a write, so with a
// tolerance of 0.02, steps of 0.008 are skipped twice and written at the third, when the sum is
// 0.024.
void FlushAngles(VIEW_FILM& film, int record, float* last, float first, float second, float by) {
    if (!Moved(last, first, second, by))
        return;
    film.WriteViewAngles(record, first, second);
    last[0] = first;
    last[1] = second;
}

void FlushValue(VIEW_FILM& film, int record, float& last, float value, float by) {
    if (std::fabs(value - last) <= by)
        return;
    film.WriteViewValue(record, value);
    last = value;
}

void WriteRecedeOrientation(VIEW_FILM& film, const VIEW_STATE& view) {
    film.WriteRecedeOrientation(view.recedeMatrix[2], view.recedeMatrix[1]);
}

// The last free-camera state into the film before leaving modes 13 and 14.
void FlushFreeCamera(VIEW_FILM& film, VIEW_STATE& view) {
    // This has to run while view.mode still names the mode being left, since the mode decides
    // whether orbit angles or the recede orientation are written.
    film.WriteOrbitCentre(view.orbitCentre);
    if (std::fabs(view.orbitDistance - view.filmMarks.orbitDistance) > 0.1f) {
        film.WriteOrbitDistance(view.orbitDistance);
        view.filmMarks.orbitDistance = view.orbitDistance;
    }
    if (view.mode == VIEW_ORBIT)
        FlushAngles(film, 28, view.filmMarks.angles[5], view.orbitHeading, view.orbitPitch, 0.05f);
    else if (view.mode == VIEW_RECEDE)
        WriteRecedeOrientation(film, view);
}

void RememberFallback(VIEW_STATE& view) {
    // This is the mode being left, because SetViewMode assigns the new one last. Stationary and
    // turret modes are not stored, so going from the cockpit to the pan view and on to tracking
    // still falls back to the cockpit.
    const int m = view.mode;
    if (!view.external && m != VIEW_STATIONARY_PAN && m != VIEW_STATIONARY_TRACK &&
        m != VIEW_STATIONARY_BEHIND && m != VIEW_TURRET)
        view.fallbackMode = m;
}

// The per-mode part of SetViewMode; false refuses the mode.
bool EnterMode(VIEW_STATE& view, int mode, INTERFACE_OBJECT* object, bool oldPilotEye) {
    // May change fields before it refuses, and relies on SetViewMode to restore them. During the
    // call view.mode is still the old mode, while the mode flags have already been cleared.
    VIEW_HOST& host = Host();
    switch (mode) {
        case VIEW_UNSET:
        case VIEW_EXTERNAL_PLANE:
        case VIEW_EXTERNAL_GROUND:
            view.target = object;
            view.second = nullptr;
            return true;
        case VIEW_FULLSCREEN:
        case VIEW_FULLSCREEN_LOOK:
            view.target = object;
            view.second = nullptr;
            view.pilotEye = true;
            return true;
        case VIEW_COCKPIT:
            // A running mission must supply a cockpit to enter this view. Outside a mission the
            // mode is accepted without one.
            if (host.MissionRuns() && host.Cockpit() == nullptr)
                return false;
            view.second = object;
            view.pilotEye = true;
            view.cockpitPitch = view.cockpitHeading = 0.0f;
            view.cockpitPanel = true;
            return true;
        case VIEW_CHASE_ENEMY:
        case VIEW_CHASE_FRIEND:
            // Chase views need a target from an earlier mode, since the object passed in becomes
            // the second one. A null object is accepted here, and CheckViewSecondObject deals with
            // it at the next placement.
            if (view.target == nullptr)
                return false;
            RememberFallback(view);
            view.second = object;
            view.external = true;
            // Keeps the camera outside the target: with a radius of 12, a stored distance of 15 is
            // raised to 24, and one of 50 stays.
            view.chaseDistance = std::max(view.chaseDistance, 2.0f * Radius(view.target));
            return true;
        case VIEW_FROM_ENEMY:
        case VIEW_FROM_FRIEND:
            if (view.target == nullptr)
                return false;
            RememberFallback(view);
            view.second = object;
            view.external = true;
            // The camera stands behind the second object in these modes, so its radius sets the
            // minimum, and the reported view velocity follows it as well.
            view.chaseDistance2 = std::max(view.chaseDistance2, 2.0f * Radius(object));
            view.followTarget = false;
            view.followSecond = true;
            return true;
        case VIEW_STATIONARY_PAN:
        case VIEW_STATIONARY_TRACK:
        case VIEW_STATIONARY_BEHIND:
            view.second = object != nullptr ? object : view.target;
            if (view.second == nullptr)
                return false;
            RememberFallback(view);
            if (view.target == nullptr)
                view.target = view.second;
            view.followTarget = false;
            // Coming from the free camera, the stationary view first tries the place the user has
            // flown to. Coming from another mode, the placement code is asked to choose a point.
            view.reposition = view.mode != VIEW_FREE;
            return true;
        case VIEW_BOMBSIGHT:
            view.target = object;
            view.second = nullptr;
            view.pilotEye = true;
            if (host.MissionRuns()) {
                view.bombSightSweep = 0;
                view.bombSightHeading = view.bombSightDepression = 0.0f;
            }
            host.SelectWorldCamera(2);
            return true;
        case VIEW_ORBIT:
        case VIEW_RECEDE:
            // The centre comes from row 3 of the recede matrix, so the caller must have filled
            // that in before asking for either mode.
            for (int i = 0; i < 3; ++i) view.orbitCentre[i] = view.recedeMatrix[3][i];
            view.target = view.second = nullptr;
            view.freeCamera = true;
            view.orbitPitch = view.orbitHeading = 0.0f;
            view.followTarget = false;
            if (mode == VIEW_RECEDE) {
                // Receding starts at its anchor with distance zero. Orbit keeps the distance
                // already in the view state.
                view.orbitDistance = 0.0f;
                view.reposition = true;
            }
            return true;
        case VIEW_FREE:
            // The old flag is passed in because SetViewMode has already cleared view.pilotEye.
            // Leaving the pilot's eye, the camera takes the target's heading, looks level and
            // backs off by two radii in one move, which brings the target into view.
            if (view.target != nullptr && oldPilotEye && view.target->Model() != nullptr) {
                const MATRIX4& m = view.target->Model()->localMatrix;
                view.freeHeading = AngleOfVector2D(m.m[1][1], m.m[1][0]);
                view.freePitch = 0.0f;
                view.reposition = false;
                view.freeMove = -(2.0f * Radius(view.target));
            } else {
                // From other views PlaceFree works out the angles from the camera's present
                // direction.
                view.reposition = true;
                view.freeMove = 0.0f;
            }
            view.second = nullptr;
            return true;
        case VIEW_MAP_RENDER:
            return true;
        case VIEW_TURRET:
            view.target = object;
            view.second = nullptr;
            view.turret = true;
            RememberFallback(view);
            return true;
        default:
            return false;
    }
}

// Writes the full starting state without testing tolerances and sets the marks to match. From then
// on PlaceOrbit and PlaceRecede need to write changes only.
void WriteFreeCameraStart(VIEW_FILM& film, VIEW_STATE& view, int mode) {
    film.WriteOrbitCentre(view.orbitCentre);
    if (mode == VIEW_ORBIT) {
        film.WriteViewAngles(28, view.orbitHeading, view.orbitPitch);
        view.filmMarks.angles[5][0] = view.orbitHeading;
        view.filmMarks.angles[5][1] = view.orbitPitch;
    } else {
        WriteRecedeOrientation(film, view);
    }
    film.WriteOrbitDistance(view.orbitDistance);
    view.filmMarks.orbitDistance = view.orbitDistance;
}

OBJECT* ModelOf(const INTERFACE_OBJECT* object) {
    return object != nullptr ? object->Model() : nullptr;
}

// Into the turret view: the mission's gunner position taken, the target's
// model drawn again in the world's turret scene over everything else.
void EnterTurretView(VIEW_HOST& host, const VIEW_STATE& view) {
    if (host.MissionRuns())
        host.SelectViewTurret(view.turretIndex);
    if (view.target != nullptr)
        host.SetTurretSceneObject(ModelOf(view.target));
}

// Out of it: the position back to its computer gunner, the model out of the scene.
void LeaveTurretView(VIEW_HOST& host) {
    if (host.MissionRuns())
        host.SelectViewTurret(-1);
    host.SetTurretSceneObject(nullptr);
}

const COCKPIT_DESCR* CockpitDescr() {
    VIEW_HOST& host = Host();
    // Null outside a mission or film, which turns the cockpit zoom into a no-op there.
    return host.MissionRuns() || host.FilmPlays() ? host.Cockpit() : nullptr;
}

}  // namespace

float ViewDistanceLimit() {
    return Host().MetricUnits() ? 200.0f : 213.36f;
}

// Answers 1 when the mode was entered, and 0 when it is already current without force, out of
// range or refused. Force allows the current mode to be entered again with another object.
int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) {
    VIEW_STATE& view = View();
    if (mode == view.mode && !force)
        return 0;
    if (mode < VIEW_UNSET || mode > VIEW_TURRET)
        return 0;
    VIEW_HOST& host = Host();
    VIEW_FILM* film = host.Film();
    // Comes first because the steps below clear freeCamera and may replace the orbit values that
    // the film still has to receive.
    if (film != nullptr && view.freeCamera)
        FlushFreeCamera(*film, view);
    // Runs before the snapshot, so a refused change also leaves the cockpit unhidden.
    ShowCockpitPanel(false);
    const VIEW_STATE before = view;
    const bool oldPilotEye = view.pilotEye;
    // Flags start cleared and EnterMode sets those its mode needs, so nothing carries over from
    // the old mode. The pilot's-eye flag is saved first because the free camera depends on it.
    view.freeCamera = view.external = view.pilotEye = view.cockpitPanel = view.turret = false;
    view.followSecond = false;
    view.followTarget = true;
    if (host.MissionRuns())
        host.SelectWorldCamera(0);
    if (!EnterMode(view, mode, object, oldPilotEye)) {
        // Puts back the flags and objects that EnterMode may have half changed, so the old view
        // carries on.
        view = before;
        if (view.mode == VIEW_TURRET)  // the cockpit panel's reset took the model out
            host.SetTurretSceneObject(ModelOf(view.target));
        return 0;
    }
    const int old = view.mode;
    // The old target has to come from the snapshot, as EnterMode may already have replaced it.
    // Leaving comes before entering, so that re-entering the turret view is not undone.
    if (old == VIEW_TURRET && mode != VIEW_TURRET && before.target != nullptr)
        LeaveTurretView(host);
    if (mode == VIEW_TURRET)
        EnterTurretView(host, view);
    if ((mode == VIEW_ORBIT || mode == VIEW_RECEDE) && film == nullptr) {
        view.mode = mode;
        SetViewZoom(0.0f);
        return 1;
    }
    if (film != nullptr) {
        // The starting values go into the film ahead of the mode record that makes use of them.
        if (mode == VIEW_ORBIT || mode == VIEW_RECEDE)
            WriteFreeCameraStart(*film, view, mode);
        film->WriteViewMode(mode, old);
        // The low four bits of the index are sent in both arguments: 18 becomes 2, and -1 becomes
        // 15.
        if (old == VIEW_TURRET && mode != VIEW_TURRET)
            film->WriteTargetSelect(view.turretIndex & 0x0F, view.turretIndex & 0x0F);
    }
    view.mode = mode;
    // Must follow the mode assignment, since the zoom acts on view.mode. A delta of zero clamps
    // the new mode's distance, so a stored 250 comes down to 200 in metric units if the object is
    // small enough.
    SetViewZoom(0.0f);
    return 1;
}

void ShowCockpitPanel(bool hidden) {
    VIEW_STATE& view = View();
    // The argument means hidden, so false brings the panel back. In turret mode this also removes
    // the turret scene's model, and it stands before the early return so that it happens even when
    // the flag doesn't change.
    if (!hidden && view.mode == VIEW_TURRET)
        Host().SetTurretSceneObject(nullptr);
    if (hidden == view.cockpitHidden)
        return;
    // Hiding depends on lookBackAllowed, but showing the panel again does not.
    if (hidden && !view.lookBackAllowed)
        return;
    view.cockpitHidden = hidden;
}

void RotateViewHorizontal(float delta) {
    VIEW_STATE& view = View();
    switch (view.mode) {
        case VIEW_COCKPIT:
            // A padlocked view is not turned by hand, and neither is one looking straight back at
            // a heading of pi. In both cases the state is still recorded below.
            if (!view.Padlocked() && !Near(view.cockpitHeading, kPi, 0.00001f))
                view.cockpitHeading -= delta;
            break;
        case VIEW_EXTERNAL_PLANE:
            view.planeViewHeading += delta;
            break;
        case VIEW_EXTERNAL_GROUND:
            view.groundViewHeading += delta;
            break;
        case VIEW_FULLSCREEN_LOOK:
            view.fullHeading -= delta;
            break;
        case VIEW_FREE:
            view.freeHeading -= delta;
            break;
        case VIEW_TURRET:
            // No angle is changed for the turret here. A target that is a plane leads to a
            // recording, and without one the function ends before it.
            if (view.target == nullptr || view.target->AsPlane() == nullptr)
                return;
            break;
        default:
            break;
    }
    RecordViewToFilm();
}

void RotateViewVertical(float delta) {
    VIEW_STATE& view = View();
    switch (view.mode) {
        case VIEW_COCKPIT:
            if (!view.Padlocked())
                view.cockpitPitch += delta;
            break;
        case VIEW_EXTERNAL_PLANE:
            view.planeViewPitch -= delta;
            break;
        case VIEW_EXTERNAL_GROUND:
            view.groundViewPitch -= delta;
            break;
        case VIEW_FULLSCREEN_LOOK:
            view.fullPitch += delta;
            break;
        case VIEW_FREE:
            view.freePitch += delta;
            break;
        case VIEW_TURRET:
            if (view.target == nullptr || view.target->AsPlane() == nullptr)
                return;
            break;
        case VIEW_UNSET:
        case VIEW_FULLSCREEN:
            break;
        default:
            // Chase views have no pitch of their own, so vertical input moves the camera up or
            // down. RecordViewToFilm limits the offset, so 9 plus 3 ends as 10.
            if (view.external)
                view.chaseHeightOffset += delta;
            break;
    }
    RecordViewToFilm();
}

void SetViewZoom(float delta) {
    VIEW_STATE& view = View();
    const float limit = ViewDistanceLimit();
    switch (view.mode) {
        case VIEW_COCKPIT: {
            if (view.cockpitHidden)
                return;
            const COCKPIT_DESCR* descr = CockpitDescr();
            if (descr == nullptr)
                return;
            // Zooming slides the eye by a hundredth of the delta: a delta of 10 lowers the value
            // by 0.1. The inner max keeps the upper bound from falling below the lower one, for
            // which std::clamp has no defined result.
            view.eyeAdjust[1] = std::clamp(view.eyeAdjust[1] - delta * 0.01f, descr->eyeMin[1],
                                           std::max(descr->eyeMin[1], descr->eyeMax[1]));
            break;
        }
        case VIEW_CHASE_ENEMY:
        case VIEW_CHASE_FRIEND:
            // The minimum is applied last and wins over the limit. A target of radius 120 is
            // viewed from at least 240, although the limit is 200 or 213.36.
            view.chaseDistance =
                std::max(std::min(view.chaseDistance + delta, limit), 2.0f * Radius(view.target));
            break;
        case VIEW_FROM_ENEMY:
        case VIEW_FROM_FRIEND:
            view.chaseDistance2 =
                std::max(std::min(view.chaseDistance2 + delta, limit), 2.0f * Radius(view.second));
            break;
        case VIEW_EXTERNAL_PLANE:
        case VIEW_EXTERNAL_GROUND: {
            float& distance =
                view.mode == VIEW_EXTERNAL_PLANE ? view.planeViewDistance : view.groundViewDistance;
            float maximum = limit;
            // Objects of this type are capped at four radii instead of the general limit. The
            // minimum of radius plus 2 still wins, so a radius of 0.5 gives 2.5 rather than 2.
            if (view.target != nullptr && view.target->GetObjectType() == 15)
                maximum = 4.0f * Radius(view.target);
            distance = std::max(std::min(distance + delta, maximum), Radius(view.target) + 2.0f);
            break;
        }
        case VIEW_FREE: {
            VIEW_HOST& host = Host();
            // Moves add up until PlaceFree uses them. The two key factors multiply, so holding
            // both gives 100 times the delta.
            view.freeMove += delta * (host.KeyHeld(45) ? 5.0f : 1.0f) * (host.KeyHeld(32) ? 20.0f : 1.0f);
            break;
        }
        default:
            break;
    }
    RecordViewToFilm();
}

void RecordViewToFilm() {
    VIEW_STATE& view = View();
    // Clamping and wrapping come first and happen without a film too, so the stored settings and
    // the film both receive values in range.
    view.chaseHeightOffset = std::clamp(view.chaseHeightOffset, -10.0f, 10.0f);
    for (float* angle : {&view.cockpitHeading, &view.cockpitPitch, &view.fullHeading, &view.fullPitch,
                         &view.planeViewHeading, &view.planeViewPitch, &view.groundViewHeading,
                         &view.groundViewPitch, &view.freeHeading, &view.freePitch})
        *angle = WrapAngle(*angle);
    VIEW_HOST& host = Host();
    if (!view.freeCamera) {
        // The values are matched to the struct by position and are all floats, so the compiler
        // won't notice a swapped pair. Free-camera modes skip the store and leave the last
        // settings as they were.
        host.StoreViewSettings(
            VIEW_SETTINGS{view.planeViewHeading, view.groundViewHeading, view.cockpitHeading,
                          view.fullHeading, view.planeViewPitch, view.groundViewPitch, view.cockpitPitch,
                          view.fullPitch, view.planeViewDistance, view.groundViewDistance, view.chaseDistance,
                          view.chaseDistance2, view.chaseHeightOffset});
    }
    VIEW_FILM* film = host.Film();
    if (film == nullptr)
        return;
    VIEW_FILM_MARKS& marks = view.filmMarks;
    // A padlocked view gets a tolerance four times finer, so slow tracking movements reach the
    // film sooner. Each call pairs a record number with its own mark slot, and sharing a slot
    // would make two values trigger each other's writes.
    FlushAngles(*film, 16, marks.angles[0], view.cockpitHeading, view.cockpitPitch,
                view.Padlocked() ? 0.005f : 0.02f);
    FlushAngles(*film, 17, marks.angles[1], view.fullHeading, view.fullPitch, 0.02f);
    FlushAngles(*film, 18, marks.angles[2], view.planeViewHeading, view.planeViewPitch, 0.02f);
    FlushAngles(*film, 19, marks.angles[3], view.groundViewHeading, view.groundViewPitch, 0.02f);
    FlushAngles(*film, 20, marks.angles[4], view.bombSightHeading, view.bombSightDepression, 0.02f);
    FlushValue(*film, 21, marks.values[0], view.planeViewDistance, 0.1f);
    FlushValue(*film, 22, marks.values[1], view.groundViewDistance, 0.1f);
    FlushValue(*film, 23, marks.values[2], view.bombSightAngle, 0.02f);
}

int CheckViewSecondObject() {
    VIEW_STATE& view = View();
    if (view.second != nullptr)
        return 0;
    // Force is needed because the fallback may equal the current mode. The answer is 1 whether or
    // not the change was accepted, which tells the caller to give up this placement.
    SetViewMode(view.fallbackMode, view.target, true);
    return 1;
}

void GetViewVelocity(float out[3]) {
    const VIEW_STATE& view = View();
    // The target is preferred over the second object. Orbit, recede and the stationary modes set
    // neither flag, so their velocity stays zero, as it does when the chosen object is null.
    INTERFACE_OBJECT* object = view.followTarget ? view.target : view.followSecond ? view.second : nullptr;
    out[0] = out[1] = out[2] = 0.0f;
    if (object != nullptr)
        Host().ObjectVelocity(*object, out);
}

}  // namespace COCKPIT
