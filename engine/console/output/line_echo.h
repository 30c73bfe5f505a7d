#pragma once

// A copy of every console line, for a program without a screen to show the
// panel on: the echo is called with each line's text as it is added
// (console_output.h), whether or not the line stays visible.

namespace CONSOLE {

using LINE_ECHO = void (*)(const char* text);
// Installs the echo (null: none); answers the previous one.
LINE_ECHO SetLineEcho(LINE_ECHO echo);

}  // namespace CONSOLE
