#pragma once

// The in-flight information text: the flight data of the plane or
// parachutist the camera is on (expanded table or compact lines), with the
// frame-rate line, drawn every frame over the picture through the screen
// manager in the layout's columns and info font. The values come from the
// plane as one record (FLIGHT_INFO_VALUES), filled by whoever knows the
// plane; texts are game texts filled through GAME::FillText.

#include <cstdint>
#include <string>

class SCREEN_MANAGER;

namespace COCKPIT {

// The settings the text reads.
struct FLIGHT_INFO_SETTINGS {
    // Bit 0: the flight data; bit 1: scores, channels and clock.
    int displayMode = 1;
    bool expanded = true;
    bool fuelAsEndurance = false;
    bool metric = true;
    // 0 height above the start place, 1 above ground, 2 altitude.
    int altimeterType = 0;
    // 0 indicated, other true.
    int airspeedType = 0;
    // The colour scheme's text colour.
    int textColour = 15;
    bool drawFps = false;
    bool aiHost = false;
    // Time-acceleration level (0: normal speed).
    int timeAcceleration = 0;
    // Milliseconds, for blinking.
    std::uint32_t frameTime = 0;
    // The status lines.
    bool online = false;
    bool connectionLost = false;
    // The player's own plane or parachutist is the one described.
    bool playerDescribed = false;
    // A plane or parachutist is described.
    bool described = false;
    // The player's statistics record (words 0 .. kStatisticsWords - 1); null: none.
    static constexpr int kStatisticsWords = 46;
    const std::int32_t* statistics = nullptr;
    int channel = 0;  // the chat channel selected, 0 .. 4
    int channelMask = 0;
    int channelStyle = 0;  // the number string 998 gives
    bool extraChannels = false;
    int minuteOfDay = -1;       // the mission's time of day; below 0: no clock
    int recordingSeconds = -1;  // a film being recorded; below 0: none
    // Hundredths of a second since the network client's time mark; below 0: none.
    int onlineHundredths = -1;
    // The connection's quality online: round trip in hundredths of a
    // second and the loss in per cent, beside the frame rate.
    int roundTrip = 0;
    int link = 0;
    // The AI host's traffic over the counters' window: messages and bytes
    // sent and received.
    int sentMessages = 0;
    int sentBytes = 0;
    int receivedMessages = 0;
    int receivedBytes = 0;
    int messageFont = 3;
};

struct FLIGHT_INFO_ENGINE {
    float throttle = 0.0f;
    int powerPercent = 0;
    bool running = false;
};

// What is shown of the described object, already in display units.
struct FLIGHT_INFO_VALUES {
    // A plane (else a parachutist: speed, altitude and damage only).
    bool plane = true;
    int speed = 0;
    int altitude = 0;
    // The player's object low over the ground while flying: the altitude blinks.
    bool lowWarning = false;
    int damage = 0;
    int recentDamage = 0;
    int engineCount = 1;
    FLIGHT_INFO_ENGINE engines[4];
    // The engine selected for throttle control (1-based; 0: all).
    int selectedEngine = 0;
    bool oxygenInUse = false;
    bool freeCamera = false;
    // 0 up, 1 moving, 2 fully down.
    int gear = 0;
    int gearKind = 0;
    int wheelBrakePercent = 0;
    int rudderPercent = 0;
    // -1 while the flaps move.
    int flapStage = 0;
    int flapStages = 0;
    bool flapsContinuous = false;
    bool diveBrakesOut = false;
    bool stall = false;
    float loadFactor = 1.0f;
    bool ammunitionLimited = false;
    int ammunitionPercent = 0;
    int rounds1 = 0;
    int rounds2 = 0;
    bool secondTriggerGroup = false;
    bool fuelLimited = false;
    // In display weight units.
    int fuel = 0;
    float fuelKilograms = 0.0f;
    // The larger of the flight model's two consumption figures.
    float fuelConsumption = 0.0f;
    // -1: the type carries none.
    int rockets = -1;
    int bombs = -1;
    int torpedoes = -1;
    int cargoItems = -1;
    int cargoAmount = -1;
    // 0 none, 1 an automatic pilot, 2 level flight off target (dA, dH).
    int autopilot = 0;
    int autopilotAltitude = 0;
    int autopilotHeading = 0;
};

// A viewed tank's lines: its mission object's number, side, name and grid
// place, and, with a state, the state's text and the nearest terrain
// scene's side, name and grid place.
struct FLIGHT_INFO_TANK {
    int number = 0;
    std::string side;
    std::string name;
    std::string grid;
    // 1 .. 4 name a state (texts 670 .. 673); 0 none.
    int state = 0;
    bool nearScene = false;
    std::string sceneSide;
    std::string sceneName;
    std::string sceneGrid;
};

// Steps (integer part of n * value + 0.5, plus 0.00001) / n.
float RoundToFraction(float value, int n);
// The on-screen display key: 0, 1, 3, 0 (2 is never chosen).
int NextDisplayMode(int mode);
// Where engine i of n is shown: three engines 1, 0, 2; four 1, 2, 0, 3.
int EngineDisplayPlace(int engine, int count);
// 12, or 14 when the text colour is itself 12.
int WarningColour(int textColour);

// A message of up to two lines centred on a screen of the width in the
// font: the first line (to the first line break, cut to the width and then
// back to a space) at centreY - 2f, the rest on a second line at
// centreY + f/2, cut the same way.
void DrawCentredMessage(SCREEN_MANAGER& screen, int font, int width, int centreY, const char* text,
                        int colour);

class FLIGHT_INFO_TEXT {
public:
    // Draws the flight data (display bit 0) and the frame-rate line for the
    // described object (null: the status lines only, after the lines of the
    // viewed tank when there is one).
    void Draw(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings, const FLIGHT_INFO_VALUES* values,
              int fpsTenths, const FLIGHT_INFO_TANK* tank = nullptr);

