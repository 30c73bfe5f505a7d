/*
 * Plays the game's side of MAPI::MAP_WORLD, so map code can run without a game, a window or real
 * time. A test fills the fake world's public fields, runs a map, then reads back what it left:
 * drawing calls as strings in world.screen.calls, message bytes in sent, and queued scenes, cursor
 * modes and events in their own lists. The current world, the map state and the clock are global,
 * so MAP_FIXTURE sets them up before a test body and resets them after it.
 */
#pragma once

// A fake world for the map tests (a few scenes, airfields and radars, set
// by the test), a screen manager that records its calls as text, and the
// fixture installing both with a stepped clock.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "screen2d/managers/screen_manager.h"

namespace MAP_TEST {

// Shapes and texts are kept in call order, so a test can check the order as well as the content.
// Setup calls such as LoadFont and SetColor leave no trace, and Flush is counted apart.
class RECORDING_SCREEN : public SCREEN_MANAGER {
public:
    RECORDING_SCREEN() {
        info_.width = 800;
        info_.height = 600;
    }
    void LoadFont(int, const char*) override {}
    void SetColor(int, int, int, int) override {}
    int GetTextWidth(int, const char* text) override {
        return 6 * static_cast<int>(std::string(text).size());
    }
    int GetFontHeight(int) override { return 10; }
    void DrawText(int font, int color, int x, int y, const char* text) override {
        Add("Text", {font, color, x, y}, text);
    }
    void DrawHLine(int y, int x, int length, int color) override { Add("HLine", {y, x, length, color}); }
    void DrawVLine(int x, int y, int length, int color) override { Add("VLine", {x, y, length, color}); }
    void FillRect(int x, int y, int w, int h, int color) override { Add("FillRect", {x, y, w, h, color}); }
    void DrawLine(int x1, int y1, int x2, int y2, int color) override {
        Add("Line", {x1, y1, x2, y2, color});
    }
    void DrawLineClipped(const SCREEN_CLIPPED_LINE& l) override {
        Add("LineClipped", {l.x1, l.y1, l.x2, l.y2});
    }
    void DrawCircle(int x, int y, int r, int color) override { Add("Circle", {x, y, r, color}); }
    void DrawCircleClipped(const SCREEN_CLIPPED_CIRCLE& c) override {
        Add("CircleClipped", {c.x, c.y, c.radius});
    }
    int PutPixel(int x, int y, int color) override {
        Add("Pixel", {x, y, color});
        return 0;
    }
    void DrawFrame(int x, int y, int w, int h, int color) override { Add("Frame", {x, y, w, h, color}); }
    void DrawDashedCircle(int x, int y, int r, int dash, int gap, int color) override {
        Add("Dashed", {x, y, r, dash, gap, color});
    }
    bool NeedsLock() override { return false; }
    // Returned by reference: tests change the screen size by writing to it before they build a
    // map.
    SCREEN_INFO& GetScreenInfo() override { return info_; }
    void Flush() override { ++flushes; }
    void Discard() override {}

    // Calls whose text starts with prefix.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind at position 0 matches just the start of the text. The prefix "Line" also takes in
        // "LineClipped(", so pass "Line(" to get plain lines.
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }

    std::vector<std::string> calls;
    int flushes = 0;

private:
    // Joins the values with commas and puts the text last: DrawText(2, 15, 10, 20, "abc") becomes
    // "Text(2,15,10,20,abc)". A null text adds nothing, while an empty one still leaves its comma.
    void Add(const char* name, std::initializer_list<int> values, const char* text = nullptr) {
        std::string call = std::string(name) + "(";
        bool first = true;
        for (int v : values) {
            call += (first ? "" : ",") + std::to_string(v);
            first = false;
        }
        if (text != nullptr)
            call += std::string(",") + text;
        calls.push_back(call + ")");
    }
    SCREEN_INFO info_;
};

class FAKE_OBJECT : public MAPI::MAP_OBJECT {
public:
    FAKE_OBJECT(int camp, VECTOR3 position) : camp_(camp), position_(position) {}
    int Camp() const override { return camp_; }
    VECTOR3 Position() const override { return position_; }
    // The camp goes in as the colour, so the record shows whose mark it is: camp 3 at (10, 20)
    // gives "Pixel(10,20,3)".
    void DrawScreenMark(SCREEN_MANAGER& screen, int x, int y) override { screen.PutPixel(x, y, camp_); }

private:
    int camp_;
    VECTOR3 position_;
};

