/*
 * Draws the in-flight message screens over the darkened world. DrawMessageScreen checks the mode,
 * dims the view, counts the frame, wraps the screen manager with the current layout in a
 * MESSAGE_SCREEN and hands that to the one drawer that belongs to the mode. The drawers collect
 * their data from the game client and the arena at every call and have a fallback for a client
 * that does not exist yet. Between frames only the frame counter, the connection cache and the
 * pilot list keep state, and LogMessageScreens resets the counter.
 */
#include "hud/hosts/program_message_screens.h"

#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "core/base/debug_log.h"
#include "defs/camp_alliances.h"
#include "files/game_texts.h"
#include "hud/message_screens.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/flight_end_state.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/session/connection_status.h"
#include "prefs/game_config.h"
#include "render/drawing/draw2d.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "world/arena/arena_tables.h"

namespace HUD {

namespace {

// Camps are numbered 0 to 4; this bounds both the range checks and the per-camp arrays below.
constexpr int kCamps = 5;

// Counted up by DrawMessageScreen, then printed and zeroed by LogMessageScreens.
struct DRAWN {
    unsigned frames = 0;
    int lastMode = 0;
};
DRAWN g_drawn;

// The corners at 1.1 lie beyond the -1 to 1 range of a full-view quad, so no undimmed rim can stay
// at the edges. There is no texture: the colour alone does the darkening.
void DarkenWorld() {
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RENDER::DrawQuad2D(-1.1f, 1.1f, 1.1f, -1.1f, nullptr, kScreenDimColour, uv[0], uv[1], uv[2], uv[3], 1,
                       0.0f, 0, 0, 5, 6, 5);
}

// Gives "" for a camp outside 0 to 4, for an absent name table and for a camp without a name, so
// callers can join the result without a check.
std::string SideName(int camp) {
    const CAMP_ALLIANCES* names = CampNameTable();
    const char* name = names != nullptr && camp >= 0 && camp < kCamps ? names->CampName(camp) : nullptr;
    return name != nullptr ? name : "";
}

// The range test must come before the table is indexed; a camp outside 0 to 4 gets colour 15.
int SideColour(int camp) {
    return camp >= 0 && camp < kCamps ? ActiveSideColours()[camp] : 15;
}

// Reads the layout anew at each call, so a changed resolution or font takes effect with the next
// frame. The lambda copies each game text into a string for the drawing code.
HUD::MESSAGE_SCREEN ScreenOf(SCREEN_MANAGER& screen) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    return HUD::MESSAGE_SCREEN{screen,
                               layout.width,
                               layout.height,
                               HUD::MessageScreenFont(layout.width, layout.fontA, layout.fontD),
                               layout.loadingFont,
                               [](int n) { return std::string(GAME::GameText(n)); }};
}

// Word 0 of a gamer's statistics holds the camp number.
int OwnCamp(const NET::GAMER_CLIENT& own) {
    return own.statistics[0];
}

void DrawScores(const HUD::MESSAGE_SCREEN& screen) {
    NET::VNET* client = NET::VNET::Instance();
    const NET::GAMER_CLIENT* own = client != nullptr ? client->OwnGamerClient() : nullptr;
    // Without a client, or before it has a gamer of its own, an empty sheet is drawn, so the
    // screen still appears.
    if (own == nullptr) {
        HUD::DrawScoreSheet(screen, HUD::SCORE_SHEET{});
        return;
    }
    HUD::SCORE_SHEET sheet{SideName(OwnCamp(*own)) + " " + own->name, own->statistics.data(), true, {}};
    // The four report lines exist only while a flight's end state is running; otherwise they stay
    // as the sheet was initialised.
    if (const MISSION_LOOP::FLIGHT_END_STATE* end = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd()) {
        sheet.reports[0] = end->killLine;
        sheet.reports[1] = end->hitLine;
        sheet.reports[2] = end->deathLine;
        sheet.reports[3] = end->partHitLine;
    }
    HUD::DrawScoreSheet(screen, sheet);
}

void DrawSides(const HUD::MESSAGE_SCREEN& screen) {
    // The side statistics receive this table by pointer. Being static, it outlives the call, and
    // all 5 x 40 words are refilled before each drawing.
    static std::int32_t records[kCamps][40];
    HUD::SIDE_STATISTICS sides;
    for (int camp = 0; camp < kCamps; ++camp) {
        sides.names[camp] = SideName(camp);
        sides.colours[camp] = SideColour(camp);
        for (int word = 0; word < 40; ++word) records[camp][word] = ArenaTables().CampWord(camp, word);
    }
    sides.records = records;
    sides.network = NET::VNET::Instance() != nullptr;
    HUD::DrawSideStatistics(screen, sides);
}

void DrawConnection(const HUD::MESSAGE_SCREEN& screen) {
    // Static, so the cache carries over from frame to frame; the current game time is passed in
    // with each query.
    static NET::CONNECTION_STATUS_CACHE cache;
    HUD::DrawScreenTitle(screen, "");
    HUD::DrawConnectionStatus(screen,
                              cache.GetConnectionStatus(NET::VNET::Instance(), GAME::GAME_TIME::Now()));
}

void DrawPilots(const HUD::MESSAGE_SCREEN& screen) {
    HUD::PILOT_LIST& list = HUD::ProgramPilotList();
    static std::uint32_t built = 0;
    NET::VNET* client = NET::VNET::Instance();
    // The list is rebuilt only for a client with another serial number or when the arena reports
    // changed players. On other frames, and without a client, the list built last is drawn again.
    if (client != nullptr && (client->Serial() != built || client->Arena().playersChanged)) {
        std::vector<HUD::PILOT> pilots;
        client->Arena().players.ForEach([&](const NET::REMOTE_PLAYER& player) {
            pilots.push_back(HUD::PILOT{player.name, player.camp, SideColour(player.camp), 0});
        });
        std::string sides[kCamps];
        for (int camp = 0; camp < kCamps; ++camp) sides[camp] = SideName(camp);
        list.Rebuild(pilots, sides, GAME::GameText(251));
        // Remembering the serial keeps the next frame from rebuilding the list for the same
        // client.
        built = client->Serial();
    }
    list.Draw(screen, "");
}

}  // namespace

PILOT_LIST& ProgramPilotList() {
    // Created at the first call and shared by all callers, so paging done through this reference
    // shows up in what DrawPilots draws.
    static PILOT_LIST list;
    return list;
}

bool DrawMessageScreen(int mode, SCREEN_MANAGER& screen) {
    // This test comes before any drawing or counting, and it leaves mode 9 as the only one that
    // can reach the default branch below.
    if (mode < kFirstMessageScreen || mode > kLastMessageScreen)
        return false;
    DarkenWorld();
    ++g_drawn.frames;
    g_drawn.lastMode = mode;
    const HUD::MESSAGE_SCREEN message = ScreenOf(screen);
    switch (mode) {
        case 6:
            DrawScores(message);
            break;
        case 7:
            DrawSides(message);
            break;
        case 8:
            DrawConnection(message);
            break;
        default:
            DrawPilots(message);
            break;
    }
    return true;
}

void LogMessageScreens() {
    DebugLogPrintf(nullptr, "Message screens at the mission's end: %u frames drawn, last screen %d\n",
                   g_drawn.frames, g_drawn.lastMode);
    // Cleared after printing, so the next mission counts from zero.
    g_drawn = DRAWN();
}

}  // namespace HUD
