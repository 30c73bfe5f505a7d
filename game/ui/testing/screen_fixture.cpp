/*
 * Draws real dialogs without a window, so that tests can drive them and compare the pictures.
 * SCREEN_HOST passes each drawing call to the recording host and then to the game's own host, so a
 * test can inspect the calls as well as the pixels. SCREEN_FIXTURE builds the surroundings in
 * SetUp and takes them down in TearDown. Input goes into the host through Walk or ClickAt,
 * DrawFrame runs the dialog stack on it, and ReadPicture fetches the result for
 * FrameMatchesGolden.
 */
#include "ui/testing/screen_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/containers/array.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/game_toolkit_host.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "platform/d8/gl_device.h"
#include "platform/devices/game_keys.h"
#include "platform/devices/key_map.h"
#include "platform/devices/mouse_cursor.h"
#include "platform/devices/scripted_input.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/screen_flush.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "testing/scratch_folder.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"

namespace UI_TESTING {
namespace {

constexpr std::uint32_t kClearColour = 0xFF000000u;
// The toolkit's code of the left mouse button.
constexpr int kLeftButton = 250;

// The characters Enter, Escape, Backspace and Tab type right after their key.
int TypedCharacter(int scancode) {
    // Zero means that the key types nothing here; Walk tests for it before sending a character.
    switch (scancode) {
        case platform::SCANCODE_RETURN:
            return 13;
        case platform::SCANCODE_ESCAPE:
            return 27;
        case platform::SCANCODE_BACKSPACE:
            return 8;
        case platform::SCANCODE_TAB:
            return 9;
        default:
            return 0;
    }
}

UI::TOOLKIT_HOST& Game() {
    return UI::GameToolkitHost();
}

}  // namespace

void SCREEN_HOST::DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>& vertices) {
    RECORDING_HOST::DrawVertices(vertices);
    Game().DrawVertices(vertices);
}

void SCREEN_HOST::DrawQuad(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* picture,
                           std::uint32_t colour, const float uv[4][2]) {
    RECORDING_HOST::DrawQuad(x1, y1, x2, y2, picture, colour, uv);
    Game().DrawQuad(x1, y1, x2, y2, picture, colour, uv);
}

// The recording host's return value is dropped. The caller must get the game host's picture,
// because the drawing calls and DeletePicture later hand that pointer back to the game's host.
TEXTURE_ANIMATION* SCREEN_HOST::LoadPicture(const char* file, const char* alphaFile) {
    RECORDING_HOST::LoadPicture(file, alphaFile);
    return Game().LoadPicture(file, alphaFile);
}

TEXTURE_ANIMATION* SCREEN_HOST::ClonePicture(const TEXTURE_ANIMATION* picture) {
    return Game().ClonePicture(picture);
}

void SCREEN_HOST::DeletePicture(TEXTURE_ANIMATION* picture) {
    Game().DeletePicture(picture);
}

// Measured by the game's host alone, so layouts follow the real fonts.
int SCREEN_HOST::TextWidth(int font, const char* text) {
    return Game().TextWidth(font, text);
}

int SCREEN_HOST::FontHeight(int font) {
    return Game().FontHeight(font);
}

void SCREEN_HOST::DrawText(int font, int colour, int x, int y, const char* text) {
    RECORDING_HOST::DrawText(font, colour, x, y, text);
    Game().DrawText(font, colour, x, y, text);
}

void SCREEN_HOST::FillPixels(int x, int y, int width, int height, int colour) {
    RECORDING_HOST::FillPixels(x, y, width, height, colour);
    Game().FillPixels(x, y, width, height, colour);
}

void SCREEN_HOST::DrawLinePixels(int x1, int y1, int x2, int y2, int colour) {
    RECORDING_HOST::DrawLinePixels(x1, y1, x2, y2, colour);
    Game().DrawLinePixels(x1, y1, x2, y2, colour);
}

void SCREEN_HOST::DrawQueuedDrawing() {
    RECORDING_HOST::DrawQueuedDrawing();
    Game().DrawQueuedDrawing();
}

void SCREEN_FIXTURE::SetUp() {
    IN_RUN_FOLDER::SetUp();
    std::string why;
    // GTEST_SKIP returns from SetUp at once, leaving host null. GoogleTest still runs TearDown
    // afterwards, where deleting a null host does nothing.
    if (!D8::CreateGlDirect3D(&why))
        GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    // Frees whatever table an earlier user left, so the texts come from the archive mounted just
    // above.
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    UI::ResetScreenSession();
    // One renderer and font table for the whole program, set up by the
    // first screen test (a renderer takes longer to start than most tests
    // run). The screen manager is new, its surface clear.
    static const bool started = [] {
        // A static initialiser runs once per process, so a failed start is remembered too, and the
        // assertion below then fails for every later test in the same process.
        if (D8_TESTING::SetUpRenderer() == nullptr)
            return false;
        GetFontTable().Load("FONTS\\Fonts.cfg");
        return true;
    }();
    ASSERT_TRUE(started);
    InitScreenManager();
    host = new SCREEN_HOST();
    host->MoveMouse(0, 0);
    // A quarter of the 800 x 600 screen in each direction. UsePictureGoldens raises this to half,
    // 400 x 300.
    goldens.width = 200;
    goldens.height = 150;
}

void SCREEN_FIXTURE::TearDown() {
    // The dialogs are closed while their host still exists, and the host goes before the screen
    // manager, the reverse of the order in SetUp.
    UI::CloseAllDialogs();
    delete host;
    host = nullptr;
    DoneScreenManager();
    platform::ClearScriptedInput();
    platform::ForgetScriptedCursor();
    GAME::FreeGameTexts();
    UI::ResetScreenSession();
    IN_RUN_FOLDER::TearDown();
}

