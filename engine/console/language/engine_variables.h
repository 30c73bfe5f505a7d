#pragma once

// Console start-up and shut-down: the console's own registry entries, its
// two events and the quit request.
//
// Entries made by RegisterEngineVariables (empty descriptions):
//   con_version     read-only: the core's build banner
//   echomode        saved flag (initially on): typed and script lines are echoed
//   bind_dir        saved: the current binding folder
//   render_state    command: render resource report
//   render_caps     command: render capability report
//   render_name     read-only: the current render interface's name
//   xbox_emulation  flag (initially off): the pad emulation of the key names

namespace CONSOLE {

// Sent to every subscriber (subscriber2<E>) when the console has started and
// before it shuts down.
struct CONSOLE_INITIALIZATION_EVENT {};
struct CONSOLE_FINALIZATION_EVENT {};

// Registers the entries above, then sends CONSOLE_INITIALIZATION_EVENT.
void RegisterEngineVariables();
// Sends CONSOLE_FINALIZATION_EVENT, removes the entries above, then every
// entry that is left.
void Shutdown();

// The echomode flag (1 at start).
int* EchoModeFlag();
inline bool IsEchoModeOn() {
    return *EchoModeFlag() != 0;
}

// The quit request: set by the "quit" command, read by the application.
int IsQuitRequested();
void RequestQuit();
// Withdraws the request (a test that runs the application loop again).
void ClearQuitRequest();

}  // namespace CONSOLE
