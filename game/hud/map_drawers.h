#pragma once

// The map view's background drawers: the texture made once, the small map
// rendered from the map camera, the big map's picture panned and zoomed,
// the queued 2D primitives moved into the texture and the texture put on
// the screen.

#include <memory>

#include "hud/map_view.h"

class TEXTURE_ANIMATION;

namespace MAPI {

class CREATE_TEXTURE : public BASE_MAP_DRAWER {
public:
    CREATE_TEXTURE() : BASE_MAP_DRAWER(1) {}
    void Draw(MAP& map) override;
};

class DRAW_INTO_TEXTURE_SMALL : public BASE_MAP_DRAWER {
public:
    DRAW_INTO_TEXTURE_SMALL() : BASE_MAP_DRAWER(1) {}
    void Draw(MAP& map) override;
};

class DRAW_INTO_TEXTURE_BIG : public BASE_MAP_DRAWER {
public:
    explicit DRAW_INTO_TEXTURE_BIG(MAP& map);
    ~DRAW_INTO_TEXTURE_BIG() override;
    void Draw(MAP& map) override;
    TEXTURE_ANIMATION* Picture() const { return picture_.get(); }

protected:
    // The view rectangle for the zoom level around the centre (map fractions).
    static void ZoomAround(MAP& map, float centreU, float centreV);
    // The whole region, or (unless the user dragged the view) the zoomed
    // view around the world point (the region centre when none).
    static void PlaceView(MAP& map, bool whole, const VECTOR3* centre);
    void DrawPicture(MAP& map);

private:
    // The terrain's map picture, loaded at the first draw (none when missing).
    std::unique_ptr<TEXTURE_ANIMATION> picture_;
    bool pictureTried_ = false;
};

class DRAW_INTO_TEXTURE_BIG_DLG : public DRAW_INTO_TEXTURE_BIG {
public:
    explicit DRAW_INTO_TEXTURE_BIG_DLG(MAP& map) : DRAW_INTO_TEXTURE_BIG(map) {}
    void Draw(MAP& map) override;
};

class PROCESS_SCREEN_MANAGER_BUFFER : public BASE_MAP_DRAWER {
public:
    PROCESS_SCREEN_MANAGER_BUFFER() : BASE_MAP_DRAWER(1) {}
    void Draw(MAP& map) override;
};

class PUT_TEXTURE_TO_SCREEN : public BASE_MAP_DRAWER {
public:
    PUT_TEXTURE_TO_SCREEN() : BASE_MAP_DRAWER(0) {}
    void Draw(MAP& map) override;
};

class PUT_TEXTURE_TO_SCREEN_DLG : public BASE_MAP_DRAWER {
public:
    PUT_TEXTURE_TO_SCREEN_DLG() : BASE_MAP_DRAWER(0) {}
    void Draw(MAP& map) override;
};

// A picture (and its alpha picture) as a texture animation; null without a
// renderer or when a file is missing.
std::unique_ptr<TEXTURE_ANIMATION> LoadMapPicture(const char* colour, const char* alpha);

// The system work area (usable display bounds); the screen size when the
// system does not answer.
void ReadWorkArea(int& width, int& height);

// The screen manager's target becomes the texture for the life of the object.
class TEXTURE_TARGET_SIZE {
public:
    explicit TEXTURE_TARGET_SIZE(const MAP& map);
    ~TEXTURE_TARGET_SIZE();
    TEXTURE_TARGET_SIZE(const TEXTURE_TARGET_SIZE&) = delete;
    TEXTURE_TARGET_SIZE& operator=(const TEXTURE_TARGET_SIZE&) = delete;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int savedWidth_ = 0, savedHeight_ = 0;
    int width_, height_;
};

}  // namespace MAPI
