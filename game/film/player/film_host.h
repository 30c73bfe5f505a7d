#pragma once

// What the film player asks of the program while a film plays: the real
// time it plays by, the frame's keys and dialogs handed on, ending the
// playback when the film is over, opening and closing the film control
// panel (its buttons drive the playback's transport), closing every open
// dialog when the viewer puts the control panel away, drawing the film's
// displays and making the map view while the viewer looks at it.

#include <cstdint>

struct FILM_HOST {
    static constexpr const char* kInterfaceName = "FILM_HOST";
    static constexpr int kInterfaceVersion = 2;
    virtual ~FILM_HOST();

    // Real time in milliseconds.
    virtual std::int64_t Now() = 0;
    // The film reached its end: the program leaves the playback.
    virtual void PlaybackEnded() = 0;
    virtual void CloseAllDialogs() {}
    // The control panel opened (false when it cannot be), whether it is
    // open, and closed alone.
    virtual bool OpenControlPanel() { return false; }
    virtual bool ControlPanelOpen() { return false; }
    virtual void CloseControlPanel() {}
    // The frame's queued keys dispatched (the film keys among them) and the
    // held keys' handlers repeated; the dialogs handled.
    virtual void PumpInput() {}
    // The film's displays of the frame drawn over the picture.
    virtual void DrawFrame() {}
    // The viewer's map view is shown (made) or left (let go).
    virtual void MapShown(bool /*shown*/) {}
};
