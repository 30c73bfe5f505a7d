#pragma once

// Object tags and distant-object markers over the 3D view. A tag is a short
// text written next to a plane or ground unit, from the game definition's
// tag ranges and the player's tag flags; the padlocked target keeps its
// brackets up to the padlock range. Markers are small grey squares where a
// plane or tank would be too small to see, sent to the renderer in one draw
// a frame. What is known of each object comes as a plain record
// (TAG_SUBJECT), filled by whoever knows the object and the view.

#include <cstdint>
#include <string>

#include "core/containers/array.h"
#include "render/device/render_interface.h"

class SCREEN_MANAGER;

namespace COCKPIT {

struct TAG_SETTINGS {
    float planeTag = 3000.0f;
    float otherTag = 2000.0f;
    float padlock = 5000.0f;
    float fighterMarker = 6000.0f;
    float bomberMarker = 10000.0f;
    float tankMarker = 3000.0f;
    std::uint32_t tagFlags = 1;
    bool padlockMarker = true;
    // The view is a pilot-eye or turret view.
    bool pilotEyeView = false;
    int width = 800;
    int height = 600;
    int font = 2;
};

// Tags show at any distance with this flag.
inline constexpr std::uint32_t kTagAnyDistance = 0x800;
inline constexpr float kTagLimit = 40000.0f;
inline constexpr std::uint32_t kMarkerColour = 0xff323232u;

struct SCREEN_POINT2 {
    float x = 0.0f, y = 0.0f;
};

struct TAG_SUBJECT {
    bool plane = false;
    // Object kind (2, 3, 4, 15 and 17 stand on the ground).
    int kind = 0;
    // Planes: the flight model's motion state and the height above ground.
    int motionState = 1;
    float heightAboveGround = 100.0f;
    bool cameraObject = false;
    bool padlockTarget = false;
    bool hiddenByClouds = false;
    // The camera distance.
    float distance = 0.0f;
    // The view position: x, y in -1..1, z in 0..1.
    float viewX = 0.0f, viewY = 0.0f, viewZ = 0.5f;
    // The view scale (the projected width in normalised screen units).
    float viewScale = 0.0f;
    // The anchors projected to pixels: above the object (its height times
    // 0.75 for a plane, 1.0 otherwise), at 0.8 of its second size, and its
    // model position.
    SCREEN_POINT2 topAnchor, sizeAnchor, centre;
    int colour = 15;
    // The tag text for the distance (empty: none).
    std::string text;
};

// What a tag draws, once decided.
struct TAG_PLACEMENT {
    bool text = false;
    bool padlock = false;
    int x = 0, y = 0;
    std::string shown;
};

bool OnTheGround(const TAG_SUBJECT& subject);
// The decision and the place of one object's tag (text drawn or not, the
// brackets or not), measured in the screen's tag font.
TAG_PLACEMENT PlaceObjectTag(SCREEN_MANAGER& screen, const TAG_SUBJECT& subject,
                             const TAG_SETTINGS& settings);
// Draws the tag's text in the tag font; answers the placement.
TAG_PLACEMENT DrawObjectTag(SCREEN_MANAGER& screen, const TAG_SUBJECT& subject, const TAG_SETTINGS& settings);

// The markers of one frame.
class DISTANT_MARKERS {
public:
    // A plane within its class's range, shown, not hidden, with a view scale
    // above 0 and at most minViewScale: a square of half-size minViewScale / 2.
    void AddPlane(const TAG_SUBJECT& plane, bool bomber, float minViewScale, const TAG_SETTINGS& settings);
    // A tank within range that would cover one pixel: a square of half-size scale / 2.
    void AddTank(const TAG_SUBJECT& tank, const TAG_SETTINGS& settings);
    // One draw of every square through the renderer, then empty.
    void Draw();
    const CORE::ARRAY<RENDER::VERTEX2D>& Vertices() const { return vertices_; }

private:
    void AddSquare(float x, float y, float half);

    CORE::ARRAY<RENDER::VERTEX2D> vertices_;
};

}  // namespace COCKPIT
