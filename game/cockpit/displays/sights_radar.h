#pragma once

// The 2D sights over the player's views (the gun cross, the rocket and
// torpedo reticle, the turret circle, the bombardier's fixed bomb sight) and
// the full-screen radar: a square in the bottom-right corner with the units
// around the described object, its heading, grid place and range. Drawn
// through the screen manager; the radar's background through the renderer.

#include <string>
#include <vector>

class SCREEN_MANAGER;

namespace COCKPIT {

// View modes the sights and the radar know.
inline constexpr int kViewModeFront = 1;
inline constexpr int kViewModeBombardier = 12;
inline constexpr int kRadarRanges = 6;
inline constexpr float kRadarReach = 10000.0f;
inline constexpr unsigned kRadarBackground = 0x961e1e1eu;

// What the turret view's text shows of the turret looked through.
struct TURRET_TEXT {
    std::string name;
    // The turret's index + 1 and its gunner guns.
    int number = 1;
    int guns = 0;
    bool ammunitionLimited = false;
    int rounds = 0;
    // The gun's direction in model axes (x right, y forward, z up).
    float direction[3] = {0.0f, 1.0f, 0.0f};
};

// The direction's clock hour (1 .. 12, 12 ahead, 3 to the right).
int TurretClockHour(const float direction[3]);
// The direction's elevation in whole degrees (above the horizontal: positive).
int TurretElevation(const float direction[3]);

struct SIGHT_STATE {
    int width = 800;
    int height = 600;
    int viewMode = kViewModeFront;
    bool turret = false;
    bool cockpitPanel = false;
    int sightColour = 8;
    // Time-acceleration level (0: normal speed) and the overlay-suppress flags.
    int timeAcceleration = 0;
    bool suppressed = false;
    // Sweep direction of the bomb sight (0: none).
    int sweep = 0;
    int fixedGuns = 0;
    int bombs = 0;
    int rockets = 0;
    int torpedoes = 0;
    int cargoItems = 0;
    int cargoKind = 0;
    // The projected gun-convergence point (pixels) and whether it is in front.
    float convergenceX = 0.0f, convergenceY = 0.0f;
    bool convergenceVisible = false;
    int infoFont = 2;
    // The turret view's text (drawn with the turret circle).
    TURRET_TEXT turretText;
};

// W x 10 / 640, odd.
int ReticleSize(int width);
// The bomb sight when P has bombs left or no cargo; the gun cross or reticle otherwise.
void DrawSights(SCREEN_MANAGER& screen, const SIGHT_STATE& state);

struct RADAR_UNIT {
    // The offset from the described object (world x, y).
    float dx = 0.0f, dy = 0.0f;
    int kind = 1;
    int colour = 15;
    bool hostile = false;
};

struct RADAR_AIRFIELD {
    // The offset from the described object (world x, y).
    float dx = 0.0f, dy = 0.0f;
    float radius = 0.0f;
    int colour = 15;  // its side's radar colour
};

struct RADAR_VIEW {
    int width = 800;
    int height = 600;
    // The described object's horizontal forward axis (model row 1), and row 2
    // for a plane pointing straight up.
    float forwardX = 0.0f, forwardY = 1.0f;
    float upX = 0.0f, upY = 0.0f;
    // A plane: its heading in whole degrees is shown.
    bool plane = true;
    int heading = 0;
    std::string gridPlace;
    bool autoRange = false;
    std::vector<RADAR_AIRFIELD> airfields;
    std::vector<RADAR_UNIT> units;
};

// The first of 330, 730, 1140, 1540, 1940 that reaches the distance, else 6.
int RadarRangeFor(float distance);

class FULL_SCREEN_RADAR {
public:
    // R x 800 / s in floating point (world units per pixel).
    static float Scale(int range, int width);
    void Draw(SCREEN_MANAGER& screen, const RADAR_VIEW& view);
    int Range() const { return range_; }
    // The airfields the last Draw showed.
    int LastAirfields() const { return airfields_; }
    void SetRange(int range) { range_ = range < 1 ? 1 : range > kRadarRanges ? kRadarRanges : range; }

private:
    // The airfields as circles clipped to the radar square.
    void DrawAirfields(SCREEN_MANAGER& screen, const RADAR_VIEW& view, float fx, float fy, float scale);

    int range_ = kRadarRanges;
    int airfields_ = 0;
};

}  // namespace COCKPIT
