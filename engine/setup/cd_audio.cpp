#include "setup/cd_audio.h"

#include "core/runtime/wakeup.h"

namespace CD_AUDIO {

namespace {

int g_deviceId = -1;
int g_position = -1;

WAKEUP<CORE::ARRAY<int>, 0> g_tracks;

// Plays one track of the open device, from its start to the start of the
// next, notifying the window; 0 when the device refuses. This system has no
// CD audio service, so every play is refused.
int PlayTrack(int, WINDOW_HANDLE) {
    return 0;
}

}  // namespace

void Open() {
    // The system offers no "cdaudio" device: the open fails.
    g_deviceId = -1;
}

void Close() {
    g_deviceId = -1;
}

int GetDeviceId() {
    return g_deviceId;
}

CORE::ARRAY<int>* GetTrackList() {
    return g_tracks.Get();
}

int GetTrackPosition() {
    return g_position;
}

int OnPlayCompleted(std::intptr_t deviceId, WINDOW_HANDLE window) {
    if (g_deviceId == -1 || deviceId != g_deviceId)
        return 0;
    CORE::ARRAY<int>* tracks = g_tracks.Get();
    if (tracks != nullptr && !tracks->IsEmpty()) {
        g_position = g_position + 1 < tracks->Count() ? g_position + 1 : 0;
        if (!PlayTrack((*tracks)[g_position], window))
            Close();
    }
    return 1;
}

}  // namespace CD_AUDIO
