/*
 * Shows a help text next to a picture of the screen behind it. The picture is captured while the
 * dialog's members are built, before the constructor body reads the layout and the text, and is
 * drawn from then on as one textured quad. When the text cannot be loaded, a message takes the
 * header's place and the list is hidden.
 */
#include "inflight/help/help_dialog.h"

#include <string>

#include "core/containers/array.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "inflight/help/help_text.h"
#include "render/device/render_interface.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/managers/screen_flush.h"

namespace UI {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

}  // namespace

std::unique_ptr<TEXTURE_ANIMATION> CaptureScreenPicture() {
    // The screen's rectangles and its queued texts reach the back buffer
    // first: the texts are drawn only at the frame's end otherwise.
    FlushSpriteBatch();
    DrawScreenDrawingSoFar();
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    RENDER::FRAMEBUFFER_INFO info;
    if (renderer == nullptr || !renderer->GetFrameBufferInfo(info) || info.width <= 0 || info.height <= 0)
        return nullptr;
    FRAME_PIXELS frame;
    frame.width = info.width;
    frame.height = info.height;
    frame.pixels.Resize(info.width * info.height);
    // The size is passed in bytes, four to a pixel: a frame of 800 by 600 needs 1,920,000.
    if (!renderer->ReadFrameBuffer(frame.pixels.data(), frame.pixels.Count() * 4))
        return nullptr;
    auto picture = std::make_unique<TEXTURE_ANIMATION>();
    picture->AddFramePixels(frame);
    // AddFramePixels is not asked for a result; a frame count below 1 is how a failure shows.
    if (picture->frameCount < 1)
        return nullptr;
    return picture;
}

HELP_DIALOG::SCREENSHOT_PICTURE::SCREENSHOT_PICTURE()
    : PICTURE("SCREENSHOT_PICTURE"), picture_(CaptureScreenPicture()) {
    colour = kBlack;
}

HELP_DIALOG::SCREENSHOT_PICTURE::~SCREENSHOT_PICTURE() = default;

void HELP_DIALOG::SCREENSHOT_PICTURE::Draw() {
    // Sprites queued earlier go out first, so that the quad lands over them.
    FlushSpriteBatch();
    if (picture_ == nullptr)
        return;
    const RECT r = ScreenRect();
    // Maps dialog coordinates to -1..1 with y pointing up: left 0 gives -1, right 799 gives 1, top
    // 0 gives 1 and bottom 599 gives -1.
    float x1 = static_cast<float>(r.left) * 2.0f / 799.0f - 1.0f;
    float x2 = static_cast<float>(r.right) * 2.0f / 799.0f - 1.0f;
    float y1 = 1.0f - static_cast<float>(r.top) * 2.0f / 599.0f;
    float y2 = 1.0f - static_cast<float>(r.bottom) * 2.0f / 599.0f;
    PushOutEdges(x1, y1, x2, y2);
    static const float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(x1, y1, x2, y2, picture_.get(), 0xFFFFFFFFu, kUv[0], kUv[1], kUv[2], kUv[3], 0, 0.0f,
                       0, 0, 5, 6, 5);
}

HELP_DIALOG::HELP_DIALOG(const char* helpFile, const char* dialogName)
    : TIMEOUT_DIALOG(dialogName != nullptr && *dialogName != '\0' ? dialogName : "HELP_DIALOG") {
    colour = kBlack;
    list.CreateScroller();
    LoadFromFile("Help_dlg.txt");
    // Set after the layout is read, so a scroller colour from the file does not last.
    if (list.scroller != nullptr)
        list.scroller->colour = 0;
    // A null name becomes an empty path, since a std::string must not be built from null.
    const std::string path = helpFile != nullptr ? helpFile : "";
    HELP_TEXT text;
    if (!LoadHelpText(path.c_str(), text)) {
        header.SetText((std::string(GAME::GameText(1596)) + " " + path + " " + GAME::GameText(1597)).c_str());
        list.SetVisible(0);
        list.Enable(0);
        return;
    }
    header.SetText(text.header.c_str());
    for (const std::string& paragraph : text.paragraphs)
        list.AddWrappedText(paragraph.c_str(), list.backColour, list.selectedBackColour, list.textColour,
                            list.selectedTextColour, -1, -1);
    SetFocus(&closeButton);
    MoveCursorToControl(&closeButton);
}

HELP_DIALOG::~HELP_DIALOG() = default;

// No pointer to the dialog is kept here and nothing here deletes it.
void OpenHelpViewer(const char* helpFile, const char* dialogName) {
    new HELP_DIALOG(helpFile, dialogName);
}

}  // namespace UI
