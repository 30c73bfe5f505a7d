/*
 * Finds bitmap fonts by name and turns their text into batched glyph quads. LoadFontFromFolders
 * takes a font from the shared path cache and hands out a clone that uses the same data and device
 * objects. A draw first ensures the device objects, then works out scale, colour and pen, and
 * alternates between locking a batch, emitting glyphs into it and flushing it when full. A count
 * of live fonts decides when the console variables come and go.
 */
#include "gui/fonts/bitmap_font.h"

#include <string>

#include <cmath>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/performance_counters.h"
#include "core/base/engine_clock.h"
#include "core/maths/color.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "gui/fonts/font_table.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "scene/records/record_factory.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"

namespace RENDER_TEXT {

namespace {

// 16-bit text to 8-bit text, the low byte of each character.
std::string Narrow(const char16_t* text, int length) {
    std::string out;
    for (int i = 0; i < length && text[i]; ++i) out += static_cast<char>(text[i] & 0xFF);
    return out;
}

class DEFAULT_FONT2_FACTORY : public REGISTRY::FACTORY<FONT2> {
public:
    CORE::STRING GetClassName() const override { return "FONT7"; }
    CORE::STRING GetGroupName() const override { return "FONTXP"; }
    FONT2* Read(const GCPTR<VFS::ISTREAM>& stream) override { return new DEFAULT_FONT2(*stream); }
};

WAKEUP<DEFAULT_FONT2_FACTORY, 0> fontFactory;

// Deletes the fonts read by path when the record caches are emptied and when
// start-up level 0 calms down; the font table's clones live on.
class FONT_FREEHASH_HELPER : public subscriber2<REGISTRY::FREEHASH_EVENT> {
public:
    ~FONT_FREEHASH_HELPER() override { DeleteAll(); }
    void OnEvent(REGISTRY::FREEHASH_EVENT*) override { DeleteAll(); }

private:
    // Has to name the same PATH_HASH type as LoadFontFromFolders to reach the same cache. Clones
    // keep their own references to data and device, so they stay usable.
    static void DeleteAll() { PATH_HASH<FONT2*, FONT2*, 10>::Shared().DeleteAll(); }
};

WAKEUP<FONT_FREEHASH_HELPER, 0> fontFreeHash;

}  // namespace

namespace {

int g_liveFonts = 0;

// Clones count too; only the step from 0 to 1 registers.
void CountFontUp() {
    if (g_liveFonts++ > 0)
        return;
    FONT2_SWITCHES& s = FontSwitches();
    CONSOLE::RegisterVariable("r_newfonts_nooffset", "", CONSOLE::BOOL_WRAPPER(&NoOffsetSwitch()));
    CONSOLE::RegisterVariable("r_newfonts_noclip", "", CONSOLE::BOOL_WRAPPER(&s.noClip));
    CONSOLE::RegisterVariable("r_newfonts_noclip_precise", "", CONSOLE::BOOL_WRAPPER(&s.noClipPrecise));
    CONSOLE::RegisterVariable("r_newfonts_clipeps", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.clipEps));
    CONSOLE::RegisterVariable("r_newfonts_telnet", "", CONSOLE::BOOL_WRAPPER(&s.telnet));
}

void CountFontDown() {
    if (--g_liveFonts == 0)
        CONSOLE::UnregisterVariables("r_newfonts*");
}

}  // namespace

DEFAULT_FONT2::DEFAULT_FONT2(VFS::ISTREAM& stream)
    : name_(stream.GetName()),
      folder_(CORE::GetPathFolder(stream.GetFullName())),
      data_(ReadFont2Data(stream)),
      device_(new FONT2_DEVICE) {
    // Comes after the file is read, so a read failure leaves the count alone. Create may answer
    // false without a renderer; EnsureDevice tries again at the next draw.
    CountFontUp();
    try {
        device_->Create(*data_, folder_);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the count is taken back
        // here; otherwise it could not return to 0.
        CountFontDown();
        throw;
    }
}

// Data and device are shared, so a clone draws into the same batches as its source, but it is
// counted as a font of its own to match its destructor.
DEFAULT_FONT2::DEFAULT_FONT2(const DEFAULT_FONT2& other)
    : FONT2(other),
      subscriber2<FLUSH_BUFFERS>(other),
      subscriber2<RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT>(other),
      name_(other.name_),
      folder_(other.folder_),
      data_(other.data_),
      device_(other.device_) {
    CountFontUp();
}

DEFAULT_FONT2::~DEFAULT_FONT2() {
    CountFontDown();
}

bool DEFAULT_FONT2::EnsureDevice() {
    try {
        return device_->Create(*data_, folder_);
    } catch (const CORE::Exception&) {
        return false;
    }
}

// Fonts sharing a device may each pass on the same flush: the first draws the glyphs, the others
// find no locked batch.
void DEFAULT_FONT2::Flush(int which) {
    device_->Flush(which);
}

