#pragma once

// The film's displays over each played frame, in the program: the tracers
// of the film's shots over its world and the world's passes in the
// flight's order (rain, the film's cockpit in the cockpit view, the gunner
// scene in the turret view, sun glare, screen tint; not in the map view), the film's
// on-screen messages (the viewer's comments among them) and its caption in
// the default view, the film's chat log in the message log view, the open
// chat line, and the film's pointer: the camera cursor while the viewer
// works with the mouse on the message log, the hand cursor in the map view,
// none while the control panel or the menu is open (the dialogs draw their
// own pointer there); in the default view the overlays of the
// plane the view follows (the information level's flight data, the
// heading display, film_overlays.h) and below them the status line
// (transport and film time) while its switch is on; the help window's page
// of the film's key groups; the film's map in the map view. The system arrow stays hidden over the
// picture (WIN_CURSOR_MANAGER), so one drawn pointer shows at a time. Then
// the frame's queued screen drawing is flushed.

#include <cstdint>
#include <string>

namespace FILM {
class FILM_PLAYBACK;
struct FILM_PLAYER_STATE;
}  // namespace FILM

namespace MAPI {
class MAP;
}

namespace SORTIE {

// The film's pointer of a frame.
enum class FILM_POINTER { kNone, kCamera, kHand };
FILM_POINTER FilmPointer(const FILM::FILM_PLAYER_STATE& state);

// The caption shows from its film time on: played back past the comment
// that made it, it is not on the screen yet.
bool FilmCaptionShown(const std::string& text, std::int32_t captionTime, std::int32_t filmTime);

// map: the film's map view while the viewer looks at it (null: none).
void DrawFilmDisplays(FILM::FILM_PLAYBACK& playback, MAPI::MAP* map = nullptr);
// "Film displays at the film's end: ..." in the debug log: the frames that
// drew the caption with the last one, the frames that drew messages and the
// message log, the pointer last set with the times it changed, the
// frames whose screen drawing reached the renderer, the frames that drew
// the status line with the last one, those that drew the help window and
// the map, the information text, and the heading with the last one; then
// the film's tracers drawn (film_tracers.h).
void LogFilmDisplays();
// The film stopped: the counts start again and the film's game cursor goes
// (it borrows the film's pictures).
void EndFilmDisplays();

}  // namespace SORTIE
