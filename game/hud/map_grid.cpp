/*
 * Draws the map's grid lines with their column letters and row numbers into the map texture.
 * DrawGrid projects every step-th line to pixels, first the columns and then the rows, and
 * collects labels on the way. With a usable owner table the lines are not drawn at once: the
 * passes fill in cell rectangles that are later outlined in their owners' colours. The row pass
 * completes only cells the column pass has opened, so their order matters. The three Draw methods
 * choose the map kind and the step.
 */
#include "hud/map_grid.h"

#include <algorithm>
#include <vector>

#include "base/texture_reduction.h"
#include "hud/map_coords.h"
#include "hud/map_drawers.h"
#include "hud/map_world.h"
#include "screen2d/managers/screen_manager.h"

namespace MAPI {

namespace {

constexpr int kCell = 2048;
// A line projected further out than this many pixels is not used, and it ends its pass.
constexpr int kFarLimit = 40000;

// The state goes from 0 to 1 when the column pass sets left and right, and to 2 when the row pass
// adds top, bottom and owner. Only cells in state 2 are drawn.
struct GRID_CELL {
    int left, top, right, bottom;
    int owner = 255;
    int state = 0;
};

// Either column or row is -1, which tells the two kinds of label apart.
struct LABEL {
    int column, row;
    int left, right, top, bottom;
};

struct PIXEL {
    int x, y;
};

// Holds references to the screen and the map, so it must not outlive the DrawGrid call that makes
// it.
class GRID_PAINTER {
public:
    GRID_PAINTER(SCREEN_MANAGER& screen, MAP& map, int big, int w, int h, int lineColour)
        : screen_(screen), map_(map), big_(big), w_(w), h_(h), line_(lineColour) {}

    // The small map uses the matrix stored by its last rendering, so that must have happened
    // before; the big map uses the map's current view rectangle.
    PIXEL Project(float x, float y) const {
        VECTOR3 view;
        const VECTOR3 point{x, y, 0.0f};
        if (big_ != 0)
            view = map_.WorldToView(point);
        else
            MatrixTransformPoint(view, point, MapState().smallMapMatrix);
        return {ViewToPixelX(view.x, w_), ViewToPixelY(view.y, h_)};
    }

