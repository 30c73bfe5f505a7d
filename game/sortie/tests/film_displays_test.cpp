// What the film's frames show: the pointer of each film screen and the
// caption by the film's time in either direction.

#include "sortie/film/film_displays.h"

#include <gtest/gtest.h>

#include "film/player/film_commands.h"

namespace {

using SORTIE::FILM_POINTER;

// The panel and the menu outrank the camera: the map view gives the hand and the log view the
// camera pointer only while both flags are false, and setting either one turns the same view to
// none.
TEST(FilmDisplays, PointerFollowsTheScreenTheViewerWorksOn) {
    struct CASE {
        const char* name;
        int cameraType;
        bool panel;
        bool menu;
        SORTIE::FILM_POINTER pointer;
    };
    const CASE cases[] = {
        {"default view", FILM::kDefaultCamera, false, false, SORTIE::FILM_POINTER::kNone},
        {"help window", FILM::kHelpCamera, false, false, SORTIE::FILM_POINTER::kNone},
        // The dialogs' own pointer is the only one over them.
        {"control panel", FILM::kDefaultCamera, true, false, SORTIE::FILM_POINTER::kNone},
        {"menu", FILM::kDefaultCamera, false, true, SORTIE::FILM_POINTER::kNone},
        {"message log view", FILM::kLogCamera, false, false, SORTIE::FILM_POINTER::kCamera},
        {"map view", FILM::kMapCamera, false, false, SORTIE::FILM_POINTER::kHand},
        {"map view with the panel out", FILM::kMapCamera, true, false, SORTIE::FILM_POINTER::kNone},
        {"message log view with the menu open", FILM::kLogCamera, false, true, SORTIE::FILM_POINTER::kNone},
    };
    for (const CASE& c : cases) {
        // A new state for each case keeps a panel or menu flag from carrying over into the next
        // one.
        FILM::FILM_PLAYER_STATE state;
        state.cameraType = c.cameraType;
        state.panel = c.panel;
        state.menuRequest = c.menu;
        EXPECT_EQ(SORTIE::FilmPointer(state), c.pointer) << c.name;
    }
}

// The start time is inclusive, so a caption made at 40 shows at 40 itself, and it is still up at
// 60000. Time 0 stands for a film played back to before the caption, which hides it again. The
// empty text is asked for at 100, well past its start, so only its emptiness can hide it.
TEST(FilmDisplays, CaptionShowsFromItsFilmTimeOn) {
    struct CASE {
        const char* text;
        std::int32_t filmTime;
        bool shown;
    };
    // A caption made at 40 ms.
    const CASE cases[] = {
        {"Over the channel", 40, true},
        {"Over the channel", 60000, true},
        {"Over the channel", 0, false},
        {"", 100, false},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(SORTIE::FilmCaptionShown(c.text, 40, c.filmTime), c.shown)
            << c.text << " at " << c.filmTime;
}

}  // namespace
