/*
 * Works out where the pilot's eye sits and where the head points, and puts the cameras there.
 * PlaceCockpitView first lets the padlock set the head angles, then limits them, then builds the
 * pose; UpdateCockpitCamera builds the same pose from the angles as they stand and carries the
 * cockpit model along. They share the one state that View() returns, while Host() tells whether a
 * mission or film runs and supplies the cockpit. SaveView parks the mode, head and padlock in that
 * state for a temporary view, and RestoreView brings them back through the host's view keys.
 */
#include "cockpit/cockpit_view.h"

#include <cmath>

#include "cockpit/cockpit_descr.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "cockpit/view_host.h"
#include "cockpit/view_maths.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace COCKPIT {

namespace {

// Angles run from 0 to two pi, so looking down is a value just under two pi: 5.4977870 is 45
// degrees down and 5.1050882 is 67.5 degrees down.
constexpr float kPitchUpLimit = 1.2851970f;
constexpr float kPitchDownLimit = 5.4977870f;
constexpr float kPitchDownFree = 5.1050882f;

const COCKPIT_DESCR* LiveCockpit() {
    VIEW_HOST& host = Host();
    return host.MissionRuns() || host.FilmPlays() ? host.Cockpit() : nullptr;
}

// The look-back eye is used as it is; the player's adjustment applies to the normal seat position
// alone.
void EyeOffset(float e[3]) {
    const VIEW_STATE& view = View();
    for (int i = 0; i < 3; ++i)
        e[i] = view.cockpitHidden ? view.lookBackEye[i] : view.eyeBase[i] + view.eyeAdjust[i];
}

// The eye leans sideways and forward as the head turns.
void Lean(float e[3], const COCKPIT_DESCR* descr) {
    const VIEW_STATE& view = View();
    if (view.cockpitHidden)
        return;
    float h = view.cockpitHeading;
    // Brought to -pi..pi so that a small turn the other way leans a little to the other side: 6.0
    // becomes -0.283 and shifts the eye by 0.0085, where 6.0 itself would shift it by 0.18.
    if (h > kPi)
        h -= kTwoPi;
    const float f = 0.03f * h;
    e[0] -= f;
    if (descr != nullptr) {
        // The bounds are measured from eyeBase, so they hold the player's own adjustment and the
        // lean together.
        if (e[0] - view.eyeBase[0] < descr->eyeMin[0])
            e[0] = view.eyeBase[0] + descr->eyeMin[0];
        else if (e[0] - view.eyeBase[0] > descr->eyeMax[0])
            e[0] = view.eyeBase[0] + descr->eyeMax[0];
    }
    e[1] += std::fabs(f);
}

void LimitPitchUpDown(float& pitch) {
    // Pi divides looking up from looking down: 2.0 comes back to 1.285, 4.0 goes to 5.498 and 6.0
    // stays.
    if (pitch > kPitchUpLimit && pitch <= kPi)
        pitch = kPitchUpLimit;
    else if (pitch > kPi && pitch < kPitchDownLimit)
        pitch = kPitchDownLimit;
}

MATRIX4 CockpitPose(const MATRIX4& plane, const COCKPIT_DESCR* descr) {
    const VIEW_STATE& view = View();
    float e[3];
    EyeOffset(e);
    Lean(e, descr);
    MATRIX4 m = Mul(HeadTurn(view.cockpitHeading, view.cockpitPitch), plane);
    // The product's position row is replaced by the eye point carried into the world; the fourth
    // column is then reset to that of a plain affine matrix.
    SetRow(m, 3, OffsetAlongRows(plane, e));
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
    m.m[3][3] = 1.0f;
    return m;
}

}  // namespace

void ApplyPadlock() {
    VIEW_STATE& view = View();
    if (!view.Padlocked())
        return;
    MATRIX4 plane, second;
    if (!ObjectMatrix(view.second, second)) {
        view.padlockPlane = view.padlockTank = view.padlockBuilding = false;
        view.cockpitPitch = view.cockpitHeading = 0.0f;
        return;
    }
    if (!ObjectMatrix(view.target, plane))
        return;
    float e[3];
    // The eye is taken without the lean, since the lean depends on the heading still to be found
    // here.
    EyeOffset(e);
    const VECTOR3 eye = OffsetAlongRows(plane, e);
    VECTOR3 d = Sub(Row(second, 3), eye);
    const float length = Length(d);
    if (length >= 0.00001f)
        d = Scale(d, 1.0f / length);
    const VECTOR3 forward = Row(plane, 1);
    // w leads from the aim to the nose. Inside the dead zone the head looks straight ahead;
    // outside, the aim is pulled toward the nose by the zone's width, so there is no jump at its
    // edge. A gap of 0.5 shrinks to about 0.38 before the result is made unit length again.
    const VECTOR3 w = Sub(forward, d);
    const float wl = Length(w);
    if (wl < 0.11780972f) {
        d = forward;
    } else {
        d = Add(d, Scale(w, 0.11780973f / wl));
        d = Scale(d, 1.0f / Length(d));
    }
    const float x = VectorDot(d, Row(plane, 0)), y = VectorDot(d, forward), z = VectorDot(d, Row(plane, 2));
    view.cockpitHeading = kPi / 2.0f - AngleOfVector2D(x, y);
    view.cockpitPitch = AngleOfVector2D(std::sqrt(x * x + y * y), z);
    RecordViewToFilm();
}

