#pragma once

// Screenshots, slide shows and movie capture. After every present the
// application calls CaptureFrame, which saves the frame as "ss%06d.<ext>"
// (the picture writer chosen by the extension) when "screenshot" or
// "slideshow" is on, and adds the frame to the running "movie%03d.avi" when
// "savemovie" started a recording: at the screen size, or stretched to a PAL
// (720 x 576, 25 per second) or NTSC (720 x 480, 30 per second) size. Both
// names are relative to the current folder; the counters only grow, so no
// picture or movie of a run overwrites another. Movies keep 2 MB of the
// disk free and move on to the next file before the room runs out.
//
// Console items: screenshot, screenshot_ext, slideshow, savemovie, and
// savemovie_codec ("dib": uncompressed, the default; "mjpeg": JPEG frames).

#include "core/text/strings.h"

namespace RENDER {
class INTERFACE;
}

namespace CAPTURE {

inline constexpr long long kDiskReserve = 2097152;
inline constexpr long long kRoomCap = 0x7FFFFFFF;
inline constexpr int kScreenshotLimit = 15000;

void RegisterCaptureCommands();
void UnregisterCaptureCommands();
// The screenshots' extension ("screenshot_ext"). The removal of the items
// empties it, so whoever removes and registers them again while the program
// runs (a video-mode change) keeps it through these.
CORE::STRING ScreenshotExtension();
void SetScreenshotExtension(const CORE::STRING& extension);

// The savemovie command: "stop" (a pattern matched against it), "pal",
// "ntsc", anything else the screen size at 25 frames per second.
void SaveMovie(const CORE::STRING& argument);
// The same on the given renderer.
void SaveMovie(const CORE::STRING& argument, RENDER::INTERFACE& renderer);
// The per-frame step, on the chosen renderer.
void CaptureFrame();
void CaptureFrame(RENDER::INTERFACE& renderer);

// Free bytes on the current folder's disk (statvfs by default; tests
// install their own). Answers the previous query.
using FREE_SPACE_QUERY = long long (*)();
FREE_SPACE_QUERY SetFreeSpaceQuery(FREE_SPACE_QUERY query);

// What a recording runs with, for tests and reports.
struct MOVIE_STATE {
    int recording = 0;
    int mode = 0;  // 0 screen size, 1 PAL, 2 NTSC
    int framesPerSecond = 25;
    int width = 0;
    int height = 0;
    int frameIndex = 0;
    long long room = 0;
    int screenshotCounter = 0;
    int movieCounter = 0;
};
MOVIE_STATE GetMovieState();
// Stops a recording, puts both counters back to 0 and the console items to
// their defaults (between tests).
void ResetCapture();

}  // namespace CAPTURE
