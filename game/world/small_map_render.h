#pragma once

// The program-wide switch of the small map's render: on while the small map
// draws the world into its texture. Effects that advance with the frames (a
// ship's wake) leave that extra render alone, so that they step once a
// frame and are not drawn into the map.

namespace WORLD_RENDER {

void SetSmallMapDrawing(bool on);
bool SmallMapDrawing();

// On for its life; gives back the state it found.
class SMALL_MAP_DRAWING {
public:
    SMALL_MAP_DRAWING() : before_(SmallMapDrawing()) { SetSmallMapDrawing(true); }
    ~SMALL_MAP_DRAWING() { SetSmallMapDrawing(before_); }
    SMALL_MAP_DRAWING(const SMALL_MAP_DRAWING&) = delete;
    SMALL_MAP_DRAWING& operator=(const SMALL_MAP_DRAWING&) = delete;

private:
    bool before_;
};

}  // namespace WORLD_RENDER
