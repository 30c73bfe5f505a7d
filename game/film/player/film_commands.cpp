/*
 * Turns command numbers into changes of the player state and calls on the control, scene, log and
 * message objects. Execute takes the transport commands first, then offers the number to
 * ViewCommand and CameraCommand, then to the message log and the single cases. True means that the
 * number is known, even if the present state made it do nothing; false means that no branch takes
 * it. Some commands only leave a request in the state, such as the panel flag that
 * UpdateControlPanel acts on later.
 */
#include "film/player/film_commands.h"

#include <algorithm>

#include "base/small_utilities.h"
#include "film/player/film_screen_messages.h"
#include "film/reader/film_scene_records.h"
#include "hud/chat_log.h"

namespace FILM {
namespace {

// The view modes commands 51-58 choose while the viewer steers.
int OwnViewMode(int command) {
    switch (command) {
        case 51:
            return 1;
        case 52:
            return 2;
        case 53:
            return 16;
        case 55:
            return 7;
        case 56:
            return 8;
        case 57:
            return 9;
        case 58:
            return 10;
        default:
            return -1;
    }
}

}  // namespace

void ScrollMessageLog(GAME::LINE_RING& lines, int command) {
    int position = lines.scroll;
    switch (command) {
        case 1016:
            ++position;
            break;
        case 1017:
            --position;
            break;
        case 1018:
            // A page is one line less than the visible count, so one line stays in sight: with 10
            // visible lines, position 30 goes to 39.
            position += lines.visible - 1;
            break;
        case 1019:
            position -= lines.visible - 1;
            break;
        case 1022:
            position = lines.Count();
            break;
        case 1023:
            position = lines.visible;
            break;
        default:
            return;
    }
    // The ring's count is applied last and wins over the visible lines: with 10 visible and 4
    // held, the position is raised to 10 and then cut to 4.
    position = std::max(position, lines.visible);
    lines.scroll = std::min(position, lines.Count());
}

void FILM_COMMANDS::ResetCameraType() {
    if (state_.cameraType == kDefaultCamera)
        return;
    state_.cameraType = kDefaultCamera;
    control_.SetCameraType(kDefaultCamera, false);
}

void FILM_COMMANDS::DoTransportCommand(int code) {
    state_.playToggle = false;
    control_.Transport(code);
}

void FILM_COMMANDS::UpdateControlPanel() {
    // A panel that was closed from its own side drops the wish as well; otherwise the next test
    // would open it again at once.
    if (state_.panelOpened && !control_.ControlPanelOpen()) {
        state_.panelOpened = false;
        state_.panel = false;
    }
    // The result is stored as it comes, so a panel that fails to open is tried again on the next
    // call. A waiting menu request holds the opening back.
    if (state_.panel && !state_.panelOpened && !state_.menuRequest)
        state_.panelOpened = control_.OpenControlPanel();
}

void FILM_COMMANDS::CloseControlPanel() {
    if (state_.panelOpened)
        control_.CloseControlPanel();
    state_.panel = state_.panelOpened = false;
}

// Steps back to the nearest page that exists. Page 0 is accepted without asking, so the loop ends.
void FILM_COMMANDS::FitHelpPage() {
    while (state_.helpPage > 0 && !control_.HelpPageExists(state_.helpPage)) --state_.helpPage;
}

void FILM_COMMANDS::LogCommand(int command) {
    if (state_.cameraType != kLogCamera || log_ == nullptr)
        return;
    if (command == 1020)
        log_->NextColumn();
    else if (command == 1021)
        log_->PrevColumn();
    else
        ScrollMessageLog(log_->Ring(log_->CurrentRing()), command);
}

bool FILM_COMMANDS::ViewCommand(int command) {
    if (command == 54) {
        if (scene_.OwnView()) {
            state_.lookAtTarget = !state_.lookAtTarget;
            control_.SetLookAtTarget(state_.lookAtTarget);
        }
        return true;
    }
    // While the viewer does not steer, these commands choose no mode but lead back to the default
    // camera, except from the map view, which stays.
    if (const int mode = OwnViewMode(command); mode >= 0) {
        if (scene_.OwnView())
            control_.SelectViewMode(mode);
        else if (state_.cameraType != kMapCamera)
            ResetCameraType();
        return true;
    }
    if (command >= 480 && command <= 485) {
        // Across, zoom and up, each one way and back.
        static constexpr float kSteps[6][3] = {{0.05f, 0.0f, 0.0f}, {-0.05f, 0.0f, 0.0f},
                                               {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f},
                                               {0.0f, 0.05f, 0.0f}, {0.0f, -0.05f, 0.0f}};
        // Command 482 takes the third row and so passes 0, 0 and -1 to SteerView.
        const float* step = kSteps[command - 480];
        if (scene_.OwnView())
            control_.SteerView(step[0], step[1], step[2]);
        return true;
    }
    return false;
}

bool FILM_COMMANDS::CameraCommand(int command) {
    const int type = command == 401   ? kHelpCamera
                     : command == 402 ? kMapCamera
                     : command == 403 ? kLogCamera
                                      : 0;
    if (type == 0)
        return false;
    // Giving the command of the type already shown switches back to the default.
    if (state_.cameraType == type) {
        ResetCameraType();
        return true;
    }
    // A refused change leaves the state as it was, but the command still counts as handled. Only
    // the help window is asked for without keep.
    if (!control_.SetCameraType(type, type != kHelpCamera))
        return true;
    state_.cameraType = type;
    if (type == kMapCamera && control_.TakeMapMark()) {
        const std::int64_t now = control_.Now();
        // The renderer's backlog goes at most once in five minutes.
        if (state_.lastUnload < 0 || now - state_.lastUnload > 300000) {
            control_.UnloadBacklog();
            state_.lastUnload = now;
        }
    }
    return true;
}

bool FILM_COMMANDS::Execute(int command) {
    if (command >= 1 && command <= 9) {
        // The command is the index and entry 0 only fills the place: command 3 sends code 6 and
        // command 9 sends code 1.
        static constexpr int kTransport[10] = {0, 2, 3, 6, 7, 4, 5, 8, 9, 1};
        DoTransportCommand(kTransport[command]);
        return true;
    }
    if (ViewCommand(command) || CameraCommand(command))
        return true;
    if (command >= 1016 && command <= 1023) {
        LogCommand(command);
        return true;
    }
    switch (command) {
        case 10:
            scene_.SetOwnView(!scene_.OwnView());
            return true;
        case 11:
            if (state_.menuRequest)
                return true;
            ResetCameraType();
            // Only the wish changes here; UpdateControlPanel does the opening.
            state_.panel = !state_.panel;
            if (!state_.panel)
                control_.CloseAllDialogs();
            return true;
        case 12: {
            const bool play = !state_.playToggle;
            DoTransportCommand(play ? 2 : 1);
            // Must follow DoTransportCommand, which clears the toggle; set before it, the value
            // would be lost and command 12 would send code 2 every time.
            state_.playToggle = play;
            return true;
        }
        case 300:
            ResetCameraType();
            state_.menuRequest = true;
            return true;
        case 303:
            if (state_.cameraType == kDefaultCamera)
                state_.statusLine = !state_.statusLine;
            return true;
        case 305:
            // Any level other than 1 goes to 1, so the value settles into switching between 1 and
            // 2.
            state_.infoLevel = state_.infoLevel == 1 ? 2 : 1;
            control_.SavePreferences();
            return true;
        case 307:
            if (state_.cameraType != kDefaultCamera)
                return true;
            // Runs through 0 to 4 and starts over: 4 goes to 0.
            state_.messageLines = (state_.messageLines + 1) % 5;
            messages_.SetMode(state_.messageLines, control_.GameText(3).c_str());
            control_.SavePreferences();
            return true;
        case 460:
            if (control_.ViewMode() == 1) {
                state_.heading = !state_.heading;
                control_.SavePreferences();
            }
            return true;
        case 30:
        case 31:
            control_.SelectViewedObject(command == 30);
            return true;
        case 100:
            // The first use leaves a special camera type; only from the default view does it ask
            // to exit.
            if (state_.cameraType != kDefaultCamera)
                ResetCameraType();
            else
                state_.exitRequest = true;
            return true;
        case 500:
            // Changes mode 0 alone, so a lock mode already set is left as it is.
            if (control_.ScreenLockMode() == 0)
                control_.SetScreenLockMode(2);
            return true;
        case 1014:
            if (state_.cameraType == kHelpCamera)
                state_.helpPage = std::max(0, state_.helpPage - 1);
            return true;
        case 1015:
            // The next page is asked for before the step, so helpPage does not move to a missing
            // page, and 19 is the highest it reaches here.
            if (state_.cameraType == kHelpCamera && state_.helpPage < 19 &&
                control_.HelpPageExists(state_.helpPage + 1))
                ++state_.helpPage;
            return true;
        case 99:
        case 160:
        case 161:
        case 162:
        case 163:
        case 302:
        case 308:
        case 309:
        case 310:
        case 311:
        case 312:
        case 313:
            control_.GameCommand(command);
            return true;
        case 503:
            // Does nothing but counts as handled, so the caller does not take it for an unknown
            // command.
            return true;
        default:
            return false;
    }
}

}  // namespace FILM
