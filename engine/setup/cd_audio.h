#pragma once

// Audio CD playback of the sound layer: while a real sound device is active
// the layer opens the "cdaudio" device and plays the tracks of its track list
// in turn, one after the other as each completes. This system has no CD
// audio device, so opening always fails: the device id stays -1 and no
// track is ever played.

#include "console/window/application_window.h"
#include "core/containers/array.h"

namespace CD_AUDIO {

// Tries to open the device; the id stays -1 on failure.
void Open();
// Stops and closes the device when it is open.
void Close();
// -1 while closed.
int GetDeviceId();

// The tracks to play in turn (empty outside start-up level 0), and the
// position in that list (-1 before the first track).
CORE::ARRAY<int>* GetTrackList();
int GetTrackPosition();

// A completed play of the open device: advances to the next track of the
// list (wrapping to the first) and plays it, notifying window. Answers 1 when
// the notification was the open device's (the message is then handled).
int OnPlayCompleted(std::intptr_t deviceId, WINDOW_HANDLE window);

}  // namespace CD_AUDIO
