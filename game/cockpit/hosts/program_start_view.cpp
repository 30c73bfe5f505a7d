/*
 * Brings back the view a pilot record keeps: the mode goes through the view commands first, then
 * the angles and distances are written into the running view. InstallStartView must have supplied
 * the commands and the record's getter before StartRecordedView can do anything; until then it
 * returns false.
 */
#include "cockpit/hosts/program_start_view.h"

#include <utility>

#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "mission/player/view_commands.h"
#include "mission/records/pilot_file.h"

namespace COCKPIT {

void ApplyViewSettings(const PILOT_VIEW_SETTINGS& s) {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // Headings take angles 0 to 3 and pitches 4 to 7, both in the order plane, ground, cockpit,
    // full; the record's writer must keep the same order.
    view.planeViewHeading = s.angles[0];
    view.groundViewHeading = s.angles[1];
    view.cockpitHeading = s.angles[2];
    view.fullHeading = s.angles[3];
    view.planeViewPitch = s.angles[4];
    view.groundViewPitch = s.angles[5];
    view.cockpitPitch = s.angles[6];
    view.fullPitch = s.angles[7];
    view.planeViewDistance = s.distances[0];
    view.groundViewDistance = s.distances[1];
    view.chaseDistance = s.distances[2];
    view.chaseDistance2 = s.distances[3];
    view.chaseHeightOffset = s.heightOffset;
    // Called last, so the film gets the complete set of new values.
    COCKPIT::RecordViewToFilm();
}

bool StartFlightView(MISSION_LOOP::VIEW_COMMANDS& commands, PILOT_FILE* pilot) {
    if (pilot == nullptr)
        return false;
    // Read before the mode is set: every view change stores the running
    // settings into the record.
    const PILOT_VIEW_SETTINGS settings = pilot->ViewSettings();
    const int recorded = pilot->viewMode;
    const int set = commands.StartFlightView(recorded);
    // Applied after the mode, so the recorded angles and distances stand whatever the mode change
    // left in the view.
    ApplyViewSettings(settings);
    DebugLogPrintf(nullptr, "View at the flight's start: mode %d (recorded %d)\n", set, recorded);
    return true;
}

namespace {

struct START_VIEW {
    MISSION_LOOP::VIEW_COMMANDS* commands = nullptr;
    CURRENT_PILOT_RECORD pilot;
};

START_VIEW& Installed() {
    static START_VIEW installed;
    return installed;
}

}  // namespace

void InstallStartView(MISSION_LOOP::VIEW_COMMANDS* commands, CURRENT_PILOT_RECORD pilot) {
    // The commands are held by plain pointer and not owned: they must stay alive until another
    // install replaces them.
    Installed() = START_VIEW{commands, std::move(pilot)};
}

bool StartRecordedView() {
    START_VIEW& s = Installed();
    // The getter is tested first because calling an empty std::function throws. It is called at
    // each start, so a changed pilot is picked up without a new install.
    return s.commands != nullptr && s.pilot && StartFlightView(*s.commands, s.pilot());
}

}  // namespace COCKPIT