class FAKE_WORLD : public MAPI::MAP_WORLD {
public:
    MAPI::WORLD_CONSTANTS Constants() const override { return constants; }
    const std::vector<MAPI::MAP_SCENE>& Scenes() const override { return scenes; }
    const std::vector<MAPI::MAP_AIRFIELD>& Airfields() const override { return airfields; }
    const std::vector<MAPI::MAP_AREA>& HighlightAreas() const override { return areas; }
    const std::vector<MAPI::MAP_RANGE>& Ranges() const override { return ranges; }
    const std::vector<MAPI::MAP_RADAR>& RadarsInCell(int cell) const override {
        // Static because the method returns a reference that must outlive the call; cells outside
        // 0 to 1023 get this empty list.
        static const std::vector<MAPI::MAP_RADAR> none;
        return cell >= 0 && cell < 1024 ? radarCells[static_cast<std::size_t>(cell)] : none;
    }
    float GroundHeight(float, float) const override { return ground; }
    MAPI::MAP_RULES Rules() const override { return rules; }
    MAPI::MAP_PREFERENCES Preferences() const override { return preferences; }
    bool AreSidesHostile(int a, int b) const override { return a != b; }
    int PlayerCamp() const override { return playerCamp; }
    bool PlayerPosition(VECTOR3& out) const override {
        // Written even when hasPlayer is false, so the caller has to go by the result.
        out = playerPosition;
        return hasPlayer;
    }
    bool MissionExists() const override { return true; }
    bool ShiftHeld() const override { return shift; }
    void SetCursorZoomMode(int mode) override { cursorModes.push_back(mode); }
    void Objects(bool, std::vector<MAPI::MAP_OBJECT*>& out) override {
        // Appends without clearing out. The pointers lead into the objects vector, so growing it
        // afterwards can leave them dangling.
        for (FAKE_OBJECT& object : objects) out.push_back(&object);
    }
    MAPI::MAP_OBJECT* OwnObject(bool) override { return own; }
    bool ObjectKind(int number, int& kind) const override {
        // The first pair with the number wins; without a match, kind keeps the caller's value.
        for (const auto& [n, k] : objectKinds)
            if (n == number) {
                kind = k;
                return true;
            }
        return false;
    }
    bool SessionExists() const override { return session; }
    void Send(const std::uint8_t* bytes, int length) override { sent.emplace_back(bytes, bytes + length); }
    void QueueStateRequest(int scene) override { stateRequests.push_back(scene); }
    void QueueProductionRequest(int scene) override { productionRequests.push_back(scene); }
    void FlushRequests() override { ++requestFlushes; }
    void LogGameEvent(int kind, const std::string& text) override {
        events.push_back(std::to_string(kind) + ":" + text);
    }
    SCREEN_MANAGER* Screen() override { return &screen; }
    int PanelFont() const override { return 2; }

    // A radar of the camp at (x, y) with the range, in its cover cell.
    void AddRadar(int camp, float x, float y, float range) {
        // Cells are 8192 units wide (a shift by 13) in a grid of 32 by 32, rows by y: (10000,
        // 20000) is column 1, row 2, so cell 2 * 32 + 1 = 65. The masks wrap positions at 262144
        // units and keep the index below 1024, for negative coordinates too.
        const int cell = ((static_cast<int>(y) >> 13) & 31) * 32 + ((static_cast<int>(x) >> 13) & 31);
        // The range is stored squared: 5000 goes in as 25000000. The radar enters this one cell
        // even if its range reaches into the next.
        radarCells[static_cast<std::size_t>(cell)].push_back({x, y, camp, range * range, true});
    }

    MAPI::WORLD_CONSTANTS constants{18, 1, 0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<MAPI::MAP_SCENE> scenes;
    std::vector<MAPI::MAP_AIRFIELD> airfields;
    std::vector<MAPI::MAP_AREA> areas;
    std::vector<MAPI::MAP_RANGE> ranges;
    // Holds its 1024 lists from the start, as AddRadar and RadarsInCell index it without growing
    // it.
    std::vector<std::vector<MAPI::MAP_RADAR>> radarCells = std::vector<std::vector<MAPI::MAP_RADAR>>(1024);
    float ground = 0.0f;
    MAPI::MAP_RULES rules;
    MAPI::MAP_PREFERENCES preferences;
    int playerCamp = -1;
    bool hasPlayer = false;
    VECTOR3 playerPosition{0, 0, 0};
    bool shift = false;
    std::vector<int> cursorModes;
    std::vector<FAKE_OBJECT> objects;
    MAPI::MAP_OBJECT* own = nullptr;
    std::vector<std::pair<int, int>> objectKinds;
    bool session = false;
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<int> stateRequests, productionRequests;
    int requestFlushes = 0;
    std::vector<std::string> events;
    RECORDING_SCREEN screen;
};

// The stepped clock the map reads: tests set now.
inline std::uint32_t& ClockNow() {
    // One value for the whole test program, so steps made in one test would carry into the next if
    // MAP_FIXTURE didn't set it back to 1000.
    static std::uint32_t now = 1000;
    return now;
}
inline std::uint32_t SteppedClock() {
    return ClockNow();
}
inline void NoSleep(std::uint32_t) {}

class MAP_FIXTURE : public ::testing::Test {
protected:
    MAP_FIXTURE() {
        MAPI::ResetMapState();
        MAPI::MAP_WORLD::SetCurrent(&world);
        ClockNow() = 1000;
        GAME::GAME_TIME::SetSystemClock(&SteppedClock, &NoSleep);
    }
    ~MAP_FIXTURE() override {
        GAME::GAME_TIME::Reset();
        // The destructor body runs before the world member is destroyed, so the global pointer is
        // taken back while the world still exists.
        MAPI::MAP_WORLD::SetCurrent(nullptr);
        MAPI::ResetMapState();
    }

    FAKE_WORLD world;
};

}  // namespace MAP_TEST
