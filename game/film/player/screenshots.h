#pragma once

// Screenshots and film slides: the frame as it stands after the scene ends
// (2D overlay included) saved as the next free numbered JPEG picture,
// "ss%06i.jpg" in the folder "ScrShot" and "fs%06i.jpg" in "FSlides" of the
// game's writable folder. Each kind has a counter that lives for the run and
// only grows: numbers whose files exist are skipped, never overwritten. At
// more than 15,000 screenshots the request is refused with the event-log
// line "%s. Too many screenshots". The shell puts them in the frame's hooks, which run them when asked.

#include "core/text/strings.h"
#include "vfs/streams/streams.h"

namespace SCREENSHOTS {

inline constexpr int kScreenshotLimit = 15000;

void TakeScreenshot();
void TakeFilmSlide();
// The counters (tests set them back).
int& ScreenshotCounter();
int& FilmSlideCounter();

}  // namespace SCREENSHOTS

// A reader of the file, or null when it cannot be opened.
GCPTR<VFS::ISTREAM> OpenInputStreamByName(const CORE::STRING& name);