    SCREEN_MANAGER& screen_;
    MAP& map_;
    int big_, w_, h_, line_;
};

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

void DRAW_MAP_GRID::DrawGrid(int big, MAP& map) {
    MAP_WORLD& world = MAP_WORLD::Current();
    SCREEN_MANAGER* screen = world.Screen();
    const int size2 = world.Constants().worldSize2;
    // Below 11 the world is smaller than one cell; the upper limit of 24 already means 8192 cells
    // a side. Clearing dirty keeps the drawer from trying again until it is marked anew.
    if (screen == nullptr || size2 < 11 || size2 > 24) {
        dirty = 0;
        return;
    }
    const std::vector<std::uint8_t>* owners = world.GridOwnerTable();
    TEXTURE_TARGET_SIZE target(map);
    const int w = target.Width(), h = target.Height();
    const GRID_PAINTER painter(*screen, map, big, w, h, lineColour_);
    // Size 18 gives 128 cells a side and a half of 131072 units.
    const int n = 1 << (size2 - 11);
    const float half = static_cast<float>(1 << (size2 - 1));
    // A table with fewer than n * n entries is ignored and plain lines are drawn, so the indexing
    // below stays in range.
    const bool table = owners != nullptr && owners->size() >= static_cast<std::size_t>(n) * n;
    std::vector<GRID_CELL> cells(table ? static_cast<std::size_t>(n) * n : 0, GRID_CELL{0, 0, w - 1, h - 1});
    std::vector<LABEL> labels;
    bool smallFont = false;
    const int step = std::max(1, step_);

    // Line k is the right border of column k, which has index k - 1. With a step of 4 the first
    // closed column is 4: its cells span all four columns and its label is " D".
    auto closeColumn = [&](int k, int previous, int px, int y) {
        if (table && k - 1 < n)
            for (int row = 0; row < n; ++row) {
                GRID_CELL& cell = cells[static_cast<std::size_t>(row) * n + (k - 1)];
                cell.left = previous;
                cell.right = px;
                cell.state = 1;
            }
        labels.push_back({k, -1, previous, px, y, y});
        // One label too wide for its column switches all labels to the smaller font.
        if (!smallFont && screen->GetTextWidth(2, MapColumnLetters(k)) >= px - previous)
            smallFont = true;
    };
    int previous = 0;
    for (int k = 0; k <= n; k += step) {
        const float x = -half + static_cast<float>(k) * kCell;
        const PIXEL top = painter.Project(x, half), bottom = painter.Project(x, -half);
        const bool farOk = Within(top.y, -kFarLimit, kFarLimit) && Within(bottom.y, -kFarLimit, kFarLimit);
        // Skipped lines leave previous at 0, so the first visible column starts at the view's left
        // edge.
        if (farOk && top.x < 0)
            continue;  // left of the view: the next line may show
        if (farOk && top.x < w) {
            const int ty = std::clamp(top.y, 0, h - 1), by = std::clamp(bottom.y, 0, h - 1);
            if (!table)
                screen->DrawVLine(top.x, ty, by - ty, lineColour_);
            if (k > 0)
                closeColumn(k, previous, top.x, ty + 1);
            previous = k == 0 ? std::max(top.x, 0) : top.x;
        } else {
            // The first line past the right edge closes the partly visible column at the last
            // pixel; the pass ends here, as further lines lie still further right.
            if (farOk && top.x >= w && k > 0)
                closeColumn(k, previous, w - 1, std::clamp(top.y, 0, h - 1) + 1);
            break;
        }
    }

    // Works like closeColumn for rows, but touches only cells in state 1, which leaves out columns
    // outside the view.
    auto closeRow = [&](int k, int previous, int py, int x) {
        if (table && k - 1 < n)
            for (int column = 0; column < n; ++column) {
                GRID_CELL& cell = cells[static_cast<std::size_t>(k - 1) * n + column];
                if (cell.state != 1)
                    continue;
                cell.top = previous;
                cell.bottom = py;
                cell.owner = (*owners)[static_cast<std::size_t>(k - 1) * n + column];
                cell.state = 2;
            }
        labels.push_back({-1, k, x, x, previous, py});
    };
    previous = 0;
    for (int k = 0; k <= n; k += step) {
        const float y = half - static_cast<float>(k) * kCell;
        const PIXEL leftEnd = painter.Project(-half, y), rightEnd = painter.Project(half, y);
        const bool farOk =
            Within(leftEnd.x, -kFarLimit, kFarLimit) && Within(rightEnd.x, -kFarLimit, kFarLimit);
        if (farOk && leftEnd.y < 0)
            continue;  // above the view
        if (farOk && leftEnd.y < h) {
            const int lx = std::clamp(leftEnd.x, 0, w - 1), rx = std::clamp(rightEnd.x, 0, w - 1);
            if (!table)
                screen->DrawHLine(leftEnd.y, lx, rx - lx, lineColour_);
            if (k > 0)
                closeRow(k, previous, leftEnd.y, lx + 2);
            previous = k == 0 ? std::max(leftEnd.y, 0) : leftEnd.y;
        } else {
            // The row cut off by the lower edge is closed at the last pixel, like the last column.
            if (farOk && leftEnd.y >= h && k > 0)
                closeRow(k, previous, h - 1, std::clamp(leftEnd.x, 0, w - 1) + 2);
            break;
        }
    }

    for (const GRID_CELL& cell : cells) {
        if (cell.state != 2 || cell.left == cell.right || cell.top == cell.bottom)
            continue;
        // Owner 0 takes the plain line colour; others map to a palette entry, for example owner 2
        // to 35.
        const int colour = cell.owner != 0 ? cell.owner + 33 : lineColour_;
        const int cw = cell.right - cell.left, ch = cell.bottom - cell.top;
        // A side on the edge of the view is usually where the cell was cut off, so no border is
        // drawn there.
        if (cell.bottom != h - 1)
            screen->DrawHLine(cell.bottom, cell.left, cw, colour);
        if (cell.right != w - 1)
            screen->DrawVLine(cell.right, cell.top, ch, colour);
        if (cell.left != 0)
            screen->DrawVLine(cell.left, cell.top, ch, colour);
        if (cell.top != 0)
            screen->DrawHLine(cell.top, cell.left, cw, colour);
    }

    const int font = smallFont ? 10 : 2;
    const int fontHeight = screen->GetFontHeight(font);
    for (const LABEL& label : labels) {
        if (label.column >= 0) {
            // Leaves out labels of columns without width and those whose text would reach the
            // lower edge.
            if (label.right <= label.left || fontHeight + label.top + 1 >= h)
                continue;
            const char* text = MapColumnLetters(label.column);
            // Centres the text: between 100 and 160 a text 12 pixels wide starts at 100 + 48 / 2 =
            // 124.
            const int x =
                std::max(0, label.left + (label.right - label.left - screen->GetTextWidth(font, text)) / 2);
            screen->DrawText(font, labelColour_, x, std::max(0, label.top), text);
        } else {
            const char* text = MapRowNumber(label.row);
            if (label.bottom <= label.top || screen->GetTextWidth(font, text) + label.left + 1 >= w)
                continue;
            const int y = std::max(0, label.top + (label.bottom - label.top - fontHeight) / 2);
            screen->DrawText(font, labelColour_, std::max(0, label.left), y, text);
        }
    }
    dirty = 0;
}

namespace {

// The step grows with the zoom level: multiplier 8 with 8 levels gives 8 at level 8, 2 at level 2
// and 1 at level 1. It never falls below 1, which would stall the line loops.
int BigStep(int multiplier) {
    const int levels = std::max(1, MapState().zoomLevels);
    return std::max(1, ZoomLevel() * multiplier / levels);
}

}  // namespace

void DRAW_MAP_GRID_SMALL::Draw(MAP& map) {
    if (IsBigMap() || dirty == 0)
        return;
    step_ = 1;
    DrawGrid(0, map);
}

void DRAW_MAP_GRID_BIG::Draw(MAP& map) {
    if (!IsBigMap() || dirty == 0)
        return;
    // The smaller multiplier offsets the smaller cell count: at the widest zoom, size 17 has 64 /
    // 4 = 16 columns and size 18 has 128 / 8 = 16.
    step_ = BigStep(MAP_WORLD::Current().Constants().worldSize2 < 18 ? 4 : 8);
    DrawGrid(1, map);
}

void DRAW_MAP_GRID_BIG_DLG::Draw(MAP& map) {
    if (!IsBigMap() || dirty == 0)
        return;
    // Twice the in-flight multipliers, so the dialog's grid has about half as many lines at the
    // same zoom level.
    step_ = BigStep(MAP_WORLD::Current().Constants().worldSize2 < 18 ? 8 : 16);
    DrawGrid(1, map);
}

}  // namespace MAPI
