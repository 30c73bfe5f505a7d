#pragma once

// The nine view-direction keys (numeric keypad and joystick hat): held keys
// make one direction of the pilot's head, resolved once per mission frame and
// handed to the flight's views (FLIGHT_VIEWS).

#include <cstdint>

namespace GAME {

namespace VIEW_KEYS {
// Direction bits.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kFront = 4;
constexpr int kBack = 8;
constexpr int kUp = 16;

constexpr int kLookStraightAhead = 1;
constexpr int kLook = 11;

// The held-key bit of a view-direction command (205..213), 0 for others.
int BitOfCommand(int command);
// Direction bits of a held mask, with Ctrl held or not, before cancelling.
int DirectionsOfMask(int heldMask, bool ctrlHeld);
// Left with right and front with back cancel.
int CancelOpposites(int directions);
float HeadingOf(int directions);
float PitchOf(int directions);

void DirectionKey(int command, int event);
template <int ID>
void DirectionKeyCommand(int event) {
    DirectionKey(ID, event);
}

int HeldMask();
int AppliedDirections();
void Reset();
}  // namespace VIEW_KEYS

// Run by the mission frame: turns the held keys into the view when they changed.
void ResolveViewDirectionKeys();

}  // namespace GAME
