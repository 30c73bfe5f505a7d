/*
 * Holds the one screen manager of the program and supplies its drawing processor with fonts,
 * colours and frame-buffer facts. InitScreenManager builds the holder, whose constructor picks the
 * processor and takes over the current frame buffer if there is one; then fonts, the fixed palette
 * and the string-table colours follow. Later format changes arrive as events and end in
 * OnFrameBufferFormatChanged, which fills the processor's SCREEN_INFO and recomputes the shared
 * layout. Adapter flags and preferences have to be set before InitScreenManager, since the
 * constructor reads them once.
 */
#include "screen2d/managers/vex_screen_manager.h"

#include <cstdlib>
#include <cstring>

#include "base/checksums.h"
#include "bitmaps/texture_format.h"
#include "core/base/command_line.h"
#include "files/cfg_file.h"
#include "files/fatal_report.h"
#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "prefs/screen_preferences.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/managers/screen_controller.h"
#include "screen2d/managers/screen_flush.h"

int AdapterIsRadeon = 0;
int AdapterIsKyro = 0;

const std::uint8_t kBasePalette[16][3] = {{0, 0, 0},   {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                          {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {128, 128, 128},
                                          {0, 0, 0},   {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                          {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

SCREEN_PREFERENCES& ScreenPreferences() {
    static SCREEN_PREFERENCES preferences;
    return preferences;
}

namespace {

// Never destroyed at exit: the manager goes with DoneScreenManager in the
// game's shut-down; a process ending through exit() mid-run leaves it to the
// system, since the renderer and event rings it unhooks from may be gone.
std::unique_ptr<VEX_SCREEN_MANAGER>& Holder() {
    static auto* holder = new std::unique_ptr<VEX_SCREEN_MANAGER>;
    return *holder;
}

// Rows shorter than 11 are filled up with zeros by the language; kColumnCounts tells how many
// entries of a row count, so both tables change together.
constexpr int kColumnTables[10][11] = {
    {2, 40, 100, 130, 170, 185, 200, 222, 262},
    {0, 0, 2, 32, 67, 82, 97, 121, 161},
    {2, 45, 115, 145, 185},
    {2, 71, 228, 268, 310},
    {2, 45, 115, 185, 255},
    {2, 70, 165, 210, 275, 315, 340, 380},
    {2, 70, 100, 135, 180, 210, 245, 285, 315, 365, 410},
    {2, 70, 100, 185, 215, 340, 400, 455, 510},
    {2, 70, 100, 130, 180},
    {2, 70, 145, 220, 295, 230, 375},
};
constexpr int kColumnCounts[10] = {9, 9, 5, 5, 5, 8, 11, 9, 5, 7};

// Enlarging multiplies by 3/2 in whole numbers, so 185 becomes 277, while the first column keeps
// its place. Entries past a row's count are not written; readers have to stop at columnCounts.
void SelectLayoutTables(SCREEN_LAYOUT& layout, bool enlarged) {
    for (int t = 0; t < 10; ++t) {
        layout.columnCounts[t] = kColumnCounts[t];
        for (int i = 0; i < kColumnCounts[t]; ++i)
            layout.columns[t][i] = i == 0 || !enlarged ? kColumnTables[t][i] : kColumnTables[t][i] * 3 / 2;
    }
    layout.fontF = enlarged ? 1 : 2;
}

}  // namespace

SCREEN_LAYOUT& ScreenLayout() {
    static SCREEN_LAYOUT layout;
    return layout;
}

// The column tables stay empty until the first size that differs from 0 x 0. The enlarged
// preference is read behind the size check, so it takes effect together with a new size.
void RecalcLayout(int width, int height) {
    SCREEN_LAYOUT& l = ScreenLayout();
    if (width == l.width && height == l.height)
        return;
    l.width = width, l.height = height;
    l.centreX = width / 2, l.centreY = height / 2;
    // An 800 x 600 screen gets fontA 2, fontB 5, fontD 1, fontE 2 and loadingFont 3; 1024 x 768
    // gets 1, 2, 1, 1 and 23.
    l.fontA = height > 610 ? 1 : 2;
    l.fontB = height > 610 ? 2 : 5;
    if (height < 260) {
        l.loadingFont = 1;
        l.fontD = 2;
    } else {
        l.fontD = 1;
        l.loadingFont = width < 1024 ? 3 : 23;
    }
    if (width >= 1024) {
        l.fontE = 1;
    } else {
        l.fontE = 2;
        if (ScreenPreferences().visualAidsOff)
            ScreenPreferences().visualAidsOff();
    }
    SelectLayoutTables(l, ScreenPreferences().EnlargedLayout() != 0);
}

VEX_SCREEN_MANAGER::VEX_SCREEN_MANAGER() {
    const bool render = AdapterIsRadeon || AdapterIsKyro || SCREEN_CONTROLLER::IsLockAccessDisabled() ||
                        ScreenPreferences().ScreenRender() != 0;
    processorName_ = render ? "ScreenRender" : "ScreenLock";
    // The processor has to exist before the frame-buffer query below, or its SCREEN_INFO would
    // miss the current size and masks.
    processor_.reset(W3::FACTORY::CreateAs<SCREEN_MANAGER>(SCREEN_MANAGER::kFamily, processorName_));
    SCREEN_CONTROLLER::Init(render ? SCREEN_CONTROLLER::kNoLock : SCREEN_CONTROLLER::kLock);
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    RENDER::FRAMEBUFFER_INFO info;
    if (renderer && renderer->GetFrameBufferInfo(info))
        OnFrameBufferFormatChanged(info);
}

VEX_SCREEN_MANAGER::~VEX_SCREEN_MANAGER() {
    // Runs while processor_ is still alive, as members are destroyed after the destructor's body.
    SCREEN_CONTROLLER::Release();
}

void VEX_SCREEN_MANAGER::OnEvent(RENDER::FRAMEBUFFERFORMAT_CHANGED* event) {
    if (event && event->info)
        OnFrameBufferFormatChanged(*event->info);
}

void VEX_SCREEN_MANAGER::OnFrameBufferFormatChanged(const RENDER::FRAMEBUFFER_INFO& frame) {
    if (processor_) {
        SCREEN_INFO& info = processor_->GetScreenInfo();
        info.width = frame.width;
        info.height = frame.height;
        info.pitch = frame.pitch;
        int bits = 32;
        std::uint32_t alpha = 0, red = 0xFF0000, green = 0xFF00, blue = 0xFF;
        GetItfPixelLayout(frame.format, bits, alpha, red, green, blue);
        // 32 bits give 2 and 16 bits give 1: the shifts that turn a pixel count into bytes of 4 or
        // 2 each.
        info.pixelShift = bits / 16;
        info.redMask = red, info.greenMask = green, info.blueMask = blue;
    }
    // The layout follows the frame even when no processor could be created.
    RecalcLayout(frame.width, frame.height);
}

void VEX_SCREEN_MANAGER::Flush() {
    if (processor_)
        FlushScreenDrawing(*processor_, RENDER::GetInterface(), ProgramFlushState());
}

// The text must not be null. "(220, 156,196)" gives 220, 156 and 196; the outputs are written only
// on success, so a failed call leaves the caller's values alone.
bool ParseColorEntry(const char* text, int& red, int& green, int& blue) {
    int values[3];
    int found = 0;
    const char* p = text;
    while (*p) {
        p += std::strspn(p, " ,()\r\n\t");
        if (!*p)
            break;
        const std::size_t length = std::strcspn(p, " ,()\r\n\t");
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        // The number has to fill its whole token, which refuses "12x" and plain words; a fourth
        // number fails too.
        if (end != p + length || found == 3)
            return false;
        values[found++] = static_cast<int>(value);
        p += length;
    }
    if (found != 3)
        return false;
    red = values[0], green = values[1], blue = values[2];
    return true;
}

void SetScreenColors(SCREEN_MANAGER& manager) {
    for (int i = 0; i < 16; ++i) {
        const int r = kBasePalette[i][0], g = kBasePalette[i][1], b = kBasePalette[i][2];
        manager.SetColor(i, r, g, b);
        manager.SetColor(16 + i, 165 + 6 * i, 165 + 6 * i, 165 + 6 * i);
        manager.SetColor(33 + i, r / 2, g / 2, b / 2);
    }
    manager.SetColor(32, 220, 156, 196);
}

void InitScreenManager() {
    // The old manager goes first: assigning alone would destroy it after the new one was built,
    // and its SCREEN_CONTROLLER::Release would follow the new Init.
    Holder().reset();
    Holder() = std::make_unique<VEX_SCREEN_MANAGER>();
    SCREEN_MANAGER* manager = Holder()->Processor();
    if (!manager)
        return;
    GAME::CFG_FILE config(GAME::JapaneseTexts() ? "FONTS\\FontsJ.cfg" : "FONTS\\Fonts.cfg");
    config.SetSection("Fonts");
    while (config.FindNext())
        manager->LoadFont(std::atoi(config.CurrentKey()->name), config.CurrentKey()->value.c_str());
    SetScreenColors(*manager);
    GAME::STRING_TABLE table;
    GAME::RFILE_FIND find;
    for (const auto* entry = find.Begin("FONTS", "*.str"); entry; entry = find.Next())
        table.Load(entry->path.c_str());
    // These numbers lie above the fixed palette's 0..48, so neither overwrites the other. A
    // missing or malformed entry leaves its colour as it was.
    for (int n = 50; n <= 100; ++n) {
        const char* text = table.GetString(n);
        int r, g, b;
        if (text && ParseColorEntry(text, r, g, b))
            manager->SetColor(n, r, g, b);
    }
}

void DoneScreenManager() {
    Holder().reset();
}

// Null before InitScreenManager and after DoneScreenManager.
VEX_SCREEN_MANAGER* GetVexScreenManager() {
    return Holder().get();
}
