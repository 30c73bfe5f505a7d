/*
 * Acts as the toolkit's surroundings in tests: it answers queries from public fields and turns
 * drawing and service calls into log lines. Input goes the other way, from Key, Char and MoveMouse
 * through the installed filters or the mouse fields, and the toolkit acts on it when dialogs are
 * processed. Tests then search the log by line prefix. Because the log keeps call order, it also
 * shows what was drawn before what.
 */
#pragma once

// Test support: a toolkit host that records what the toolkit draws (each
// flush of the batch with its vertex count, each picture and text) in one
// log of lines, with a fixed-metric font (every character 8 pixels wide,
// fonts 10 pixels high unless set), a clock, a mouse and an application
// state the test sets. Installed for its lifetime; the toolkit is reset on
// both ends.
//
//     UI_TESTING::RECORDING_HOST host;   // 800 x 600
//     host.mouseX = 100; host.mouseY = 50;
//     UI::ProcessDialogs();
//     EXPECT_EQ(host.Count("text"), 1);

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/toolkit_host.h"

namespace UI_TESTING {

class RECORDING_HOST : public UI::TOOLKIT_HOST {
public:
    // The reset comes before the switch, so anything it asks of a host goes to the previous one
    // and this log starts empty of it.
    explicit RECORDING_HOST(int width = 800, int height = 600) : screen{0, 0, width, height} {
        UI::ResetToolkit();
        previous_ = UI::SetHost(this);
    }
    // The reset runs while this host is still installed and its members still exist; only then
    // does the previous host return. Hosts that overlap must therefore end in the reverse order of
    // their making.
    ~RECORDING_HOST() override {
        UI::ResetToolkit();
        UI::SetHost(previous_);
    }

    UI::PIXEL_RECT ScreenRect() override { return screen; }
    // The coordinates are filled in even when the result says there is no mouse.
    bool MousePosition(int& x, int& y) override {
        x = mouseX;
        y = mouseY;
        return hasMouse;
    }
    // The warp moves the recorded mouse as well, so the next position query returns the new point.
    void WarpMouse(int x, int y) override {
        mouseX = x;
        mouseY = y;
        Log("warp " + std::to_string(x) + " " + std::to_string(y));
    }
    std::uint32_t Milliseconds() override { return now; }
    std::uint32_t GameTime() override { return gameTime; }
    bool ApplicationExists() override { return appExists; }
    bool ApplicationActive() override { return appActive; }
    bool ScreenWindowShown() override { return screenWindow; }
    bool NumLockOn() override { return numLock; }
    int MouseMode() override { return mouseMode; }
    void UpdateCursorCapture() override {}
    void TakeScreenshot() override { Log("screenshot"); }
    bool JapaneseLanguage() override { return japanese; }
    // Click moves the clock by 1000, which must stay above this value or two clicks in a row could
    // count as a double click.
    std::uint32_t DoubleClickTime() override { return 500; }
    bool KeyboardRepeatSettings(int& delay, int& speed) override {
        delay = repeatDelay;
        speed = repeatSpeed;
        return repeatReadable;
    }
    // Hands back the filter it replaces, so the caller can restore it or pass keys on to it.
    UI::HOST_KEY_FILTER SetKeyFilter(UI::HOST_KEY_FILTER filter) override {
        UI::HOST_KEY_FILTER old = keyFilter;
        keyFilter = filter;
        return old;
    }
    UI::HOST_CHAR_HOOK SetCharHook(UI::HOST_CHAR_HOOK hook) override {
        UI::HOST_CHAR_HOOK old = charHook;
        charHook = hook;
        return old;
    }
    // The vertices are copied, since the batch may be reused after the call. Entry n of batches
    // belongs to the nth "vertices" line as long as a test clears both together or neither.
    void DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>& vertices) override {
        batches.emplace_back(vertices.begin(), vertices.end());
        Log("vertices " + std::to_string(vertices.Count()));
    }
    // Logs the corners to five decimals, then whether there is a picture, the colour in hex, and
    // only the first and last texture corners. snprintf cuts the line to fit the buffer.
    void DrawQuad(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* picture, std::uint32_t colour,
                  const float uv[4][2]) override {
        char line[200];
        std::snprintf(line, sizeof line, "quad %.5f %.5f %.5f %.5f %s %08X %g %g %g %g", x1, y1, x2, y2,
                      picture != nullptr ? "picture" : "none", colour, uv[0][0], uv[0][1], uv[3][0],
                      uv[3][1]);
        Log(line);
    }
    // Logs the request but gives no picture, so a test can check which files are asked for without
    // having them. An empty alpha name leaves the bar at the end, as in "load pressed.tga|".
    TEXTURE_ANIMATION* LoadPicture(const char* file, const char* alphaFile) override {
        Log(std::string("load ") + file + "|" + alphaFile);
        return nullptr;
    }
    TEXTURE_ANIMATION* ClonePicture(const TEXTURE_ANIMATION*) override { return nullptr; }
    void DeletePicture(TEXTURE_ANIMATION*) override {}
    // Counts bytes, so "hi" is 16 wide and a double-byte character takes 16 by itself.
    int TextWidth(int, const char* text) override { return 8 * static_cast<int>(std::strlen(text)); }
    int FontHeight(int font) override {
        auto it = fontHeights.find(font);
        return it != fontHeights.end() ? it->second : 10;
    }
    void DrawText(int font, int colour, int x, int y, const char* text) override {
        Log("text " + std::to_string(font) + " " + std::to_string(colour) + " " + std::to_string(x) + " " +
            std::to_string(y) + " " + text);
    }
    void FillPixels(int x, int y, int width, int height, int colour) override {
        Log("fill " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
            std::to_string(height) + " " + std::to_string(colour));
    }
    void DrawLinePixels(int x1, int y1, int x2, int y2, int colour) override {
        Log("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
            std::to_string(y2) + " " + std::to_string(colour));
    }
    void DrawQueuedDrawing() override { Log("queue drawn"); }
    void FireDueTimedEvents(std::uint32_t time) override { Log("timed " + std::to_string(time)); }
    void UpdateSounds() override { Log("sounds"); }
    void ResetSoundListener() override { Log("listener"); }
    void ToolkitUp(bool up) override { Log(up ? "toolkit up" : "toolkit down"); }
    void Trace(const char* line) override { Log(std::string("trace ") + line); }