    // Draws the text at (x, y) in the info font unless it would leave the
    // screen. The layout's columns are pixel places for the original font:
    // a text that would start within a space's width of the one before it on
    // the same row starts that far after it instead, so wider glyphs push
    // the row's later columns right rather than overlap them.
    void DrawInfoText(SCREEN_MANAGER& screen, int x, int y, int colour, const char* text);

    // The texts the last Draw put on the screen.
    int LastTexts() const { return texts_; }
    // The time-acceleration factor the last Draw showed (0: none).
    int LastFactorShown() const { return factorShown_; }

    // Minutes of flight left from the ring of the last four consumption samples.
    int EnduranceMinutes(float fuelKilograms, float consumption);

private:
    struct ROW_CONTEXT;
    void DrawExpanded(const ROW_CONTEXT& c);
    void DrawExpandedEngines(const ROW_CONTEXT& c);
    void DrawCompact(const ROW_CONTEXT& c);
    void DrawCompactEngines(const ROW_CONTEXT& c);
    int FlapStageShown(const FLIGHT_INFO_VALUES& v, int& colour) const;
    void DrawStatusLines(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings, int fpsTenths);
    // Scores, chat channels, clock, film time and time acceleration (flight_status_lines.cpp).
    void DrawScores(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings);
    void DrawChannels(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings);
    void DrawOnlineTime(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings);
    // The lines of a viewed tank at (2, 0) and (2, h) in the text colour.
    void DrawTankLines(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings,
                       const FLIGHT_INFO_TANK& tank);
    // Draws the text in the font ending right pixels from the right edge; false when it does not fit.
    bool DrawRight(SCREEN_MANAGER& screen, int font, int right, int y, int colour, const std::string& text);

    int lastFlapStage_ = 0;
    float fuelRing_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int fuelIndex_ = 0;
    float fuelSum_ = 4.0f;
    int texts_ = 0;
    // The row the last text went on and where it ended (-1: none yet).
    int rowY_ = -1;
    int rowEnd_ = 0;
    int factorShown_ = 0;
    // The widest the online time has been (so that it does not jitter).
    int widestOnline_ = 0;
    int font_ = 2;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace COCKPIT