void SCREEN_FIXTURE::DrawFrame() {
    RENDER::BeginScene();
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = clear.clearDepth = 1;
    clear.color = kClearColour;
    clear.depth = 1.0f;
    RENDER::Clear(&clear);
    UI::ProcessDialogs();
    // ProcessDialogs leaves 2D drawing queued in the screen manager. It has to be flushed before
    // EndScene, or it would miss this frame.
    FlushScreenDrawing();
    RENDER::EndScene();
}

TESTING::PICTURE SCREEN_FIXTURE::ReadPicture() {
    // The cast gives null when the active renderer is not the D8 one. The picture is then returned
    // empty, with width 0, which FrameMatchesGolden reports as a failure to read.
    auto* d8 = dynamic_cast<RENDER::D8_INTERFACE*>(RENDER::GetInterface());
    TESTING::PICTURE picture;
    if (d8 == nullptr)
        return picture;
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    d8->ReadFrameBuffer(width, height, pixels);
    // Guards the loop below, which indexes width * height pixels; a short or failed read also ends
    // as an empty picture.
    if (pixels.Count() != width * height)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<std::size_t>(width * height * 3));
    for (int i = 0; i < width * height; ++i) {
        // The pixel holds alpha, red, green and blue from the top byte down, and alpha is dropped.
        // For example, 0xFF102030 is stored as 0x10, 0x20, 0x30.
        const std::uint32_t p = pixels[i];
        picture.rgb[static_cast<std::size_t>(i * 3)] = static_cast<std::uint8_t>(p >> 16);
        picture.rgb[static_cast<std::size_t>(i * 3 + 1)] = static_cast<std::uint8_t>(p >> 8);
        picture.rgb[static_cast<std::size_t>(i * 3 + 2)] = static_cast<std::uint8_t>(p);
    }
    return picture;
}

::testing::AssertionResult SCREEN_FIXTURE::FrameMatchesGolden(const std::string& name) {
    DrawFrame();
    const TESTING::PICTURE picture = ReadPicture();
    if (picture.width == 0)
        return ::testing::AssertionFailure() << "the frame buffer could not be read";
    return TESTING::PictureMatchesGolden(goldens, name, picture);
}

::testing::AssertionResult SCREEN_FIXTURE::Walk(const std::string& script) {
    TESTING::SCRATCH_FOLDER folder{"screen-walk"};
    const std::string path = folder.Path() + "/walk.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScriptedInput opens it.
    std::ofstream(path) << script;
    std::string why;
    if (!platform::LoadScriptedInput(path, &why))
        return ::testing::AssertionFailure() << "the walk does not read: " << why;
    // The last frame named: every line starts with its frame.
    int last = 0;
    std::istringstream lines(script);
    // atoi stops at the first character that is not a digit, so "12 move 40 50" gives 12. Taking
    // the maximum means the lines need not be in order. An empty script leaves last at 0, and one
    // frame is still drawn.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            last = std::max(last, std::atoi(line.c_str()));
    for (int frame = 0; frame <= last; ++frame) {
        platform::SetScriptedFrame(frame);
        platform::WINDOW_EVENT event;
        // Takes every event due by this frame before drawing, so a move and a press on the same
        // frame are both seen by one run of the dialogs.
        while (platform::TakeScriptedEvent(event)) {
            using KIND = platform::WINDOW_EVENT_KIND;
            switch (event.kind) {
                case KIND::Other:  // a move: the script places the cursor
                case KIND::MouseMoved:
                    host->MoveMouse(event.a, event.b);
                    break;
                case KIND::MouseButtonDown:
                case KIND::MouseButtonUp:
                    // Only button 0, the left one, is passed on; other buttons are ignored.
                    if (event.a == 0)
                        host->Key(kLeftButton, event.kind == KIND::MouseButtonDown ? 1 : 0);
                    break;
                case KIND::KeyDown:
                case KIND::KeyUp: {
                    // The game's key code, as the window's keyboard queue makes it.
                    const int code = platform::GameKeyFromScancode(event.a, (event.b & 2) != 0);
                    // Code 0 stands for a key the game has no code for, so nothing is sent.
                    if (code != 0)
                        host->Key(code, event.kind == KIND::KeyDown ? 1 : 0);
                    // As the window does: these keys type their character too.
                    if (event.kind == KIND::KeyDown && TypedCharacter(event.a) != 0)
                        host->Char(TypedCharacter(event.a));
                    break;
                }
                case KIND::Character:
                    host->Char(event.a);
                    break;
                default:
                    break;
            }
        }
        DrawFrame();
    }
    // Ends the script, so that input after the walk comes from the test alone. When loading fails,
    // this is not reached and TearDown does the clearing.
    platform::ClearScriptedInput();
    platform::ForgetScriptedCursor();
    return ::testing::AssertionSuccess();
}

void SCREEN_FIXTURE::ClickAt(int x, int y) {
    // The move comes first so that the press lands on the right control. A frame between press and
    // release lets the dialogs see the two edges separately.
    host->MoveMouse(x, y);
    host->Key(kLeftButton, 1);
    DrawFrame();
    host->Key(kLeftButton, 0);
    DrawFrame();
}

void SCREEN_FIXTURE::UsePictureGoldens(const char* goldenFolder, const char* failureFolder,
                                       bool numberedTexts) {
    if (numberedTexts)
        UseNumberedTexts();
    // These assignments replace the sizes from SetUp, so call this after SetUp has run and before
    // the first comparison.
    goldens.goldenFolder = goldenFolder;
    goldens.failureFolder = failureFolder;
    goldens.width = 400;
    goldens.height = 300;
}

}  // namespace UI_TESTING
