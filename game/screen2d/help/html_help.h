#pragma once

// The game's help: a help book's topic opened as the on-screen window. The
// books "vex.chm" and "vexj.chm" (any case) are folders of the same base
// name in the current folder, one plain-text page per topic; the viewer
// (services/help_viewer.h) draws the page. At start-up the screen
// controller's help-window cell is pointed here, so "sc_create" and the
// help buttons open pages.
//
//     SCREEN_CONTROLLER::AttachScreenWindow(
//         HTML_HELPER::ShowHelp("vex.chm", "The Scores Screen.htm", {10, 10, 410, 310}));

#include <memory>
#include <string>

#include "platform/display/main_window.h"
#include "screen2d/managers/on_screen_window.h"

namespace HTML_HELPER {

// The current folder, a separator, and the name.
std::string MakeHelpPath(const char* helpFile);
// The viewer showing the topic at the rectangle (main window client
// pixels), caption = topic; null without a running application, for a book
// other than the game's, a topic that is not a plain page name, or a topic
// the book does not hold.
std::shared_ptr<ON_SCREEN_WINDOW> ShowHelp(const char* helpFile, const char* topic,
                                           const ON_SCREEN_RECT& rect);

}  // namespace HTML_HELPER

// While the on-screen window is shown it takes the keys (Escape closes it,
// the arrows and page keys scroll) and the wheel; answers true for an event
// it took, which the game then leaves alone.
bool OfferScreenWindowInput(const platform::WINDOW_EVENT& event);
