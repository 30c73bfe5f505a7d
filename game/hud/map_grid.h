#pragma once

// The grid drawers of the map views: the 2048-unit cell lines (or, with the
// world's grid owner table, every cell outlined in the colour of the camp
// owning it) and the row and column labels, queued on the screen manager
// in texture pixels.

#include "hud/map_view.h"

namespace MAPI {

class DRAW_MAP_GRID : public BASE_MAP_DRAWER {
public:
    DRAW_MAP_GRID(int lineColour, int labelColour, int step)
        : BASE_MAP_DRAWER(1), lineColour_(lineColour), labelColour_(labelColour), step_(step) {}
    void DrawGrid(int big, MAP& map);
    int Step() const { return step_; }

protected:
    int lineColour_;
    int labelColour_;
    int step_;
};

class DRAW_MAP_GRID_SMALL : public DRAW_MAP_GRID {
public:
    using DRAW_MAP_GRID::DRAW_MAP_GRID;
    void Draw(MAP& map) override;
};

class DRAW_MAP_GRID_BIG : public DRAW_MAP_GRID {
public:
    using DRAW_MAP_GRID::DRAW_MAP_GRID;
    void Draw(MAP& map) override;
};

class DRAW_MAP_GRID_BIG_DLG : public DRAW_MAP_GRID {
public:
    using DRAW_MAP_GRID::DRAW_MAP_GRID;
    void Draw(MAP& map) override;
};

}  // namespace MAPI
