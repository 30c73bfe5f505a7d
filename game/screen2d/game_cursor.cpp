/*
 * Reads the system cursor once per Update and turns it into a position and a motion relative to
 * the previous Update. Pointer mode just follows the cursor, while otherwise it is moved away from
 * the edges and the moved position becomes the base for the next difference. Draw uses the
 * position that Update left. Access to the window, the cursor and the picture loader goes through
 * helpers that prefer a filled cell of GameCursorSeams.
 */
#include "screen2d/game_cursor.h"

#include <algorithm>
#include <exception>

#include "base/interfaces.h"
#include "platform/devices/mouse_cursor.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/application_state.h"
#include "screen2d/game_picture.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

bool IsActive() {
    return GameCursorSeams().isActive ? GameCursorSeams().isActive()
                                      : GAME::Use<APPLICATION_STATE>().IsActive();
}

CONSOLE::SCREEN_RECT ScreenRect() {
    return GameCursorSeams().screenRect ? GameCursorSeams().screenRect() : RENDER::GetScreenRect();
}

bool SystemCursor(int* x, int* y) {
    if (GameCursorSeams().getPosition)
        return GameCursorSeams().getPosition(x, y);
    return platform::GetWindowCursor(GAME::Use<APPLICATION_STATE>().RenderWindow(), x, y);
}

void MoveSystemCursor(int x, int y) {
    if (GameCursorSeams().setPosition)
        GameCursorSeams().setPosition(x, y);
    else
        platform::WarpWindowCursor(GAME::Use<APPLICATION_STATE>().RenderWindow(), x, y);
}

// The constructor puts the result into a unique_ptr, so a loadPicture cell must return an object
// the cursor may delete.
TEXTURE_ANIMATION* LoadPicture(const char* colour, const char* alpha) {
    if (GameCursorSeams().loadPicture)
        return GameCursorSeams().loadPicture(colour, alpha);
    // A picture the texture loader cannot open leaves that cursor undrawn.
    return LoadGamePicture(colour, alpha);
}

}  // namespace

GAME_CURSOR_SEAMS& GameCursorSeams() {
    static GAME_CURSOR_SEAMS seams;
    return seams;
}

void ResetGameCursorState() {
    GameCursorSeams() = GAME_CURSOR_SEAMS();
}

GAME_CURSOR::GAME_CURSOR()
    : arrow_(LoadPicture("GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp")),
      hand_(LoadPicture("GUI_\\HandCur.bmp", "GUI_\\HandCurA.bmp")) {}

GAME_CURSOR::~GAME_CURSOR() {
    // The system cursor is the window's own again (relative mode ends).
    if (!GameCursorSeams().setPosition)
        platform::ReleaseWindowCursor();
}

void GAME_CURSOR::Update() {
    if (!IsActive())
        return;
    const int W = ScreenLayout().width, H = ScreenLayout().height;
    const CONSOLE::SCREEN_RECT rect = ScreenRect();
    int cursorX = 0, cursorY = 0;
    const bool known = SystemCursor(&cursorX, &cursorY);
    if (!known || cursorX < rect.left || cursorX >= rect.right || cursorY < rect.top ||
        cursorY >= rect.bottom) {
        // An unknown position counts as outside. Clearing inside makes the next Update within the
        // picture start with no motion instead of a jump from the old position.
        inside = 0;
        dx = dy = 0;
        if (GameCursorSeams().pictureLeft)
            GameCursorSeams().pictureLeft();
        return;
    }
    int px = cursorX - rect.left, py = cursorY - rect.top;
    if (inside != 0) {
        dx = px - previousX;
        dy = py - previousY;
    } else {
        inside = 1;
        dx = dy = 0;
    }
    if (pointerMode > 0) {
        x = std::clamp(px, 0, std::max(0, W - 1));
        y = std::clamp(py, 0, std::max(0, H - 1));
        previousX = x;
        previousY = y;
        return;
    }
    // With W = 1600 the margin is 100: 50 becomes 850 and 1550 becomes 750, both well clear of the
    // margins, so the cursor does not bounce straight back.
    if (px < (W >> 4))
        px += W >> 1;
    else if (px > W - (W >> 4))
        px -= W >> 1;
    if (py < (H >> 3))
        py += H >> 1;
    else if (py > H - (H >> 3))
        py -= H >> 1;
    x = std::clamp(px, 0, std::max(0, W - 1));
    y = std::clamp(py, 0, std::max(0, H - 1));
    MoveSystemCursor(px + rect.left, py + rect.top);
    // Stores the position after the move: from 50 moved to 850, a step to 840 then reads as -10
    // and not 790.
    previousX = x;
    previousY = y;
}

void GAME_CURSOR::ClipAndReset() {
    // Runs first to bring the previous position up to date, so that the next difference starts
    // from here.
    Update();
    dx = dy = 0;
}

void GAME_CURSOR::Draw() {
    TEXTURE_ANIMATION* picture = zoomMode != 0 ? ShownHand() : ShownArrow();
    const int W = ScreenLayout().width, H = ScreenLayout().height;
    if (inside == 0 || pointerMode == 0 || picture == nullptr || W <= 0 || H <= 0)
        return;
    // Maps pixels to -1..1 with y flipped: for W = 800, pixel 0 gives -1 and 400 gives 0, while
    // the top line gives y = 1. The test above keeps W and H from being zero divisors.
    auto ndcX = [W](int px) { return 2.0f * static_cast<float>(px) / static_cast<float>(W) - 1.0f; };
    auto ndcY = [H](int py) { return 1.0f - 2.0f * static_cast<float>(py) / static_cast<float>(H); };
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(ndcX(x), ndcY(y), ndcX(x + width - 1), ndcY(y + height - 1), picture, 0xFFFFFFFFu,
                       uv[0], uv[1], uv[2], uv[3], 0, 0.0f, 0, 0, 5, 6, 1);
}
