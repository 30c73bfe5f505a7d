/*
 * Keeps radars listed under the wrapped squares they reach, so a coverage question reads one list.
 * The grid owns them in owned_; the squares and the register hold bare pointers to the same
 * objects, so RemoveRadar clears both before the deletion. File and Unfile each work out the
 * squares from position and range, which must therefore still give the same squares when a radar
 * is unfiled. MoveRadar keeps to this by unfiling at the old position before it stores the new
 * one.
 */
#include "world/grids/radar_grid.h"

#include <algorithm>
#include <cmath>

#include "core/base/debug_log.h"

namespace {

// A coordinate truncated to an integer; values beyond the int range (and
// NaN) are held at its ends so the shifts below stay defined.
int TruncatedCoordinate(float v) {
    // The comparison is negated so that NaN enters this branch too, where v == v tells it apart
    // and gives 0.
    if (!(v > -2147483520.0f))
        return v == v ? -2147483647 - 1 : 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    return static_cast<int>(v);
}

int Wrap(int v) {
    return v & (VEX_RADAR_GRID::kSide - 1);
}

}  // namespace

// Nothing is unfiled first, so a grid dropped with radars in it logs a line for each square that
// lists them.
VEX_RADAR_GRID::~VEX_RADAR_GRID() {
    for (int square = 0; square < kSquares; ++square) {
        const std::size_t count = squares_[static_cast<std::size_t>(square)].size();
        if (count != 0)
            DebugLogPrintf(nullptr, "Have radars in square %i, n=%i\n", square, static_cast<int>(count));
    }
}

int VEX_RADAR_GRID::SquareOf(float v) {
    // The shift and mask wrap negatives as well: -1 shifts to -1 and masks to 31.
    return Wrap(TruncatedCoordinate(v) >> kSquareShift);
}

// Rounds up to whole squares: a range of 8192 gives 1 and 8193 gives 2. The sum is 64-bit because
// a range held at the int maximum plus 8191 would overflow an int.
int VEX_RADAR_GRID::Reach(float range) {
    // A reach of 16 covers every row and column already (the edge one twice,
    // as it is visited from both sides); a larger one only repeats them.
    const long long reach = (static_cast<long long>(TruncatedCoordinate(range)) + 8191) >> kSquareShift;
    return static_cast<int>(std::min<long long>(reach, kSide / 2));
}

void VEX_RADAR_GRID::File(VEX_RADAR* radar, float x, float y) {
    const int column = SquareOf(x), row = SquareOf(y), reach = Reach(radar->range);
    for (int r = row - reach; r <= row + reach; ++r)
        for (int c = column - reach; c <= column + reach; ++c)
            squares_[static_cast<std::size_t>(Wrap(r) * kSide + Wrap(c))].push_back(radar);
}

void VEX_RADAR_GRID::Unfile(VEX_RADAR* radar, float x, float y) {
    const int column = SquareOf(x), row = SquareOf(y), reach = Reach(radar->range);
    for (int r = row - reach; r <= row + reach; ++r)
        for (int c = column - reach; c <= column + reach; ++c) {
            std::vector<VEX_RADAR*>& square = squares_[static_cast<std::size_t>(Wrap(r) * kSide + Wrap(c))];
            // One entry goes per visit, so a radar listed twice in a square by a reach of 16 is
            // also taken out twice.
            const auto found = std::find(square.begin(), square.end(), radar);
            if (found != square.end())
                square.erase(found);
        }
}

VEX_RADAR* VEX_RADAR_GRID::AddRadar(std::unique_ptr<VEX_RADAR> radar) {
    if (radar == nullptr)
        return nullptr;
    VEX_RADAR* filed = radar.get();
    owned_.push_back(std::move(radar));
    File(filed, filed->x, filed->y);
    return filed;
}

