/*
 * Answers the interfaces of the application window, the connection wait, the film playback and the
 * mission exit, mostly by forwarding to global state and free functions. The film host keeps state
 * of its own: a paced clock that PumpInput advances and Now reads in a headless run, and a map
 * that MapShown makes or drops and DrawFrame passes on. An exit request is reported first, then
 * given to the mission, and it ends the program only when no flight is running and the client has
 * stopped sending.
 */
#include "shell/program_answers.h"

#include "base/interfaces.h"
#include "controls/hosts/program_mission_exit.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/dialog_toolkit.h"
#include "files/game_texts.h"
#include "film/player/film_playback.h"
#include "hud/hosts/in_flight_map.h"
#include "hud/map_view.h"
#include "mission/core/game_mission_runtime.h"
#include "net/network_client.h"
#include "shell/application/chopper_application.h"
#include "shell/frame/frame_hooks.h"
#include "shell/start_services.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/progress_bar.h"
#include "shell/steps/transitions.h"
#include "sortie/film/film_displays.h"
#include "ui/boxes/record_dialog.h"

namespace SHELL {

namespace {

// The border of the notice of a lost connection: the failure notices' red.
constexpr std::uint32_t kLostConnectionColour = 0xFF800000u;

}  // namespace

bool RUNNING_APPLICATION::IsActive() {
    return AppState().active != 0;
}

bool RUNNING_APPLICATION::IsPaused() {
    return AppState().minimised != 0;
}

void* RUNNING_APPLICATION::RenderWindow() {
    return GetRenderWindow();
}

void RUNNING_APPLICATION::Minimise() {
    if (SCENE_FRAME::IsOpen() != 0)
        SCENE_FRAME::End(nullptr);
    if (AppState().window)
        AppState().window->Minimise();
}

void TOOLKIT_CONNECTION_WAIT::DeleteProgressBar() {
    ::DestroyProgressBar();
}

bool TOOLKIT_CONNECTION_WAIT::WindowActive() {
    return GAME::Use<APPLICATION_STATE>().IsActive();
}

void TOOLKIT_CONNECTION_WAIT::CloseAllDialogs() {
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
}

// One step of the wait, to be called again while it returns true. Whatever dialog is open counts,
// and the connect box is opened only when there is none. A call after the box has closed opens it
// anew, so the caller has to stop at the first false.
bool TOOLKIT_CONNECTION_WAIT::RunWaitBox() {
    DIALOG_TOOLKIT& toolkit = GAME::Use<DIALOG_TOOLKIT>();
    if (!toolkit.IsDialogOpen())
        toolkit.OpenConnectServerDialog("", 0);
    toolkit.ProcessDialogs();
    return toolkit.IsDialogOpen();
}

PROGRAM_FILM_HOST::PROGRAM_FILM_HOST(FILM::FILM_PLAYBACK& playback) : playback_(playback) {}

PROGRAM_FILM_HOST::~PROGRAM_FILM_HOST() = default;

std::int64_t PROGRAM_FILM_HOST::Now() {
    return AppState().headless ? pacedNow_ : TransitionNow();
}

void PROGRAM_FILM_HOST::PlaybackEnded() {
    SORTIE::LogFilmDisplays();
    EndFilmPlayback();
}

void PROGRAM_FILM_HOST::CloseAllDialogs() {
    UI::CloseAllDialogs();
}

bool PROGRAM_FILM_HOST::OpenControlPanel() {
    FILM::FILM_PLAYBACK& playback = playback_;
    // The callback captures the playback itself and not this host, so a button pressed in the
    // panel depends only on the playback still being alive.
    UI::OpenRecordDialog([&playback](int code) { playback.TransportCommand(code); });
    return UI::RecordDialogOpen();
}

bool PROGRAM_FILM_HOST::ControlPanelOpen() {
    return UI::RecordDialogOpen();
}

void PROGRAM_FILM_HOST::CloseControlPanel() {
    UI::CloseRecordDialog();
}

void PROGRAM_FILM_HOST::PumpInput() {
    // Each pump moves the paced clock by one 40 ms tick, so 25 pumps make 1000 ms. It advances in
    // a windowed run too, where Now ignores it.
    pacedNow_ += 40;
    ::PumpInput();
}

void PROGRAM_FILM_HOST::DrawFrame() {
    SORTIE::DrawFilmDisplays(playback_, map_.get());
}

// Showing a map that is already there keeps it, so its state survives repeated calls. After
// hiding, DrawFrame passes a null map.
void PROGRAM_FILM_HOST::MapShown(bool shown) {
    if (!shown)
        map_.reset();
    else if (!map_)
        map_ = HUD::MakeInFlightMapView(1);
}

void REPORTED_MISSION_EXIT::RequestMissionExit(const char* text, int textNumber,
                                               const std::string& argument) {
    // A given text wins over the number. Without one, number 12 and argument "abc" are reported as
    // "Connection lost (text 12 abc)", and an empty argument leaves no stray space.
    const std::string line = text != nullptr ? std::string("Connection lost:") + text
                                             : "Connection lost (text " + std::to_string(textNumber) +
                                                   (argument.empty() ? "" : " " + argument) + ")";
    StartServices().Report(line.c_str());
    const std::string reason = text != nullptr
                                   ? std::string(text)
                                   : std::string(GAME::FillGameText(textNumber, {argument.c_str()}).c_str());
    FLIGHT_KEYS::RequestMissionExit(mission_, reason, 0, 0);
    // Lost outside a flight (the lobby, the start-up's waits): no flight's
    // end takes the program on, so the loss is told and the program ends.
    if (mission_.Frame() == nullptr && GAME::Use<NETWORK_CLIENT>().SendingStopped()) {
        OpenNotice(reason.c_str(), "", kLostConnectionColour);
        QuitAfterTheNotice();
    }
}

}  // namespace SHELL
