#pragma once

// Map views: the terrain map of the loaded world with its grid, scenes,
// airfields, icons and live objects, drawn by a chain of small drawers run
// in list order. Pass 1 draws into the view's render texture (only while the
// view is dirty), pass 0 on the screen every frame the map is shown.
//
// All views share one map scale: 36000 or less is the small map (a live
// top-down render of the world from that height), above it the big map (the
// terrain's map picture at zoom level scale - 36000, from 1, the closest, to
// the zoom-level count, the whole region).
//
//     MAPI::MAP map(1, 0);                  // the in-flight map
//     map.SetScreenRect(0, 0, 480, 480);
//     map.DrawLayer(1);  /* world */  map.DrawLayer(0);

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"

class TEXTURE_ANIMATION;
namespace RENDER {
class TEXTURE;
}

namespace MAPI {

class MAP;
class DRAW_SCENES;

inline constexpr int kSmallMapLimit = 36000;

class BASE_MAP_DRAWER {
public:
    explicit BASE_MAP_DRAWER(int passKey) : passKey_(passKey) {}
    virtual ~BASE_MAP_DRAWER() = default;
    BASE_MAP_DRAWER(const BASE_MAP_DRAWER&) = delete;
    BASE_MAP_DRAWER& operator=(const BASE_MAP_DRAWER&) = delete;

    virtual void Draw(MAP& map) = 0;
    int PassKey() const { return passKey_; }
    int dirty = 1;

private:
    int passKey_;
};

// One entry of a game message 69 answer: a scene's state.
struct OBJECT_STATE {
    int scene;
    int state;
};
// One entry of a game message 71 answer: a scene's production.
struct OBJECT_PLACE {
    int scene;
    std::int32_t weights[3];
    std::int32_t amounts[3];
    std::int32_t percentages[3];
    std::int32_t levels[3];
};

class MAP {
public:
    // inFlight 1: the in-flight (or, with film 1, the film) map; 0: a dialog map.
    MAP(int inFlight, int film);
    ~MAP();
    MAP(const MAP&) = delete;
    MAP& operator=(const MAP&) = delete;

    void SetScreenRect(int left, int top, int width, int height);
    void Invalidate(int recentre);
    void DrawLayer(int passKey);
    void SetZoomMode(int mode);
    // Mouse input in screen pixels: a button event or a move.
    void SetZoomPoint(int x, int y, int buttonDown, int buttonEvent);
    void OnObjectStates(int count, const OBJECT_STATE* entries);
    void OnObjectPlaces(int count, const OBJECT_PLACE* entries);

    VECTOR3 WorldToView(const VECTOR3& point) const;
    // Screen pixel of a world point; answers 1.0 inside the screen rectangle.
    float WorldToScreen(const VECTOR3& point, int& x, int& y) const;
    // Big map: WorldToView; small map: the small-map matrix.
    VECTOR3 Project(const VECTOR3& point) const;

    // The in-flight map's screen rectangle: a square of the screen height
    // (1024 x 512 for a 1024 texture), centred.
    void SetInFlightScreenRect();
    // The view rectangle becomes the world's map region.
    void ViewWholeRegion();
    // The texture holder drawn over the screen rectangle, then the panel.
    void PutMapTexture();

    bool IsInFlight() const { return inFlight_ != 0; }
    bool IsFilm() const { return film_ != 0; }
    std::vector<std::unique_ptr<BASE_MAP_DRAWER>>& Drawers() { return drawers_; }

    RENDER::TEXTURE* Texture() const { return texture_.Get(); }
    TEXTURE_ANIMATION* Holder() const { return holder_.get(); }
    void SetTexture(RENDER::TEXTURE* texture);  // makes the holder too
    DRAW_SCENES* hoveredScenes = nullptr;

    int workWidth = 0, workHeight = 0;
    int zoomX = -1, zoomY = -1;
    int zoomMode = 0;
    int dirty = 1;
    int centreRequest = 0;
    float centreX = 0.0f, centreY = 0.0f;
    int textureWidth = 512, textureHeight = 512;
    int width = 0, height = 0, left = 0, top = 0;
    int manualView = 0;
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
    int savedHighlight = -1;

private:
    int inFlight_;
    int film_;
    std::vector<std::unique_ptr<BASE_MAP_DRAWER>> drawers_;
    GCPTR<RENDER::TEXTURE> texture_;
    std::unique_ptr<TEXTURE_ANIMATION> holder_;
};

// The program-wide map state.
struct MAP_STATE {
    int scale = 24000;
    int zoomLevels = 1;
    std::vector<MAP*> views;
    int highlightAirfields = 0;
    int blinkAirfield = -1;
    int blinkColour = 0;
    MATRIX4 smallMapMatrix = MATRIX4::Identity;
    int updateRequest = 0;
    bool updateSent = false;
    std::uint32_t lastUpdateSent = 0;
    bool panelFlushed = false;
    std::uint32_t lastPanelFlush = 0;
    int textureRedraws = 0;  // texture passes that drew, for the benchmarks
};
MAP_STATE& MapState();
// Back to the state at load (no views may exist).
void ResetMapState();

void ResetAllMaps(int recentre);
// The zoom level of a big-map scale (scale - 36000).
inline int ZoomLevel() {
    return MapState().scale - kSmallMapLimit;
}
inline bool IsBigMap() {
    return MapState().scale > kSmallMapLimit;
}

// What the map keys do to the scale (all views redrawn): a step closer or
// farther, the closest small map and the whole region.
void ScaleSmaller();
void ScaleLarger();
void ScaleToClosest();
void ScaleToWhole();
// The airfield highlight toggle flipped (when the game definition allows it).
void ToggleAirfieldHighlight();

// The map-update request (game message 26, one byte): at most once per
// 30000 ms unless forced; nothing while sending is stopped.
void RequestMapUpdate(int force);

// The texture made by the renderer failed: fatal, does not return.
[[noreturn]] void NoTextureMemory();

// Texture pixel of a view point for a w x h target.
inline int ViewToPixelX(float vx, int w) {
    return static_cast<int>((vx + 1.0f) * static_cast<float>(w) * 0.5f);
}
inline int ViewToPixelY(float vy, int h) {
    return static_cast<int>((1.0f - vy) * static_cast<float>(h) * 0.5f);
}

}  // namespace MAPI
