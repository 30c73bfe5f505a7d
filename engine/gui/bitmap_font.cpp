/*
 * Implements the bitmap font and hooks it into the engine: a factory creates it from a stream, and
 * an installer makes LoadFontFromFolders the loader of the font table. Measuring passes the font
 * data to RawHeight and RawWidth; 16-bit text is narrowed first and then takes the 8-bit path.
 * Constructors and destructor keep a count of live fonts that decides when the console variables
 * exist.
 */
#include "gui/bitmap_font.h"

#include <string>

#include "console/console_registry.h"
#include "console/wrappers.h"
#include "core/runtime/wakeup.h"
#include "core/system/exception.h"
#include "gui/font_table.h"
#include "scene/record_factory.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"

namespace RENDER_TEXT {

namespace {

// 16-bit text to 8-bit text, the low byte of each character.
std::string Narrow(const char16_t* text, int length) {
    std::string out;
    // Ends at length or at the first zero unit, so the result can be shorter than length. The high
    // byte is dropped: U+0141 becomes 0x41, the same glyph as 'A'.
    for (int i = 0; i < length && text[i]; ++i) out += static_cast<char>(text[i] & 0xFF);
    return out;
}

class DEFAULT_FONT2_FACTORY : public REGISTRY::FACTORY<FONT2> {
public:
    CORE::STRING GetClassName() const override { return "FONT7"; }
    CORE::STRING GetGroupName() const override { return "FONTXP"; }
    FONT2* Read(const GCPTR<VFS::ISTREAM>& stream) override { return new DEFAULT_FONT2(*stream); }
};

struct FONT_LOADER_INSTALLER {
    // Clearing the pointer on destruction makes a later load of a new name raise "font not found"
    // in the table instead of calling this loader.
    FONT_LOADER_INSTALLER() { SetFontLoader(LoadFontFromFolders); }
    ~FONT_LOADER_INSTALLER() { SetFontLoader(nullptr); }
};

WAKEUP<DEFAULT_FONT2_FACTORY, 0> fontFactory;
WAKEUP<FONT_LOADER_INSTALLER, 0> fontLoader;

}  // namespace

namespace {

int g_liveFonts = 0;

void CountFontUp() {
    // Only the step from 0 to 1 registers. A font and two clones bring the count to 3 with a
    // single registration.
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
    // The pattern covers the five names registered in CountFontUp; a new font variable needs the
    // same prefix to be removed here.
    if (--g_liveFonts == 0)
        CONSOLE::UnregisterVariables("r_newfonts*");
}

}  // namespace

// If reading the data throws, neither this body nor the destructor runs, so the count stays
// balanced.
DEFAULT_FONT2::DEFAULT_FONT2(VFS::ISTREAM& stream) : name_(stream.GetName()), data_(ReadFont2Data(stream)) {
    CountFontUp();
}

DEFAULT_FONT2::DEFAULT_FONT2(const DEFAULT_FONT2& other)
    : FONT2(other), name_(other.name_), data_(other.data_), textureHeight_(other.textureHeight_) {
    // A copy is destroyed like any other font and counted down then, so it has to be counted up
    // here. It shares the glyph data through the pointer.
    CountFontUp();
}

DEFAULT_FONT2::~DEFAULT_FONT2() {
    CountFontDown();
}

float DEFAULT_FONT2::GetRawHeight(float size, std::int32_t fixedSize) {
    return RawHeight(*data_, textureHeight_, size, fixedSize);
}

float DEFAULT_FONT2::GetRawWidthW(float size, const char16_t* text, int length, float aspect,
                                  std::int32_t fixedSize) {
    const std::string narrow = Narrow(text, length);
    // Passes the narrowed size, not length, because Narrow may have stopped at a zero.
    return GetRawWidth(size, narrow.c_str(), static_cast<int>(narrow.size()), aspect, fixedSize);
}

float DEFAULT_FONT2::GetRawWidth(float size, const char* text, int length, float aspect,
                                 std::int32_t fixedSize) {
    return RawWidth(*data_, textureHeight_, size, text, length, aspect, fixedSize);
}

void DEFAULT_FONT2::DrawTextW(const char16_t* text, int length, const TEXT_RECT& rect,
                              const TEXT_STYLE& style, const TEXT_RECT& clip) {
    const std::string narrow = Narrow(text, length);
    DrawText(narrow.c_str(), static_cast<int>(narrow.size()), rect, style, clip);
}

void DEFAULT_FONT2::DrawText(const char*, int, const TEXT_RECT&, const TEXT_STYLE&, const TEXT_RECT&) {
    // Without device objects nothing is drawn.
}

GCPTR<FONT2> DEFAULT_FONT2::Clone() {
    return GCPTR<FONT2>(new DEFAULT_FONT2(*this));
}

GCPTR<FONT2> LoadFontFromFolders(const CORE::STRING& name) {
    CORE::STRING file = name;
    file += ".O6\\font2";
    auto& cache = PATH_HASH<FONT2*, FONT2*, 10>::Shared();
    for (const CORE::STRING& folder : VFS::GetFontsSearchPaths()) {
        CORE::STRING path = folder;
        path += file;
        try {
            // The folders are tried in order and the first that yields a font wins. The cached
            // font stays in the cache and the caller gets a clone. Only an IOException moves on to
            // the next folder; other exceptions leave the function.
            return cache.FindOrLoad(path)->Clone();
        } catch (const CORE::IOException&) {
            // try the next folder
        }
    }
    // Names the file without a folder, since all of them were tried: "test.O6\font2: font not
    // found" for "test".
    CORE::STRING message = file;
    message += ": font not found";
    OXLIN_THROW(VFS::OpeningException(message));
}

}  // namespace RENDER_TEXT
