#pragma once

// The program's own answers that sit over the shell's own parts: the
// running application over the application's state, the connection wait
// over the start-up's progress bar, the mission exit over the start
// services and the lobby's notice, and the film host over the transitions'
// clock and the film playback's end. The composition root builds one of each; the
// answers that need nothing of the shell live in the modules they belong to.

#include <cstdint>
#include <memory>
#include <string>

#include "film/player/film_host.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/mission_exit.h"
#include "screen2d/application_state.h"

namespace FILM {
class FILM_PLAYBACK;
}
namespace MAPI {
class MAP;
}
namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace SHELL {

// The running application's window.
class RUNNING_APPLICATION : public APPLICATION_STATE {
public:
    bool IsActive() override;
    // A minimised application holds its frames.
    bool IsPaused() override;
    void* RenderWindow() override;
    // The frame's scene ends, then the window goes to the task bar (a
    // headless run has none).
    void Minimise() override;
};

// The connection wait of the game client on the dialog toolkit.
class TOOLKIT_CONNECTION_WAIT : public CONNECTION_WAIT {
public:
    void DeleteProgressBar() override;
    bool WindowActive() override;
    bool RunWaitBox() override;
    void CloseAllDialogs() override;
};

// The game client's exit request is reported, and a running mission starts
// its exit countdown labelled with the reason.
class REPORTED_MISSION_EXIT : public MISSION_EXIT {
public:
    explicit REPORTED_MISSION_EXIT(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    void RequestMissionExit(const char* text, int textNumber, const std::string& argument) override;

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
};

// A film plays by the transitions' clock and leaves through the end of the
// film playback.
// A headless run plays its film by frames, one 40 ms tick a frame, so the
// film time at a frame does not hang on the machine's speed.
class PROGRAM_FILM_HOST : public FILM_HOST {
public:
    explicit PROGRAM_FILM_HOST(FILM::FILM_PLAYBACK& playback);
    ~PROGRAM_FILM_HOST() override;
    std::int64_t Now() override;
    void PlaybackEnded() override;
    void CloseAllDialogs() override;
    // The film control panel, its buttons on the playback's transport.
    bool OpenControlPanel() override;
    bool ControlPanelOpen() override;
    void CloseControlPanel() override;
    void PumpInput() override;
    void DrawFrame() override;
    // The film's own map: the in-flight map with the film's objects.
    void MapShown(bool shown) override;

private:
    std::int64_t pacedNow_ = 0;
    FILM::FILM_PLAYBACK& playback_;
    std::unique_ptr<MAPI::MAP> map_;
};

}  // namespace SHELL