    // Lines starting with prefix.
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 can match only at the start of the line, so a prefix found later
        // in a line does not count.
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                ++n;
        return n;
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    void Log(const std::string& line) { log.push_back(line); }

    // Through the toolkit's installed filters, as the keyboard service would.
    void Key(int code, int down) {
        // Without an installed filter the key is dropped. Otherwise the filter gets it at once,
        // but tests still run a dialog pass before they check the effect.
        if (keyFilter != nullptr)
            keyFilter(code, down);
    }
    void Char(int character) {
        if (charHook != nullptr)
            charHook(character);
    }
    // A mouse position in pixels.
    void MoveMouse(int x, int y) {
        mouseX = x;
        mouseY = y;
        hasMouse = true;
    }
    // A left click at the point, one dialog pass for the move, the press and
    // the release; the clock then moves on a second (no double click).
    void Click(int x, int y) {
        // The move has a pass of its own so that the control under the pointer is known before the
        // press arrives. Press and release are also passed separately, so the control goes through
        // its pressed state.
        MoveMouse(x, y);
        UI::ProcessDialogs();
        Key(250, 1);
        UI::ProcessDialogs();
        Key(250, 0);
        UI::ProcessDialogs();
        now += 1000;
    }

    UI::PIXEL_RECT screen;
    int mouseX = 0, mouseY = 0;
    bool hasMouse = true;
    // Two separate clocks: Click advances only this one, and the game time stays until the test
    // changes it.
    std::uint32_t now = 100000;
    std::uint32_t gameTime = 5000;
    bool appExists = true;
    bool appActive = true;
    bool screenWindow = false;
    bool numLock = false;
    int mouseMode = 2;
    bool japanese = false;
    int repeatDelay = 0, repeatSpeed = 0;
    bool repeatReadable = false;
    // Heights by font number; a font not listed here is 10 high.
    std::map<int, int> fontHeights;
    UI::HOST_KEY_FILTER keyFilter = nullptr;
    UI::HOST_CHAR_HOOK charHook = nullptr;
    std::vector<std::vector<RENDER::VERTEX2D>> batches;
    std::vector<std::string> log;

private:
    UI::TOOLKIT_HOST* previous_ = nullptr;
};

}  // namespace UI_TESTING
