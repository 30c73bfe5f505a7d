#pragma once

// The testbed's console commands, which the shell registers with its own:
//   testbed_probe "<file>"          writes the state probe's lines of this
//                                   frame (state_probe.h) to the file, after
//                                   the lines written to it before in the run;
//   testbed_at "<frame> <line>"     runs the console line when the frame
//                                   (counted from 1, the first frame drawn)
//                                   has drawn its picture, before it is shown
//                                   (so "screenshot 1" takes that frame);
//   testbed_hide "cockpit|player"   hides the player's cockpit model or his
//                                   plane's model from the picture (a broken
//                                   draw for the golden pictures to catch);
//   testbed_condition "<id> <arg>"  starts condition 1-34 of the running
//                                   mission with the argument, as a mission
//                                   script does (the probe counts its polls).
//   testbed_exit "<status>"         ends the process through exit() at once,
//                                   as a lost display connection does;
//   testbed_place "<x>,<y>,<z>,<h>" starts the player's plane again in the
//                                   air at the point (the air start's lift
//                                   above it), level along heading h
//                                   (degrees clockwise from +y).
// With the headless program on fixed frame times (-fixedframe) one script
// gives the same probe files and pictures on every run.

namespace TESTBED {

void RegisterTestbedCommands();
void UnregisterTestbedCommands();

// While one lives, removing and registering the commands again keeps the
// run's state (the lines scheduled, the frames counted, the probe files, the
// draws mode): the video-mode change registers every console item afresh
// in the middle of a run.
class KEEP_TESTBED_STATE {
public:
    KEEP_TESTBED_STATE();
    ~KEEP_TESTBED_STATE();
    KEEP_TESTBED_STATE(const KEEP_TESTBED_STATE&) = delete;
    KEEP_TESTBED_STATE& operator=(const KEEP_TESTBED_STATE&) = delete;
};

// The frames drawn so far, as testbed_at counts them.
int FramesDrawn();
// Counts a drawn frame and runs the lines due (the end of each scene).
void OnFrameDrawn();

}  // namespace TESTBED
