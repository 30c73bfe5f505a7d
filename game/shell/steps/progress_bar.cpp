/*
 * Draws the loading picture with its progress bar and presents the frames itself, so a long step
 * can show how far it has come without returning first. MakeProgressBar keeps the one owned bar in
 * Holder, while ShownBar points at the bar built last and is what CurrentProgressBar hands out.
 * OnIdle moves the count and then calls Draw, which also reads the extra line and the background
 * picture that callers set by reference. DrawLoadingText shares only the centring helper and needs
 * no bar.
 */
#include "shell/steps/progress_bar.h"

#include <algorithm>

#include "base/interfaces.h"
#include "base/text_format.h"
#include "files/game_texts.h"
#include "mission/core/mission_runtime.h"
#include "render/drawing/draw2d.h"
#include "render/textures/texture_animation.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "shell/application/chopper_application.h"
#include "shell/frame/frame_hooks.h"

namespace {

constexpr int kBarColour = 14;
constexpr int kPercentColour = 12;

std::unique_ptr<PROGRESS_BAR>& Holder() {
    static std::unique_ptr<PROGRESS_BAR> bar;
    return bar;
}

PROGRESS_BAR*& ShownBar() {
    static PROGRESS_BAR* bar = nullptr;
    return bar;
}

void DrawCentred(SCREEN_MANAGER& screen, int font, int colour, int y, const char* text) {
    const int x = (ScreenLayout().width - screen.GetTextWidth(font, text)) / 2;
    screen.DrawText(font, colour, x, y, text);
}

}  // namespace

// The total is raised to at least 1 because Draw divides by it. OnIdle(0) shows the bar at once
// without moving the count.
PROGRESS_BAR::PROGRESS_BAR(int title, std::int32_t total) : title_(title), total_(std::max(total, 1)) {
    ShownBar() = this;
    OnIdle(0);
}

PROGRESS_BAR::~PROGRESS_BAR() {
    // An older bar deleted after a newer one was built must not clear the newer one's pointer.
    if (ShownBar() == this)
        ShownBar() = nullptr;
}

// A step of -1 fills the bar, a positive step adds to the count up to total_, and 0 or anything
// below -1 leaves it alone. The sum is taken in 64 bits so that a large step cannot overflow
// before it is cut.
void PROGRESS_BAR::OnIdle(std::int32_t step) {
    if (step == -1)
        current_ = total_;
    else if (step > 0)
        current_ = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{current_} + step, total_));
    // The count has already moved here, so progress made while the window is inactive or minimised
    // appears with the next draw.
    if (APPLICATION::GetCurrent() == nullptr || !AppState().active || AppState().minimised)
        return;
    // Steps below -1, such as -2, draw into the frame without ending or presenting it.
    const bool present = step >= -1;
    if (present && !SCENE_FRAME::IsOpen())
        SCENE_FRAME::Begin("ProgB 0");
    Draw();
    GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture();
    if (present) {
        SCENE_FRAME::End("ProgB");
        SCENE_FRAME::Present();
        SCENE_FRAME::Begin("ProgB");
    }
}

void PROGRESS_BAR::Draw() {
    TEXTURE_ANIMATION* picture = PictureBackground() ? PictureBackground().get() : LoadingPicture().get();
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.005f, 1.005f, 1.005f, -1.005f, picture, 0xFFFFFFFF, uv[0], uv[1], uv[2], uv[3], 1,
                       0.0f, 0, 0, 5, 6, 5);
    VEX_SCREEN_MANAGER* vex = GetVexScreenManager();
    SCREEN_MANAGER* screen = vex != nullptr ? vex->Processor() : nullptr;
    if (screen == nullptr)
        return;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int W = layout.width, H = layout.height, font = layout.fontB;
    const int fontHeight = screen->GetFontHeight(font);
    // With W = 1000, H = 800 and a font height of 20: w = 900, h = max(40, 24) = 40, x = 50 and y
    // = 800 - 90 = 710, which leaves the same margin of 50 below the bar as beside it.
    const int w = W * 90 / 100;
    const int h = std::max(H * 5 / 100, fontHeight + 4);
    const int x = (W - w) / 2;
    const int y = H - (x + h);
    screen->DrawFrame(x - 10, y - 10, w + 20, h + 20, kBarColour);
    const int filled = static_cast<int>(std::int64_t{w} * current_ / total_);
    if (filled > 0)
        screen->FillRect(x, y, filled, h, kBarColour);
    const int percent = static_cast<int>(std::int64_t{current_} * 100 / total_);
    DrawCentred(*screen, font, kPercentColour, y + (h - fontHeight) / 2,
                GAME::FillText("%i%%", {percent}).c_str());
    DrawCentred(*screen, font, kBarColour, y - 2 * fontHeight, GAME::GameText(title_));
    if (!ProgressExtraLine().empty())
        DrawCentred(*screen, font, kBarColour, H / 2, ProgressExtraLine().c_str());
}

void DrawLoadingText(const char* text) {
    VEX_SCREEN_MANAGER* vex = GetVexScreenManager();
    SCREEN_MANAGER* screen = vex != nullptr ? vex->Processor() : nullptr;
    if (screen == nullptr)
        return;
    const int font = ScreenLayout().loadingFont;
    DrawCentred(*screen, font, kBarColour, (ScreenLayout().height - screen->GetFontHeight(font)) / 2, text);
}

PROGRESS_BAR* CurrentProgressBar() {
    return ShownBar();
}

void MakeProgressBar(int title, std::int32_t total) {
    Holder().reset();
    Holder() = std::make_unique<PROGRESS_BAR>(title, total);
}

void DestroyProgressBar() {
    Holder().reset();
}

std::string& ProgressExtraLine() {
    static std::string line;
    return line;
}

std::unique_ptr<TEXTURE_ANIMATION>& PictureBackground() {
    static std::unique_ptr<TEXTURE_ANIMATION> picture;
    return picture;
}
