/*
 * Saves the frame buffer as a numbered JPEG, with one routine serving both screenshots and film
 * slides. Take looks for a number whose file cannot be opened, reads the frame, writes the picture
 * and moves the counter on. The counters are function statics passed in by reference, so a search
 * starts where the last one ended.
 */
#include "film/player/screenshots.h"

#include <cstdio>

#include "bitmaps/codec_registry.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "mission/records/game_log.h"
#include "platform/storage/file_service.h"
#include "prefs/game_data.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "vfs/vfs.h"

namespace SCREENSHOTS {

namespace {

struct PICTURES {
    const char* folder;  // under the writable folder
    const char* prefix;
    int limit;  // 0: none
    int& counter;
};

// The frame buffer as 32-bit pixels; false when the renderer cannot give it.
bool ReadFrame(int& width, int& height, CORE::ARRAY<std::uint32_t>& pixels) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    RENDER::FRAMEBUFFER_INFO info;
    if (renderer == nullptr || !renderer->GetFrameBufferInfo(info) || info.width <= 0 || info.height <= 0)
        return false;
    width = info.width;
    height = info.height;
    pixels.Resize(width * height);
    // The size is given in bytes, four to a pixel.
    return renderer->ReadFrameBuffer(pixels.data(), pixels.Count() * 4);
}

// A game event: in a mission also the message log's, the screen's and the
// film's line.
void Log(const char* line) {
    GAME_LOG::LogGameEvent(0, "%s", line);
}

void Take(const PICTURES& kind) {
    const std::string folder = GetWritableFolder() + kind.folder;
    platform::CreateFolder(folder);  // fails harmlessly when it exists
    CORE::STRING name;
    for (;;) {
        char file[32];
        std::snprintf(file, sizeof file, "/%s%06i.jpg", kind.prefix, kind.counter);
        name = VFS::FromWin32Path(CORE::STRING((folder + file).c_str()));
        // A null stream counts as a free number: with ss000000.jpg and ss000001.jpg there, a
        // counter of 0 stops at 2.
        if (OpenInputStreamByName(name).Get() == nullptr)
            break;
        // The increment stands first so that it also runs for a limit of 0, where the refusal
        // never applies.
        if (++kind.counter > kind.limit && kind.limit > 0) {
            CORE::STRING line;
            line.Format("%s. Too many screenshots", name.c_str());
            Log(line.c_str());
            return;
        }
    }
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    if (ReadFrame(width, height, pixels)) {
        try {
            BITMAPIO::WriteBitmapFile(name, width, height,
                                      BITMAPIO::PIXEL_BUFFER(pixels.data(), pixels.Count()));
        } catch (const CORE::Exception& error) {
            Log(error.Message().c_str());
        }
    }
    // The number is used up even when no frame was read or written.
    ++kind.counter;
}

}  // namespace

int& ScreenshotCounter() {
    static int counter = 0;
    return counter;
}

int& FilmSlideCounter() {
    static int counter = 0;
    return counter;
}

void TakeScreenshot() {
    Take({"ScrShot", "ss", kScreenshotLimit, ScreenshotCounter()});
}

void TakeFilmSlide() {
    Take({"FSlides", "fs", 0, FilmSlideCounter()});
}

}  // namespace SCREENSHOTS

// Turns the exception of a failed open into null, the answer that ends the search in Take.
GCPTR<VFS::ISTREAM> OpenInputStreamByName(const CORE::STRING& name) {
    try {
        return VFS::OpenInputStream(name);
    } catch (const CORE::Exception&) {
        return {};
    }
}
