#include "sortie/film/film_displays.h"

#include <memory>
#include <optional>
#include <string>

#include "base/interfaces.h"
#include "controls/key_help_pages.h"
#include "core/base/debug_log.h"
#include "film/player/film_commands.h"
#include "film/player/film_key_table.h"
#include "film/player/film_playback.h"
#include "hud/chat_line.h"
#include "hud/chat_log.h"
#include "hud/map_view.h"
#include "screen2d/game_cursor.h"
#include "screen2d/managers/screen_flush.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "sortie/film/film_cockpit_scene.h"
#include "sortie/film/film_overlays.h"
#include "sortie/film/film_tracers.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/flight/flight_world_passes.h"
#include "world/terrain_world/trn_world.h"

namespace SORTIE {

namespace {

// A caption without a colour of its own is drawn at the top of the grey ramp.
constexpr int kCaptionGrey = 31;
// The help window's title, the key help's own.
constexpr int kFilmHelpTitle = 1;

struct FILM_DISPLAY_COUNTS {
    unsigned captionFrames = 0;
    std::string lastCaption;
    unsigned messageFrames = 0;
    unsigned logFrames = 0;
    unsigned pointerChanges = 0;
    FILM_POINTER pointer = FILM_POINTER::kNone;
    // The frames whose screen drawing reached the renderer.
    unsigned flushedFrames = 0;
    unsigned statusFrames = 0;
    std::string lastStatus;
    unsigned helpFrames = 0;
    unsigned mapFrames = 0;
    unsigned informationFrames = 0;
    unsigned headingFrames = 0;
    std::string lastHeading;
};

FILM_DISPLAY_COUNTS& Counts() {
    static FILM_DISPLAY_COUNTS counts;
    return counts;
}

// The film's game cursor, made at the film's first drawn frame.
std::unique_ptr<GAME_CURSOR>& FilmCursor() {
    static std::unique_ptr<GAME_CURSOR> cursor;
    return cursor;
}

const char* PointerName(FILM_POINTER pointer) {
    switch (pointer) {
        case FILM_POINTER::kCamera:
            return "camera";
        case FILM_POINTER::kHand:
            return "hand";
        default:
            return "none";
    }
}

// Centred two lines above the bottom edge; over the messages when they are
// placed at the bottom.
void DrawCaption(SCREEN_MANAGER& screen, const FILM::FILM_PLAYBACK::CAPTION& caption, int messagesBelow) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int font = layout.fontA;
    const int lineHeight = screen.GetFontHeight(font) + 1;
    std::string line = caption.text;
    int width = screen.GetTextWidth(font, line.c_str());
    while (!line.empty() && width >= layout.width - 5) {
        line.pop_back();
        width = screen.GetTextWidth(font, line.c_str());
    }
    const int y = layout.height - (2 + messagesBelow) * lineHeight - 5;
    screen.DrawText(font, caption.colour != 0 ? caption.colour : kCaptionGrey, (layout.width - width) / 2, y,
                    line.c_str());
}

// The transport and film time at the top left, in the caption's grey,
// below the rows the overlays took.
void DrawStatusLine(SCREEN_MANAGER& screen, const std::string& line, int rowsAbove) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    const int font = layout.fontA;
    screen.DrawText(font, kCaptionGrey, 5, 5 + rowsAbove * (screen.GetFontHeight(layout.fontF) + 1),
                    line.c_str());
    FILM_DISPLAY_COUNTS& counts = Counts();
    ++counts.statusFrames;
    counts.lastStatus = line;
}

void SetPointer(FILM_POINTER pointer, FILM::FILM_PLAYBACK& playback) {
    std::unique_ptr<GAME_CURSOR>& cursor = FilmCursor();
    if (!cursor)
        cursor = std::make_unique<GAME_CURSOR>();
    // The playback owns the pictures while its film plays.
    cursor->UsePictures(playback.CameraCursor(), playback.HandCursor());
    FILM_DISPLAY_COUNTS& counts = Counts();
    if (pointer != counts.pointer) {
        // Put away, the pointer is held inside the window again without a jump.
        if (counts.pointer != FILM_POINTER::kNone) {
            cursor->LeavePointerMode();
            if (pointer == FILM_POINTER::kNone)
                cursor->ClipAndReset();
        }
        if (pointer != FILM_POINTER::kNone)
            cursor->EnterPointerMode();
        cursor->zoomMode = pointer == FILM_POINTER::kHand ? 1 : 0;
        counts.pointer = pointer;
        ++counts.pointerChanges;
        DebugLogPrintf(nullptr, "Film pointer set: %s\n", PointerName(pointer));
    }
    if (pointer != FILM_POINTER::kNone) {
        cursor->Update();
        cursor->Draw();
    }
}

// The information level's and the heading display's overlays of the
// plane the view follows; the rows they took at the top.
int DrawOverlays(SCREEN_MANAGER& screen, const FILM::FILM_PLAYER_STATE& state,
                 FILM::FILM_PLAYBACK& playback) {
    FILM::FILM* film = playback.Playing();
    const auto* replay = dynamic_cast<const FILM_WORLD_REPLAY*>(GAME::Installed<FILM_REPLAY>());
    if (film == nullptr || replay == nullptr)
        return 0;
    const std::optional<FILM_COCKPIT_PLANE> viewed = replay->ViewedPlane();
    const FILM_OVERLAYS_DRAWN drawn = DrawFilmOverlays(
        screen, FILM_OVERLAY_SWITCHES{state.infoLevel, state.heading, film->Scene().LiveViewMode()},
        viewed ? &*viewed : nullptr);
    FILM_DISPLAY_COUNTS& counts = Counts();
    if (drawn.information)
        ++counts.informationFrames;
    if (!drawn.heading.empty()) {
        ++counts.headingFrames;
        counts.lastHeading = drawn.heading;
    }
    return drawn.rows;
}

