#pragma once

// The game's console variables and commands: the info panel and profiling
// switches, the console's look, the engine clock's fixed frame rate, the
// environment, the sun and a few particle and camera values. Registered when
// the engine starts, removed before the console shuts down, and removed and
// registered again by a video-mode change; the values live for the process.

struct GAME_CONSOLE_VALUES {
    unsigned vfsLogFlags = 0;
    float fpsMultiplier = 1.0f;
    float cameraFov = 45.0f;
    float nearDistance = 66.0f;
    float farDistance = 6666.0f;
    int timers = 0;
    int fpsDraw = 0;
    int memDraw = 0;
    int effectStatistics = 0;
    float panelFontSize = 0.8f;
    float effectStatisticsColor[3] = {1.0f, 0.0f, 0.0f};
    float panelColor[3] = {1.0f, 1.0f, 0.0f};
};
GAME_CONSOLE_VALUES& GameConsoleValues();

void RegisterGameConsoleItems();
void UnregisterGameConsoleItems();

// The info panel's colour from "panel_color": each channel x 255, rounded
// to the nearest (ties to even), clamped to 0..255, alpha 255, as ARGB.
unsigned PanelColorArgb();
