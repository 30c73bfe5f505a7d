#pragma once

// Message boxes of the main window: an error notice or a Yes/No question.
// On a desktop SDL shows them; without one (headless runs, CI) the caption
// and the text go to standard error and a question is answered No. Tests
// install a responder that sees every box and chooses the answer.

#include <functional>
#include <string>

namespace platform {

enum class MESSAGE_BOX_KIND { Error, QuestionYesNo };
enum class MESSAGE_BOX_ANSWER { Ok, Yes, No };

// Shows the box and answers the button chosen (Ok for an error notice).
// The box waits on a thread of its own while the caller watches for a stop
// signal (platform/stop_signals.h): one that arrives, or came before, closes
// the box and answers Ok for a notice and No for a question.
MESSAGE_BOX_ANSWER ShowWindowMessageBox(const std::string& caption, const std::string& text,
                                        MESSAGE_BOX_KIND kind);

// True when a window system is there to show boxes on (SDL's video is up,
// or DISPLAY or WAYLAND_DISPLAY is set).
bool HasWindowSystem();

using MESSAGE_BOX_RESPONDER = std::function<MESSAGE_BOX_ANSWER(
    const std::string& caption, const std::string& text, MESSAGE_BOX_KIND kind)>;
// Installs a responder in place of the window system (an empty one restores
// it); answers the previous one.
MESSAGE_BOX_RESPONDER SetMessageBoxResponder(MESSAGE_BOX_RESPONDER responder);

}  // namespace platform
