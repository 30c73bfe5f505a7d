/*
 * Turns the held view-direction keys into a heading and pitch for the flight's views. DirectionKey
 * only notes a press or release in one shared state and marks it changed; ResolveViewDirectionKeys
 * later maps the held keys to direction bits, cancels opposites and enters, updates or leaves the
 * look mode. Several key events between two resolves therefore give one view update, and a change
 * of Ctrl alone gives none.
 */
#include "controls/view_keys.h"

#include <cmath>

#include "base/interfaces.h"
#include "controls/key_tables.h"
#include "flight/flight_views.h"
#include "screen2d/keyboard.h"

namespace GAME {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kUpWithDirection = 0.6981317f;  // 40 degrees

// The two masks use different bits: held has one bit per key, from BitOfCommand, while applied has
// the direction bits (kLeft to kUp) of the last resolve. A nonzero applied means the look mode has
// been entered.
struct VIEW_KEY_STATE {
    int held = 0;
    bool changed = false;
    int applied = 0;
};

VIEW_KEY_STATE& State() {
    static VIEW_KEY_STATE state;
    return state;
}

FLIGHT_VIEWS& Views() {
    return Use<FLIGHT_VIEWS>();
}

struct MASK_DIRECTIONS {
    int bit;
    int directions;
};

// clang-format off
constexpr MASK_DIRECTIONS kMaskDirections[] = {
    {1, VIEW_KEYS::kLeft | VIEW_KEYS::kBack},
    {2, VIEW_KEYS::kBack},
    {4, VIEW_KEYS::kRight | VIEW_KEYS::kBack},
    {8, VIEW_KEYS::kLeft},
    {16, VIEW_KEYS::kUp},
    {32, VIEW_KEYS::kRight},
    {64, VIEW_KEYS::kLeft | VIEW_KEYS::kFront},
    {128, VIEW_KEYS::kFront},
    {256, VIEW_KEYS::kRight | VIEW_KEYS::kFront},
};
// clang-format on

void ApplyView(float heading, float pitch) {
    if (Views().CockpitView()) {
        if (Views().LookRestricted())
            return;
        Views().SetCockpitLook(heading, pitch);
        // Comparing floats exactly works here because HeadingOf and PitchOf return the literal
        // 0.0f for straight ahead.
        const int code = heading == 0.0f && pitch == 0.0f ? VIEW_KEYS::kLookStraightAhead : VIEW_KEYS::kLook;
        Views().HandleViewKey(code, 0);
    } else if (Views().ExternalCameraFree()) {
        // The look-back flag is set for straight back alone; the back diagonals, at 3/4 and 5/4 of
        // pi, do not set it.
        Views().SetExternalCamera(heading, pitch, std::fabs(heading - kPi) < 0.00001f);
    } else {
        return;
    }
    Views().RecordViewToFilm();
}

}  // namespace

namespace VIEW_KEYS {

int BitOfCommand(int command) {
    switch (command) {
        case 210:
            return 1;
        case 209:
            return 2;
        case 211:
            return 4;
        case 207:
            return 8;
        case 205:
            return 16;
        case 208:
            return 32;
        case 212:
            return 64;
        case 206:
            return 128;
        case 213:
            return 256;
        default:
            return 0;
    }
}

int DirectionsOfMask(int heldMask, bool ctrlHeld) {
    int directions = 0;
    for (const MASK_DIRECTIONS& m : kMaskDirections) {
        if ((heldMask & m.bit) != 0)
            directions |= m.directions;
    }
    // Ctrl only raises a direction already held, so Ctrl by itself does not start a look.
    if (ctrlHeld && directions != 0)
        directions |= kUp;
    return directions;
}

// The axes cancel separately, after the keys are merged: left, right and back (11) leave back (8).
// Up has no opposite, so front and back with Ctrl (28) leave up alone (16).
int CancelOpposites(int directions) {
    if ((directions & (kLeft | kRight)) == (kLeft | kRight))
        directions &= ~(kLeft | kRight);
    if ((directions & (kFront | kBack)) == (kFront | kBack))
        directions &= ~(kFront | kBack);
    return directions;
}

// Radians, growing from 0 ahead through right (pi / 2) and back (pi) to left (3/2 pi). Expects
// opposites to be cancelled already; otherwise right wins over left and back over front.
float HeadingOf(int directions) {
    const bool front = (directions & kFront) != 0;
    const bool back = (directions & kBack) != 0;
    if ((directions & kRight) != 0)
        return back ? 3 * kPi / 4 : front ? kPi / 4 : kPi / 2;
    if ((directions & kLeft) != 0)
        return back ? 3.9269907f : front ? 5.497787f : 4.712389f;
    return back ? kPi : 0.0f;
}

float PitchOf(int directions) {
    if ((directions & kUp) == 0)
        return 0.0f;
    return (directions & ~kUp) != 0 ? kUpWithDirection : kPi / 2;
}

void DirectionKey(int command, int event) {
    VIEW_KEY_STATE& state = State();
    const int bit = BitOfCommand(command);
    if (event == KEY_EVENT_PRESS)
        state.held |= bit;
    else if (event == KEY_EVENT_RELEASE)
        state.held &= 0xFFFF - bit;
    state.changed = true;
}

int HeldMask() {
    return State().held;
}

int AppliedDirections() {
    return State().applied;
}

void Reset() {
    State() = VIEW_KEY_STATE{};
}

}  // namespace VIEW_KEYS

void ResolveViewDirectionKeys() {
    VIEW_KEY_STATE& state = State();
    if (!state.changed)
        return;
    state.changed = false;
    if (Views().Blocked()) {
        // Forgetting the held keys means that a key kept down through the block counts again only
        // after a new press event.
        state.held = 0;
        state.applied = 0;
        Views().LeaveLookMode();
        return;
    }
    const bool ctrl = KEYBOARD::IsKeyDown(KEYS::CTRL);
    const int directions = VIEW_KEYS::CancelOpposites(VIEW_KEYS::DirectionsOfMask(state.held, ctrl));
    if (directions != 0 && state.applied == 0)
        Views().EnterLookMode();
    if (directions == 0 && state.applied != 0) {
        state.applied = 0;
        Views().LeaveLookMode();
        return;
    }
    // Also reached when opposite keys arrive together with nothing applied before: the view is
    // then set to 0, 0 without entering the look mode.
    state.applied = directions;
    ApplyView(VIEW_KEYS::HeadingOf(directions), VIEW_KEYS::PitchOf(directions));
}

}  // namespace GAME
