#pragma once

// The game's holder of the screen manager: chooses "ScreenRender" or
// "ScreenLock", loads the fonts of "FONTS\Fonts.cfg", sets the palette
// (the 16 base colours, a grey ramp, half-bright colours and the colour
// entries of the fonts folder's string tables) and follows frame-buffer
// changes with the screen-size dependent layout.

#include <cstdint>
#include <memory>

#include "core/runtime/events.h"
#include "render/frontend/render_frontend_events.h"
#include "screen2d/managers/screen_manager.h"

class VEX_SCREEN_MANAGER : public subscriber2<RENDER::FRAMEBUFFERFORMAT_CHANGED> {
public:
    VEX_SCREEN_MANAGER();
    ~VEX_SCREEN_MANAGER() override;

    void OnEvent(RENDER::FRAMEBUFFERFORMAT_CHANGED* event) override;
    void OnFrameBufferFormatChanged(const RENDER::FRAMEBUFFER_INFO& info);
    // The processor's end of frame (FlushScreenDrawing with the program's
    // state).
    void Flush();

    SCREEN_MANAGER* Processor() const { return processor_.get(); }
    const char* ProcessorName() const { return processorName_; }

private:
    std::unique_ptr<SCREEN_MANAGER> processor_;
    const char* processorName_ = nullptr;
};

// The screen layout the in-flight texts and screens read.
struct SCREEN_LAYOUT {
    int width = 0;
    int height = 0;
    int centreX = 0;
    int centreY = 0;
    int fontA = 2, fontB = 5, fontD = 1, fontE = 2, fontF = 2;
    int loadingFont = 3;
    int columns[10][11] = {};
    int columnCounts[10] = {};
};
SCREEN_LAYOUT& ScreenLayout();
// Recomputes the layout for a screen size (nothing when it did not change).
void RecalcLayout(int width, int height);

// Adapter quirks found by the render choice; either selects "ScreenRender".
extern int AdapterIsRadeon;
extern int AdapterIsKyro;

// The 16 base colours (red, green, blue).
extern const std::uint8_t kBasePalette[16][3];

void InitScreenManager();
void DoneScreenManager();
VEX_SCREEN_MANAGER* GetVexScreenManager();

// Sets the colours of the base palette and its derived entries.
void SetScreenColors(SCREEN_MANAGER& manager);
// Colour entries 50..100 of a string table: "r g b" with any of " ,()\r\n\t"
// between; entries without three numbers are skipped.
bool ParseColorEntry(const char* text, int& red, int& green, int& blue);
