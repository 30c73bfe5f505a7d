#pragma once

// A flight's first view from the current pilot record: its last view mode
// under the arena's rules (VIEW_COMMANDS::StartFlightView), then the view
// angles and distances the record keeps. Without a record the view the
// player's plane started with stays.

#include <functional>

struct PILOT_FILE;
struct PILOT_VIEW_SETTINGS;

namespace MISSION_LOOP {
class VIEW_COMMANDS;
}

namespace COCKPIT {

// False, nothing changed, without a record.
bool StartFlightView(MISSION_LOOP::VIEW_COMMANDS& commands, PILOT_FILE* pilot);
// The program's view commands and current pilot record for StartRecordedView
// (null commands: none).
using CURRENT_PILOT_RECORD = std::function<PILOT_FILE*()>;
void InstallStartView(MISSION_LOOP::VIEW_COMMANDS* commands, CURRENT_PILOT_RECORD pilot);
bool StartRecordedView();
// The record's angles and distances into the running view, stored and filmed.
void ApplyViewSettings(const PILOT_VIEW_SETTINGS& settings);

}  // namespace COCKPIT