void VEX_RADAR_GRID::RemoveRadar(VEX_RADAR* radar) {
    // The pointer is only compared here, so one the grid does not hold is never read through.
    const auto owned =
        std::find_if(owned_.begin(), owned_.end(),
                     [radar](const std::unique_ptr<VEX_RADAR>& held) { return held.get() == radar; });
    if (owned == owned_.end())
        return;
    // Unfile reads the radar's position and range, so the owning entry is erased last.
    Unfile(radar, radar->x, radar->y);
    register_.erase(std::remove(register_.begin(), register_.end(), radar), register_.end());
    owned_.erase(owned);
}

VEX_RADAR* VEX_RADAR_GRID::Registered(int owner, int kind) const {
    for (VEX_RADAR* radar : register_)
        if (radar->owner == owner && radar->kind == kind)
            return radar;
    return nullptr;
}

void VEX_RADAR_GRID::Unregister(VEX_RADAR* radar) {
    register_.erase(std::remove(register_.begin(), register_.end(), radar), register_.end());
}

// A waiting radar comes back with its old position, camp and range; those arguments apply only to
// a new one. As it leaves the register, the next call for the same owner and kind makes another.
VEX_RADAR* VEX_RADAR_GRID::GetRadar(float x, float y, int camp, float range, int owner, int kind) {
    if (owner >= 0) {
        if (VEX_RADAR* waiting = Registered(owner, kind)) {
            register_.erase(std::find(register_.begin(), register_.end(), waiting));
            return waiting;
        }
    }
    auto radar = std::make_unique<VEX_RADAR>();
    // Filing uses the position and range, so they are set before AddRadar.
    radar->x = x, radar->y = y, radar->camp = camp, radar->range = range;
    radar->owner = owner, radar->kind = kind;
    VEX_RADAR* made = AddRadar(std::move(radar));
    if (owner >= 0)
        register_.push_back(made);
    return made;
}

void VEX_RADAR_GRID::RemoveUnseen(int kind, std::uint32_t now) {
    // Collected first, since RemoveRadar erases from the register this loop walks.
    std::vector<VEX_RADAR*> unseen;
    for (VEX_RADAR* radar : register_)
        if (radar->kind == kind && radar->lastSeen != now)
            unseen.push_back(radar);
    for (VEX_RADAR* radar : unseen) RemoveRadar(radar);
}

namespace {

std::unique_ptr<VEX_RADAR_GRID>& Current() {
    static std::unique_ptr<VEX_RADAR_GRID> grid;
    return grid;
}

}  // namespace

VEX_RADAR_GRID* CurrentRadarGrid() {
    return Current().get();
}

// The grid held before is deleted with its radars, so pointers taken from it end here.
void SetCurrentRadarGrid(std::unique_ptr<VEX_RADAR_GRID> grid) {
    Current() = std::move(grid);
}

void VEX_RADAR_GRID::MoveRadar(VEX_RADAR* radar, float x, float y) {
    if (radar == nullptr)
        return;
    // The filed squares depend only on the radar's own square and its range, so a move within the
    // square leaves the lists right.
    const bool sameSquare = SquareIndex(x, y) == SquareIndex(radar->x, radar->y);
    if (!sameSquare)
        Unfile(radar, radar->x, radar->y);
    radar->x = x;
    radar->y = y;
    if (!sameSquare)
        File(radar, x, y);
}

bool VEX_RADAR_GRID::Covered(float x, float y, std::uint32_t campMask) const {
    for (const VEX_RADAR* radar : Square(SquareIndex(x, y))) {
        // The camp bounds keep the shift defined; camp 3 tests the mask bit of value 8.
        if (!radar->active || radar->camp < 0 || radar->camp >= 32 || (campMask & (1u << radar->camp)) == 0)
            continue;
        // Distances do not wrap as squares do: a radar 262144 units away (32 squares) is listed
        // here too, but counts only if its range really reaches the point.
        const float dx = x - radar->x, dy = y - radar->y;
        if (dx * dx + dy * dy < radar->range * radar->range)
            return true;
    }
    return false;
}
