#pragma once

// Scripted input of the headless mode: window events read from a text file
// and handed out through PollWindowEvent, frame by frame. One event a line,
// "<frame> <event> [arguments]"; blank lines and lines starting with '#' are
// skipped:
//
//     10 move 400 300      the cursor to the client point (pixels)
//     11 press 0           mouse button down (0 left, 1 right, 2 middle)
//     12 release 0
//     13 key 28            key down by SDL scancode; "keyup" for its release
//     13 char 13           a typed character (0-255)
//     14 wheel 1           wheel notches
//     15 joystick 4 2 Pad  attaches a virtual joystick "Pad" (4 axes, 2 buttons)
//     16 axis 2 1000       raw value 0..65535 on the last joystick's axis
//     17 button 0 1        its button down (1) or up (0)
//     0 mouse              gives the script its system mouse (see below)
//
// Events of a frame come out once the program has reached that frame. A key
// types nothing by itself: where the window's key press would also type a
// character (Escape 27, Return 13, Tab 9, Backspace 8), the script writes it
// ("140 key 41" then "140 char 27").
//
// Without a window there is no system mouse. A script with a "mouse" line
// (at any frame) has one from its loading on: it is listed, opened and read
// as the system mouse is, its motion the scripted cursor's moves since the
// last read, its buttons those pressed and not released, its wheel the
// notches since the last read (120 each). Scripts without the line leave the
// headless program mouse-less, as before.

#include <cstdint>
#include <string>

#include "platform/display/main_window.h"

namespace platform {

// The joysticks stay attached until ClearScriptedInput.
// Reads the script; false with the reason (the line) when it cannot.
bool LoadScriptedInput(const std::string& path, std::string* why);
// The frame the program is in (events of this frame and earlier are due).
void SetScriptedFrame(int frame);
// The next due event; a move also places the scripted cursor.
bool TakeScriptedEvent(WINDOW_EVENT& event);
void ClearScriptedInput();

// Whether the loaded script has its system mouse.
bool ScriptedPointerAttached();
// The script's mouse motion and wheel since the last read (then cleared) and
// its buttons now (bit 0 left, 1 right, 2 middle).
void ReadScriptedPointer(int& dx, int& dy, int& wheel, std::uint32_t& buttons);

}  // namespace platform