float DEFAULT_FONT2::GetRawHeight(float size, std::int32_t fixedSize) {
    return RawHeight(*data_, device_->TextureHeight(), size, fixedSize);
}

float DEFAULT_FONT2::GetRawWidthW(float size, const char16_t* text, int length, float aspect,
                                  std::int32_t fixedSize) {
    const std::string narrow = Narrow(text, length);
    return GetRawWidth(size, narrow.c_str(), static_cast<int>(narrow.size()), aspect, fixedSize);
}

float DEFAULT_FONT2::GetRawWidth(float size, const char* text, int length, float aspect,
                                 std::int32_t fixedSize) {
    return RawWidth(*data_, device_->TextureHeight(), size, text, length, aspect, fixedSize);
}

void DEFAULT_FONT2::DrawTextW(const char16_t* text, int length, const TEXT_RECT& rect,
                              const TEXT_STYLE& style, const TEXT_RECT& clip) {
    const std::string narrow = Narrow(text, length);
    DrawText(narrow.c_str(), static_cast<int>(narrow.size()), rect, style, clip);
}

void DEFAULT_FONT2::DrawText(const char* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                             const TEXT_RECT& clip) {
    CONSOLE::PERF_SCOPE timing(CONSOLE::GetPerfCounter(CONSOLE::PERF_RENDER_FONT));
    // Must come first: the scale needs the texture height found by Create, and Lock needs the
    // buffers.
    if (!EnsureDevice())
        return;
    GLYPH_RUN run;
    run.scale = ScaleOf(*data_, device_->TextureHeight(), style.size, style.aspect, style.fixedSize);
    if (!TextBandVisible(rect.top, run.scale.h, clip, style))
        return;
    run.text = text;
    run.length = length;
    run.colour = RENDER::SwapRedBlue(ColorToARGB(style.red, style.green, style.blue, style.alpha));
    run.pen = VECTOR3{rect.left, rect.top, rect.depth};
    if (!NoOffsetSwitch() && !CornerSnappedSwitch())
        RENDER::ScreenToPixel(run.pen, run.pen);
    run.clip = style.clip != 0;
    // The cursor blinks with the fraction of the clock time: shown at 12.2, hidden at 12.5.
    run.cursorOn = g_EngineClock.time - std::floor(g_EngineClock.time) < 0.33;

    // Deferred text without depth write goes to batch 1 if depth tested, else to 0. Other text
    // goes to 2, which is flushed before returning.
    const int index = style.deferred && !style.depthWrite ? (style.depthTest ? 1 : 0) : 2;
    GLYPH_BATCH& batch = device_->Batch(index);
    batch.depthTest = style.depthTest;
    batch.depthWrite = style.depthWrite;
    batch.sourceBlend = style.sourceBlend;
    batch.destinationBlend = style.destinationBlend;
    batch.fixedSize = style.fixedSize;
    // Each round resumes where the last stopped, as the pen stays in run. With 6120 vertices used,
    // room is 4 quads: of 10 visible glyphs 4 are emitted, the buffer is flushed, and the next
    // round locks it again for the other 6.
    while (run.length > 0 && *run.text) {
        if (!batch.locked && !device_->Lock(index))
            break;
        const int room = (kGlyphBufferVertices - batch.count) / 6;
        const int used = EmitGlyphs(*data_, run, clip, batch.locked, room, batch.count);
        run.text += used;
        run.length -= used;
        // Flushing with one quad or less to spare keeps room above 0, so each round consumes at
        // least one character and the loop ends.
        if (kGlyphBufferVertices - batch.count <= 6)
            device_->Flush(index);
    }
    if (index == 2)
        device_->Flush(2);
}

GCPTR<FONT2> DEFAULT_FONT2::Clone() {
    return GCPTR<FONT2>(new DEFAULT_FONT2(*this));
}

// The first folder that yields a font wins. Name "small" in folder "fonts\" gives the path
// "fonts\small.O6\font2".
GCPTR<FONT2> LoadFontFromFolders(const CORE::STRING& name) {
    CORE::STRING file = name;
    file += ".O6\\font2";
    auto& cache = PATH_HASH<FONT2*, FONT2*, 10>::Shared();
    for (const CORE::STRING& folder : VFS::GetFontsSearchPaths()) {
        CORE::STRING path = folder;
        path += file;
        // A damaged file is passed over like a missing one, since ReadFont2Data also raises
        // IOException; other exceptions end the search.
        try {
            return cache.FindOrLoad(path)->Clone();
        } catch (const CORE::IOException&) {
            // try the next folder
        }
    }
    CORE::STRING message = file;
    message += ": font not found";
    OXLIN_THROW(VFS::OpeningException(message));
}

}  // namespace RENDER_TEXT
