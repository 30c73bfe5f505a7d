#pragma once

// The system mixer's volumes: while a real sound device is active the sound
// layer saves the master, wave, MIDI and CD volumes of mixer 0 and puts them
// back when the device is released. This system offers no system mixer, so
// the mixer never opens and no volume outside the program is read or changed.

namespace MIXER_VOLUMES {

enum CONTROL_KIND : int { MASTER = 0, WAVE = 1, MIDI = 2, CD = 3, CONTROL_COUNT = 4 };

struct CONTROL {
    int found = 0;
    int controlId = 0;
    int minimum = 0;
    int maximum = 0;
    long long saved = -1;  // the value read when the mixer was opened; -1 when not read
};

// Tries to open mixer 0 and save its volumes; stays closed on failure.
void Open();
// Writes the saved volumes back and closes the mixer, when it is open.
void Close();
int IsOpen();
const CONTROL& GetControl(int kind);

// The mixer's start-up hook, called when the program mounts its data: nothing
// to do.
void StartupHook();

}  // namespace MIXER_VOLUMES
