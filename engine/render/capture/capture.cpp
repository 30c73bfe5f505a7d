/*
 * Keeps one capture state for the whole program and turns rendered frames into picture files and
 * AVI movies. The console items write into that state, and CaptureFrame reads it to run the
 * picture step and then the recording step, with a separate read-back for each. SaveMovie has to
 * start a recording first: it fixes the frame size, the stream format, the stretch table and the
 * disk room that later frames are checked against. A recording ends on a stop command, a changed
 * frame size, a failed write or a lack of disk room.
 */
#include "render/capture/capture.h"

#include <cstring>
#include <memory>

#include "bitmaps/codec_registry.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/text/text.h"
#include "platform/media/avi_writer.h"
#include "render/capture/capture_pictures.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/records/file_presence.h"
#include "vfs/exceptions.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace CAPTURE {

namespace {

long long DiskFreeBytes() {
    return platform::FreeDiskBytes(".");
}

struct FRAME {
    int width = 0;
    int height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
};

struct CAPTURE_STATE {
    // console items
    int screenshot = 0;
    int slideshow = 0;
    CORE::STRING extension = "jpg";
    CORE::STRING codec = "dib";
    // counters
    int screenshotCounter = 0;
    int movieCounter = 0;
    // the recording
    int recording = 0;
    int mode = 0;
    int framesPerSecond = 25;
    int frameIndex = 0;
    // Bytes the open movie file may still take: measured when a recording or a follow-on file
    // starts, then lowered by what the frame writes report.
    long long room = 0;
    int frameWidth = 0;  // the frame size at the start
    int frameHeight = 0;
    bool mjpeg = false;
    PICTURE_LAYOUT layout;
    platform::AVI_VIDEO_FORMAT format;
    STRETCH_TABLE stretch;
    CORE::ARRAY<std::uint8_t> picture;
    std::unique_ptr<platform::AVI_WRITER> movie;
    FREE_SPACE_QUERY freeSpace = &DiskFreeBytes;
};

// Allocated once and not deleted, so the addresses handed to the console wrappers stay valid until
// the process ends.
CAPTURE_STATE& State() {
    static CAPTURE_STATE* state = new CAPTURE_STATE();
    return *state;
}

// The frame as the renderer reads it; a renderer that cannot describe its
// back buffer reads as one pixel.
FRAME ReadFrame(RENDER::INTERFACE& renderer) {
    FRAME frame;
    RENDER::FRAMEBUFFER_INFO info;
    if (renderer.GetFrameBufferInfo(info) && info.width > 0 && info.height > 0) {
        frame.width = info.width;
        frame.height = info.height;
    } else {
        frame.width = frame.height = 1;
    }
    frame.pixels.Resize(frame.width * frame.height);
    if (!renderer.ReadFrameBuffer(frame.pixels.data(), frame.pixels.Count() * 4))
        std::memset(frame.pixels.data(), 0, static_cast<size_t>(frame.pixels.Count()) * 4);
    return frame;
}

void SavePicture(RENDER::INTERFACE& renderer) {
    CAPTURE_STATE& s = State();
    CORE::STRING name;
    for (;;) {
        name.Format("ss%06d.%s", s.screenshotCounter, s.extension.c_str());
        if (!CanOpenFile(name))
            break;
        // Number 15000 is still tried; the step to 15001 gives up and switches both items off, or
        // the search would repeat on every frame.
        if (++s.screenshotCounter > kScreenshotLimit) {
            CONSOLE::Printf("%s: too many screenshots", name.c_str());
            s.screenshot = s.slideshow = 0;
            return;
        }
    }
    const FRAME frame = ReadFrame(renderer);
    try {
        BITMAPIO::WriteBitmapFile(name, frame.width, frame.height,
                                  BITMAPIO::PIXEL_BUFFER(frame.pixels.data(), frame.pixels.Count()));
    } catch (const CORE::Exception& error) {
        // A failed write ends a slide show, so the same error is not printed again for the next
        // frame.
        CONSOLE::Printf("%s", error.Message().c_str());
        s.slideshow = 0;
    }
    // The number is used up even after a failure. Only the single screenshot request is cleared
    // here; a slide show that wrote its picture goes on.
    ++s.screenshotCounter;
    s.screenshot = 0;
}

// Negative when less than the reserve is free. With 5242880 bytes free the room is 3145728; above
// the cap it is held at 2147483647, which also limits how far one movie file grows.
long long MeasureRoom() {
    long long room = State().freeSpace() - kDiskReserve;
    return room > kRoomCap ? kRoomCap : room;
}

void StoreLE(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The stream format: the codec's handler and the BITMAPINFOHEADER of its frames.
void DescribeStream(CAPTURE_STATE& s, int width, int height) {
    // MJPEG needs a 32-bit top-down picture as input for the bitmap writer, while uncompressed AVI
    // frames are stored as 24-bit rows, bottom one first.
    s.layout = PICTURE_LAYOUT{width, height, s.mjpeg ? 32 : 24, !s.mjpeg};
    platform::AVI_VIDEO_FORMAT& f = s.format;
    f = platform::AVI_VIDEO_FORMAT();
    f.width = width;
    f.height = height;
    f.framesPerSecond = s.framesPerSecond;
    f.handler = s.mjpeg ? platform::FourCC("MJPG") : platform::FourCC("DIB ");
    f.name = "Oxlin Video";
    std::uint8_t* b = f.bitmapInfo;
    StoreLE(b, 40);
    StoreLE(b + 4, static_cast<std::uint32_t>(width));
    StoreLE(b + 8, static_cast<std::uint32_t>(height));
    b[12] = 1;   // planes
    b[14] = 24;  // bits per pixel
    StoreLE(b + 16, s.mjpeg ? platform::FourCC("MJPG") : 0);
    // The image size is that of the uncompressed 24-bit frame for both codecs: 720 x 480 gives
    // 2160 * 480 = 1036800.
    StoreLE(b + 20, static_cast<std::uint32_t>(PictureRowBytes(width, 24) * height));
    s.picture.Resize(s.layout.ImageBytes());
}

// Opens the first free movie name; false (with a console line) when the file cannot be made.
bool OpenNextMovie(CAPTURE_STATE& s) {
    CORE::STRING name;
    for (;; ++s.movieCounter) {
        name.Format("movie%03d.avi", s.movieCounter);
        if (!CanOpenFile(name))
            break;
    }
    s.movie = std::make_unique<platform::AVI_WRITER>();
    if (!s.movie->Open(name.c_str(), s.format)) {
        CONSOLE::Printf("%s: cant create movie file (%s)", name.c_str(), std::strerror(errno));
        s.movie.reset();
        return false;
    }
    // Counted only after a successful open, so a failed attempt leaves the number for the next
    // one.
    ++s.movieCounter;
    return true;
}

void EndMovieFile(CAPTURE_STATE& s) {
    if (s.movie && !s.movie->Close())
        CONSOLE::Printf("savemovie: cant complete the movie file (%s)", std::strerror(errno));
    s.movie.reset();
}

void StopRecording() {
    CAPTURE_STATE& s = State();
    if (!s.recording)
        return;
    s.recording = 0;
    EndMovieFile(s);
}

// The refusals for room and frame size come before any state is changed. The rest depends on its
// order: the codec decides the stream format, and the format must be complete before the file is
// opened with it.
void StartRecording(RENDER::INTERFACE& renderer, int mode) {
    CAPTURE_STATE& s = State();
    if (s.recording)
        return;
    const long long room = MeasureRoom();
    // The room already excludes the reserve, so a start needs twice the reserve, 4194304 bytes,
    // free.
    if (room < kDiskReserve)
        return;
    const FRAME frame = ReadFrame(renderer);
    int width = frame.width;
    int height = frame.height;
    if (mode != 0) {
        if (frame.width < 2 || frame.height < 2) {
            CONSOLE::Printf("savemovie: a %dx%d frame cannot be stretched to a video size", frame.width,
                            frame.height);
            return;
        }
        // Narrow frames get the small size: 640 wide gives 720 x 576 for PAL, 320 wide gives 352 x
        // 288, or 352 x 240 for NTSC.
        const bool wide = frame.width >= 540;
        width = wide ? 720 : 352;
        height = mode == 1 ? (wide ? 576 : 288) : (wide ? 480 : 240);
    }
    s.mode = mode;
    s.framesPerSecond = mode == 2 ? 30 : 25;
    s.room = room;
    CONSOLE::Execute(CORE::STRING().Format("stable_fps %d", s.framesPerSecond), 1);
    // Read once here, so a new savemovie_codec value waits for the next start. Any text other than
    // mjpeg means uncompressed.
    s.mjpeg = s.codec.CompareNoCase("mjpeg") == 0;
    DescribeStream(s, width, height);
    s.frameWidth = frame.width;
    s.frameHeight = frame.height;
    s.frameIndex = 0;
    if (!OpenNextMovie(s))
        return;
    // Set only once a file is open, because RecordFrame uses the writer without a null test.
    s.recording = 1;
    if (mode != 0)
        BuildStretchTable(s.stretch, frame.width, frame.height, width, height);
    else
        s.stretch.Clear();
}

// The JPEG bytes of the picture (32-bit, top row first); empty when the codec fails.
CORE::ARRAY<std::uint8_t> CompressJpeg(const CAPTURE_STATE& s) {
    // The extension in the scratch name picks the JPEG writer; the result is then read back as
    // plain bytes through the same file system.
    static const char* const kScratch = "!MEM\\capture\\frame.jpg";
    CORE::ARRAY<std::uint8_t> bytes;
    try {
        BITMAPIO::WriteBitmapFile(
            kScratch, s.layout.width, s.layout.height,
            BITMAPIO::PIXEL_BUFFER(s.picture.data(), s.picture.data() + s.picture.Count()));
        GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(kScratch);
        bytes.Resize(in->GetSize());
        in->ReadExactly(bytes.data(), bytes.Count());
    } catch (const CORE::Exception&) {
        bytes.Clear();
    }
    return bytes;
}

void RecordFrame(RENDER::INTERFACE& renderer) {
    CAPTURE_STATE& s = State();
    const FRAME frame = ReadFrame(renderer);
    // Layout and stretch table fit only the size seen at the start; with another size ConvertFrame
    // would read wrong rows or past the frame.
    if (frame.width != s.frameWidth || frame.height != s.frameHeight) {
        CONSOLE::Printf("savemovie: the frame size changed from %dx%d to %dx%d, recording stopped",
                        s.frameWidth, s.frameHeight, frame.width, frame.height);
        StopRecording();
        return;
    }
    ConvertFrame(frame.pixels.data(), frame.width, s.layout, s.stretch.IsEmpty() ? nullptr : &s.stretch,
                 s.picture.data());
    CORE::ARRAY<std::uint8_t> compressed;
    if (s.mjpeg)
        compressed = CompressJpeg(s);
    const CORE::ARRAY<std::uint8_t>& data = compressed.IsEmpty() ? s.picture : compressed;
    const std::uint32_t taken =
        s.movie->WriteFrame(data.data(), static_cast<std::uint32_t>(data.Count()), platform::kAviKeyFrame);
    if (taken == 0) {
        CONSOLE::Printf("savemovie: cant write frame %d (%s), recording stopped", s.frameIndex,
                        std::strerror(errno));
        StopRecording();
        return;
    }
    ++s.frameIndex;
    s.room -= taken;
    // The file goes on while one more uncompressed picture fits. At 640 x 480 in 24 bits that is
    // 921600 bytes, so with 900000 left the file is closed.
    if (s.room >= static_cast<long long>(s.picture.Count()))
        return;
    // The next file keeps the format, layout and stretch table; only the room and the frame index
    // start over. The room is measured after the close so that the finished file is counted.
    EndMovieFile(s);
    s.room = MeasureRoom();
    s.frameIndex = 0;
    if (s.room < kDiskReserve || !OpenNextMovie(s))
        s.recording = 0;
}

void SetExtension(const CORE::STRING& text) {
    State().extension = text;
}
CORE::STRING GetExtension() {
    return State().extension;
}
void SetCodec(const CORE::STRING& text) {
    State().codec = text;
}
CORE::STRING GetCodec() {
    return State().codec;
}

}  // namespace

void RegisterCaptureCommands() {
    CAPTURE_STATE& s = State();
    CONSOLE::RegisterVariable("screenshot", "+screenshot", CONSOLE::BOOL_WRAPPER(&s.screenshot), 0);
    CONSOLE::RegisterVariable("screenshot_ext", "extension of screenshot bitmaps",
                              CONSOLE::BIFUNCTIONAL_WRAPPER(&SetExtension, &GetExtension), 1);
    CONSOLE::RegisterVariable("slideshow", "+slideshow", CONSOLE::BOOL_WRAPPER(&s.slideshow), 0);
    CONSOLE::RegisterVariable("savemovie", "savemovie [start-normal,PAL-720*576 25Hz,NTSC-720*480 30Hz,stop]",
                              CONSOLE::CALL_WRAPPER1(&SaveMovie), 0);
    CONSOLE::RegisterVariable("savemovie_codec", "movie frames: dib (uncompressed) or mjpeg",
                              CONSOLE::BIFUNCTIONAL_WRAPPER(&SetCodec, &GetCodec), 1);
}

void UnregisterCaptureCommands() {
    CONSOLE::UnregisterVariables("screenshot*");
    CONSOLE::UnregisterVariables("slideshow");
    CONSOLE::UnregisterVariables("savemovie");
    CONSOLE::UnregisterVariables("savemovie_codec");
    State().extension.Empty();
}

CORE::STRING ScreenshotExtension() {
    return GetExtension();
}

void SetScreenshotExtension(const CORE::STRING& extension) {
    SetExtension(extension);
}

void SaveMovie(const CORE::STRING& argument) {
    // Handled before the renderer is looked up, so a recording can be closed when there is none.
    if (CORE::MatchWildcardNoCase(argument.c_str(), "stop")) {
        StopRecording();
        return;
    }
    if (RENDER::INTERFACE* renderer = RENDER::GetInterface())
        SaveMovie(argument, *renderer);
}

void SaveMovie(const CORE::STRING& argument, RENDER::INTERFACE& renderer) {
    if (CORE::MatchWildcardNoCase(argument.c_str(), "stop")) {
        StopRecording();
        return;
    }
    // The argument is the pattern, and the order decides: "n*" selects NTSC, while "*" already
    // matches stop above and does not get here.
    const int mode = CORE::MatchWildcardNoCase(argument.c_str(), "pal")    ? 1
                     : CORE::MatchWildcardNoCase(argument.c_str(), "ntsc") ? 2
                                                                           : 0;
    StartRecording(renderer, mode);
}

void CaptureFrame() {
    if (RENDER::INTERFACE* renderer = RENDER::GetInterface())
        CaptureFrame(*renderer);
}

void CaptureFrame(RENDER::INTERFACE& renderer) {
    CAPTURE_STATE& s = State();
    if (s.screenshot || s.slideshow)
        SavePicture(renderer);
    if (s.recording)
        RecordFrame(renderer);
}

FREE_SPACE_QUERY SetFreeSpaceQuery(FREE_SPACE_QUERY query) {
    const FREE_SPACE_QUERY previous = State().freeSpace;
    // Null puts the built-in disk query back.
    State().freeSpace = query ? query : &DiskFreeBytes;
    return previous;
}

MOVIE_STATE GetMovieState() {
    const CAPTURE_STATE& s = State();
    return MOVIE_STATE{s.recording,  s.mode, s.framesPerSecond,   s.layout.width, s.layout.height,
                       s.frameIndex, s.room, s.screenshotCounter, s.movieCounter};
}

// Stopping comes first so that the open file is completed. An installed free-space query stays in
// place, and files on disk still push the counters past used numbers.
void ResetCapture() {
    StopRecording();
    State().screenshotCounter = 0;
    State().movieCounter = 0;
    State().screenshot = State().slideshow = 0;
    State().extension = "jpg";
    State().codec = "dib";
}

}  // namespace CAPTURE