void ApplyHeadLimits() {
    VIEW_STATE& view = View();
    if (view.cockpitHidden) {
        LimitPitchUpDown(view.cockpitPitch);
        return;
    }
    if (Host().HeadMovementLimited()) {
        float& h = view.cockpitHeading;
        // Keeps the head out of the 18 degrees on each side of straight back: 3.0 goes to 2.827
        // and 3.3 to 3.456. A heading within 0.001 of pi passes, so looking exactly back stays
        // possible.
        if (h > 3.142592653589793f && h < 3.4557519f)
            h = 3.4557519f;
        else if (h > 2.8274334f && h < 3.1405926535897932f)
            h = 2.8274334f;
        // Looking straight up with the head unturned is exempt; the limit would otherwise pull it
        // down to 1.285.
        const bool straightUp =
            std::fabs(h) < 0.00001f && std::fabs(view.cockpitPitch - kPi / 2.0f) < 0.00001f;
        if (!straightUp)
            LimitPitchUpDown(view.cockpitPitch);
        return;
    }
    if (view.cockpitPitch > kPi && view.cockpitPitch < kPitchDownFree)
        view.cockpitPitch = kPitchDownFree;
}

bool PlaceCockpitView(OBJECT& camera) {
    VIEW_STATE& view = View();
    VIEW_HOST& host = Host();
    const COCKPIT_DESCR* descr = LiveCockpit();
    MATRIX4 plane;
    if ((host.MissionRuns() || host.FilmPlays()) && (descr == nullptr || !ObjectMatrix(view.target, plane))) {
        host.HandleViewKey(VIEW_EXTERNAL_GROUND, 0);
        return false;
    }
    // When neither a mission nor a film runs, the test above stops before it fills plane, so it is
    // fetched here. The description is null in that case and the lean goes unclamped.
    if (!ObjectMatrix(view.target, plane)) {
        KeepCameraClear(camera);
        return false;
    }
    // The padlock comes first so that the angles it sets are held to the head limits too.
    ApplyPadlock();
    ApplyHeadLimits();
    PlaceCamera(camera, CockpitPose(plane, descr));
    return true;
}

void TakeCockpitEye(const COCKPIT_DESCR& descr) {
    VIEW_STATE& view = View();
    for (int i = 0; i < 3; ++i) {
        view.eyeBase[i] = descr.eye[i];
        view.lookBackEye[i] = descr.lookBackEye[i];
    }
    view.lookBackAllowed = descr.lookBackAllowed != 0.0f;
}

void UpdateCockpitCamera(OBJECT& camera) {
    const VIEW_STATE& view = View();
    const COCKPIT_DESCR* descr = LiveCockpit();
    MATRIX4 plane;
    if (view.mode != VIEW_COCKPIT || descr == nullptr || !ObjectMatrix(view.target, plane))
        return;
    if (!view.cockpitHidden)
        if (OBJECT* model = Host().CockpitModel()) {
            MATRIX4 carried = plane;
            SetRow(carried, 3, OffsetAlongRows(plane, descr->modelOffset));
            model->SetLocalMatrix(carried);
        }
    PlaceCamera(camera, CockpitPose(plane, descr));
    SetCameraProjection(camera, 50.0f, Host().NarrowView() ? kNarrowScale : kWideScale);
}

void SaveView() {
    VIEW_STATE& view = View();
    SAVED_VIEW& saved = view.savedView;
    if (view.cockpitPanel) {
        for (int i = 0; i < 3; ++i) saved.eyeAdjust[i] = view.eyeAdjust[i];
        saved.padlockPlane = view.padlockPlane;
        saved.padlockTank = view.padlockTank;
        saved.padlockBuilding = view.padlockBuilding;
        saved.padlockedOnEnemy = false;
        view.padlockPlane = view.padlockTank = view.padlockBuilding = false;
        saved.cockpitHeading = view.cockpitHeading;
        saved.cockpitPitch = view.cockpitPitch;
    }
    saved.mode = view.mode;
}

void RestoreView() {
    VIEW_STATE& view = View();
    SAVED_VIEW& saved = view.savedView;
    // Mode 0 marks that nothing is saved. It is set again at the end, so a second restore without
    // a new save does nothing.
    if (saved.mode == 0)
        return;
    ShowCockpitPanel(false);
    VIEW_HOST& host = Host();
    if (saved.mode == VIEW_COCKPIT) {
        view.padlockPlane = saved.padlockPlane;
        view.padlockTank = saved.padlockTank;
        view.padlockBuilding = saved.padlockBuilding;
        int kind = 0;
        if (saved.padlockPlane)
            kind = saved.padlockedOnEnemy ? 1 : 2;
        else if (saved.padlockTank)
            kind = 3;
        else if (saved.padlockBuilding)
            kind = 4;
        host.HandleViewKey(VIEW_COCKPIT, host.MissionRuns() ? kind : 0);
        // A padlock works out its own head angles, so the saved ones return only without it.
        if (kind == 0) {
            view.cockpitHeading = saved.cockpitHeading;
            view.cockpitPitch = saved.cockpitPitch;
        }
        // Written after the key is handled, so the saved adjustment has the last word.
        for (int i = 0; i < 3; ++i) view.eyeAdjust[i] = saved.eyeAdjust[i];
    } else {
        host.HandleViewKey(saved.mode, 0);
    }
    saved.mode = 0;
}

}  // namespace COCKPIT
