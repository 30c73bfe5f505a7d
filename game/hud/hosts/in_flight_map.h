#pragma once

// The mission's in-flight map: the map view that screen mode 2 shows. It is
// made when the mode is entered and destroyed when the mode is left (the
// map scale starts again at the small map each time); while it is open the
// world is drawn without its near objects and its fog steps, and the
// mission's game cursor is the map's pointer (the hand while the view is
// dragged). A played film makes the same view over its own objects
// (MakeInFlightMapView with film 1).

#include <memory>

namespace MAPI {
class MAP;
}

namespace HUD {

// An in-flight map view (film 1: the film's objects) on the in-flight
// screen rectangle.
std::unique_ptr<MAPI::MAP> MakeInFlightMapView(int film);

void OpenInFlightMap();
void CloseInFlightMap();
// Null while screen mode 2 is not open.
MAPI::MAP* InFlightMap();

// Once a frame while it is open, before the frame's other screen drawing:
// the texture pass (only while the view is dirty), the screen pass and the
// pointer.
void DrawInFlightMap();
// The game cursor is read and the map's zoom point follows it; a button
// event (a button changed this frame) with the left button down starts a
// drag of a zoomed big map, any other ends it.
void MoveInFlightMapZoomPoint(bool leftDown, bool buttonEvent);
// The airfield of the zone under the pointer: an airfield zone's own, a
// scene zone's first airfield of the world's list; -1 none.
int HoveredMapAirfield();
}  // namespace HUD