// The world's passes as the flight draws them, the film's cockpit for the
// flight's (a film has no on-screen instruments); without a world the
// cockpit still follows the units setting.
void DrawFilmWorldPasses() {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    if (world == nullptr) {
        DrawFilmCockpitPass();
        return;
    }
    DrawWorldPassList(*world, {[] { DrawFilmCockpitPass(); }, {}});
}

}  // namespace

FILM_POINTER FilmPointer(const FILM::FILM_PLAYER_STATE& state) {
    // The control panel and the menu are dialogs: the dialogs draw their own
    // pointer over them, the only one while they are open.
    if (state.panel || state.menuRequest)
        return FILM_POINTER::kNone;
    if (state.cameraType == FILM::kMapCamera)
        return FILM_POINTER::kHand;
    if (state.cameraType == FILM::kLogCamera)
        return FILM_POINTER::kCamera;
    return FILM_POINTER::kNone;
}

bool FilmCaptionShown(const std::string& text, std::int32_t captionTime, std::int32_t filmTime) {
    return !text.empty() && filmTime >= captionTime;
}

void DrawFilmDisplays(FILM::FILM_PLAYBACK& playback, MAPI::MAP* map) {
    FILM::FILM_COMMANDS* commands = playback.Commands();
    SCREEN_MANAGER* screen = OverlayScreen();
    if (commands == nullptr || screen == nullptr)
        return;
    FILM_DISPLAY_COUNTS& counts = Counts();
    const FILM::FILM_PLAYER_STATE& state = commands->State();
    // The shots' tracers over the world, which every camera but the map shows.
    if (state.cameraType != FILM::kMapCamera) {
        DrawFilmTracers();
        DrawFilmWorldPasses();
    }
    if (state.cameraType == FILM::kMapCamera && map != nullptr) {
        // The world into the map's texture while it is dirty, then the screen.
        map->DrawLayer(1);
        map->DrawLayer(0);
        ++counts.mapFrames;
    } else if (state.cameraType == FILM::kHelpCamera) {
        // The film's key groups on the page the viewer turned to.
        if (GAME::KeyHelpPageExists(state.helpPage)) {
            GAME::DrawKeyHelpPage(FILM::FilmKeyDefs(), FILM::kFilmKeyGroups, kFilmHelpTitle, state.helpPage,
                                  FILM::FilmHelpPageKeys(false), FILM::FilmHelpPageKeys(true));
            ++counts.helpFrames;
        }
    } else if (state.cameraType == FILM::kLogCamera && playback.Log() != nullptr) {
        playback.Log()->Draw();
        ++counts.logFrames;
    } else if (state.cameraType == FILM::kDefaultCamera) {
        FILM::FILM_SCREEN_MESSAGE_MANAGER& messages = playback.Messages();
        messages.Draw();
        if (messages.Count() > 0)
            ++counts.messageFrames;
        const FILM::FILM_PLAYBACK::CAPTION& caption = playback.Caption();
        const FILM::FILM* film = playback.Playing();
        if (film != nullptr && FilmCaptionShown(caption.text, caption.filmTime, film->FilmTime())) {
            DrawCaption(*screen, caption, messages.Mode() == 2 ? messages.Count() : 0);
            ++counts.captionFrames;
            counts.lastCaption = caption.text;
        }
        const int rows = DrawOverlays(*screen, state, playback);
        if (state.statusLine)
            DrawStatusLine(*screen, playback.StatusLine(), rows);
    }
    if (IsChatLineOpen())
        DrawChatLine((screen->GetFontHeight(ScreenLayout().fontA) + 1) * 5);
    SetPointer(FilmPointer(state), playback);
    const unsigned drawnBefore = ScreenFlushCounts().drawn;
    FlushScreenDrawing();
    if (ScreenFlushCounts().drawn != drawnBefore)
        ++counts.flushedFrames;
}

void LogFilmDisplays() {
    FILM_DISPLAY_COUNTS& counts = Counts();
    DebugLogPrintf(nullptr,
                   "Film displays at the film's end: caption drawn in %u frames, last \"%s\"; messages drawn "
                   "in %u frames; message log drawn in %u frames; pointer %s, set %u times; screen drawing "
                   "of %u frames drawn; status line drawn in %u frames, last \"%s\"; help window drawn in %u "
                   "frames; map drawn in %u frames; information drawn in %u frames; heading drawn in %u "
                   "frames, last \"%s\"\n",
                   counts.captionFrames, counts.lastCaption.c_str(), counts.messageFrames, counts.logFrames,
                   PointerName(counts.pointer), counts.pointerChanges, counts.flushedFrames,
                   counts.statusFrames, counts.lastStatus.c_str(), counts.helpFrames, counts.mapFrames,
                   counts.informationFrames, counts.headingFrames, counts.lastHeading.c_str());
    LogFilmTracers();
    LogFilmCockpitPass();
}

void EndFilmDisplays() {
    Counts() = {};
    FilmCursor().reset();
}

}  // namespace SORTIE
