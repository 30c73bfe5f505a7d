#pragma once

// Runs on fixed frame times ("-fixedframe=<milliseconds>", headless only):
// every frame advances the engine's frame clock and the game's system clock
// by exactly that time, waits for the game's frames without sleeping, and
// the random generators, the calendar and the local clock start from fixed
// values, so one scenario gives the same state and pictures on every
// machine and every run. A session connected in such a run leaves the game
// clock on the fixed one (NET::SetSessionClockFrameDriven).

#include <string>

// The switch's milliseconds, 0 when it is not given.
int FixedFrameMilliseconds();
// "" when the run may take the switch; else the refusal naming it (a
// windowed run paces its frames to the display and the real time).
std::string CheckFixedFrameRun(bool headless);
// Installs the fixed clocks and seeds when the switch is given (a run
// before it stopped first).
void StartFixedFrameRun();
// The system's clocks back.
void StopFixedFrameRun();
// Advances the frame clock by one frame: the fixed time, else the real time.
void AdvanceFrameClock();
// True while the fixed clocks are installed.
bool IsFixedFrameRun();
