#include "planes/weapons/plane_air_targets.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "planes/core/plane.h"
#include "planes/damage/plane_parts.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

AIR_TARGET_INDEX::~AIR_TARGET_INDEX() = default;

namespace {

// Square cells over the ground's two axes; heights are left to the search.
constexpr double kCellSize = 1000.0;
// Cells further out than this are not kept: their planes (and those at no
// finite place) are answered to every search.
constexpr double kMaxCell = 16777216.0;
// A box over more cells than this along an axis is answered with the list.
constexpr double kMaxSpan = 16.0;

using CELL_KEY = std::uint64_t;

CELL_KEY KeyOf(std::int64_t cx, std::int64_t cy) {
    return (static_cast<CELL_KEY>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

// The cell along one axis, or false beyond the kept cells.
bool CellAlong(double v, std::int64_t& cell) {
    if (!std::isfinite(v))
        return false;
    const double c = std::floor(v / kCellSize);
    if (std::fabs(c) > kMaxCell)
        return false;
    cell = static_cast<std::int64_t>(c);
    return true;
}

// A box's reach along one axis, a little wider than the box so that a
// search's rounding never leaves a plane out.
double Slack(double centre, double halfSize) {
    return 1.0 + 1e-5 * (std::fabs(centre) + halfSize);
}

// How far the once-a-tick look at every plane's place fetches ahead.
constexpr std::size_t kSweepAhead = 16;

// The plane's note and its object's head, where the model's pointer lies.
void FetchPlane(const PLANE& plane) {
    __builtin_prefetch(&plane.gridPlace);
    const char* head = reinterpret_cast<const char*>(&plane);
    for (int line = 0; line < 3; ++line) __builtin_prefetch(head + 64 * line);
}

void FetchPlace(const PLANE& plane) {
    if (const OBJECT* model = plane.Model())
        __builtin_prefetch(&model->localMatrix.m[3][0]);
}

class PLANE_GRID : public AIR_TARGET_INDEX {
public:
    // A plane listed twice keeps the place of its first listing.
    void Enter(PLANE& plane) {
        if (Find(plane) != nullptr)
            return Moved(plane);
        std::uint32_t index = 0;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        ENTRY& entry = entries_[index];
        entry = ENTRY{};
        entry.order = nextOrder_++;
        entry.plane = &plane;
        plane.gridPlace = PLANE::GRID_PLACE{index, generation_};
        ++live_;
        Link(index, plane.GetPosition());
    }
    void Leave(const PLANE& plane) {
        ENTRY* entry = Find(plane);
        if (entry == nullptr)
            return;
        Unlink(*entry);
        entry->plane = nullptr;
        free_.push_back(plane.gridPlace.index);
        --live_;
    }
    void Moved(const PLANE& plane) {
        ENTRY* found = Find(plane);
        if (found == nullptr)
            return;
        ENTRY& entry = *found;
        const VECTOR3 p = plane.GetPosition();
        bool far = false;
        const CELL_KEY cell = CellOf(p, far);
        // A move within its cell changes no membership or order.
        if (far == entry.far && (far || cell == entry.cell)) {
            (*entry.members)[entry.slot].at = p;
            return;
        }
        Unlink(entry);
        Link(plane.gridPlace.index, p);
    }
    void Tick(std::uint32_t now) {
        if (ticked_ && now == tickTime_)
            return;
        ticked_ = true;
        tickTime_ = now;
        // Each plane's note and model lie far from the last one's: the
        // planes further on are fetched ahead, their models' places once
        // the plane itself has arrived.
        const std::vector<PLANE*>& list = InWorldList();
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kSweepAhead < count)
                FetchPlane(*list[i + kSweepAhead]);
            if (i + kSweepAhead / 2 < count)
                FetchPlace(*list[i + kSweepAhead / 2]);
            Moved(*list[i]);
        }
    }

    void PlanesAround(const VECTOR3& centre, float halfSize, std::vector<PLANE*>& out) override {
        out.clear();
        const std::vector<PLANE*>& list = InWorldList();
        if (live_ != list.size())
            Rebuild(list);
        std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (!std::isfinite(centre.z) || !Range(centre.x, halfSize, x0, x1) ||
            !Range(centre.y, halfSize, y0, y1)) {
            out = list;
            return;
        }
        const double h = halfSize;
        const double reach[3] = {h + Slack(centre.x, h), h + Slack(centre.y, h), h + Slack(centre.z, h)};
        // Each cell's members inside the box, a run in the list's order;
        // without branches, as about half of them lie outside.
        FindCells(x0, x1, y0, y1);
        std::size_t kept = 0;
        runEnds_.clear();
        for (const std::vector<MEMBER>* cell : rangeCells_) {
            if (hits_.size() < kept + cell->size())
                hits_.resize(kept + cell->size() + 64);
            HIT* hit = hits_.data();
            for (const MEMBER& m : *cell) {
                const bool inside = (std::fabs(static_cast<double>(m.at.x) - centre.x) <= reach[0]) &
                                    (std::fabs(static_cast<double>(m.at.y) - centre.y) <= reach[1]) &
                                    (std::fabs(static_cast<double>(m.at.z) - centre.z) <= reach[2]);
                hit[kept] = HIT{m.order, m.plane};
                kept += static_cast<std::size_t>(inside);
            }
            if (kept != (runEnds_.empty() ? 0 : runEnds_.back()))
                runEnds_.push_back(kept);
        }
        // The planes off the grid are answered to every search.
        if (!far_.empty()) {
            if (hits_.size() < kept + far_.size())
                hits_.resize(kept + far_.size() + 64);
            for (const MEMBER& m : far_) hits_[kept++] = HIT{m.order, m.plane};
            runEnds_.push_back(kept);
        }
        const HIT* merged = MergeRuns();
        out.resize(kept);
        for (std::size_t i = 0; i < kept; ++i) out[i] = merged[i].plane;
    }

private:
    // A plane in a cell with the place it had when last told; each cell
    // keeps its members in the list's order.
    struct MEMBER {
        std::uint64_t order;
        PLANE* plane;
        VECTOR3 at;
        std::uint32_t entry;  // its entry's index
    };
    struct ENTRY {
        std::uint64_t order = 0;
        PLANE* plane = nullptr;  // null: a free entry
        CELL_KEY cell = 0;
        bool far = false;
        std::vector<MEMBER>* members = nullptr;  // its cell's (kept while it has members)
        std::size_t slot = 0;                    // its place among them
    };
    // A member found inside a search's box.
    struct HIT {
        std::uint64_t order;
        PLANE* plane;
    };

    // The plane's entry: its own note is trusted only while it names an
    // entry of this generation that names the plane back.
    ENTRY* Find(const PLANE& plane) {
        const PLANE::GRID_PLACE place = plane.gridPlace;
        if (place.generation != generation_ || place.index >= entries_.size())
            return nullptr;
        ENTRY& entry = entries_[place.index];
        return entry.plane == &plane ? &entry : nullptr;
    }
    static CELL_KEY CellOf(const VECTOR3& p, bool& far) {
        std::int64_t cx = 0, cy = 0;
        far = !CellAlong(p.x, cx) || !CellAlong(p.y, cy);
        return far ? 0 : KeyOf(cx, cy);
    }
    // The cells a box reaches along one axis.
    static bool Range(float centre, float halfSize, std::int64_t& first, std::int64_t& last) {
        const double c = centre, h = halfSize;
        if (!std::isfinite(c) || !std::isfinite(h) || h < 0.0)
            return false;
        const double slack = Slack(c, h);
        if (!CellAlong(c - h - slack, first) || !CellAlong(c + h + slack, last))
            return false;
        return static_cast<double>(last - first) < kMaxSpan;
    }
    // The members from slot on were moved; their entries follow them.
    void Renumber(std::vector<MEMBER>& members, std::size_t slot) {
        for (std::size_t i = slot; i < members.size(); ++i) entries_[members[i].entry].slot = i;
    }
    // The member goes in its place in the cell's order (a plane taken back
    // into the list comes last, a moving one anywhere). A map's values keep
    // their addresses while it grows.
    void Link(std::uint32_t index, const VECTOR3& at) {
        ENTRY& entry = entries_[index];
        entry.cell = CellOf(at, entry.far);
        if (entry.far) {
            entry.members = &far_;
        } else {
            const auto [it, made] = cells_.try_emplace(entry.cell);
            entry.members = &it->second;
            cellsVersion_ += made ? 1 : 0;
        }
        std::vector<MEMBER>& members = *entry.members;
        const auto place =
            std::upper_bound(members.begin(), members.end(), entry.order,
                             [](std::uint64_t order, const MEMBER& m) { return order < m.order; });
        const std::size_t slot = static_cast<std::size_t>(place - members.begin());
        members.insert(place, MEMBER{entry.order, entry.plane, at, index});
        Renumber(members, slot);
    }
    void Unlink(const ENTRY& entry) {
        std::vector<MEMBER>& members = *entry.members;
        const std::size_t slot = entry.slot;
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(slot));
        Renumber(members, slot);
        if (!entry.far && members.empty()) {
            cells_.erase(entry.cell);
            ++cellsVersion_;
        }
    }
    // The kept cells x0..x1 by y0..y1. The gunners of one plane (and its
    // neighbours) search the same cells one after another, so the last
    // look stands while no cell was made or emptied.
    void FindCells(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
        const std::int64_t range[4] = {x0, x1, y0, y1};
        if (foundVersion_ == cellsVersion_ && std::equal(range, range + 4, foundRange_))
            return;
        rangeCells_.clear();
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy) {
                const auto it = cells_.find(KeyOf(cx, cy));
                if (it != cells_.end())
                    rangeCells_.push_back(&it->second);
            }
        std::copy(range, range + 4, foundRange_);
        foundVersion_ = cellsVersion_;
    }
    // The hits' runs (each in the list's order, ending at runEnds_) merged
    // into one, two at a time; the merged hits.
    const HIT* MergeRuns() {
        HIT* from = hits_.data();
        if (runEnds_.size() <= 1)
            return from;
        if (spare_.size() < hits_.size())
            spare_.resize(hits_.size());
        HIT* to = spare_.data();
        const auto earlier = [](const HIT& a, const HIT& b) { return a.order < b.order; };
        while (runEnds_.size() > 1) {
            std::size_t begin = 0, runs = 0;
            for (std::size_t r = 0; r < runEnds_.size(); r += 2) {
                const std::size_t middle = runEnds_[r];
                const std::size_t end = r + 1 < runEnds_.size() ? runEnds_[r + 1] : middle;
                std::merge(from + begin, from + middle, from + middle, from + end, to + begin, earlier);
                runEnds_[runs++] = end;
                begin = end;
            }
            runEnds_.resize(runs);
            std::swap(from, to);
        }
        return from;
    }
    // Every plane of the list again, numbered in its order; the planes'
    // notes of the old generation no longer count.
    void Rebuild(const std::vector<PLANE*>& list) {
        entries_.clear();
        free_.clear();
        live_ = 0;
        cells_.clear();
        far_.clear();
        ++cellsVersion_;
        if (++generation_ == 0)
            generation_ = 1;
        for (PLANE* plane : list) Enter(*plane);
    }

    std::vector<ENTRY> entries_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::uint32_t generation_ = 1;  // a plane's note of 0 is never good
    std::unordered_map<CELL_KEY, std::vector<MEMBER>> cells_;
    std::vector<MEMBER> far_;
    std::vector<const std::vector<MEMBER>*> rangeCells_;
    std::vector<HIT> hits_, spare_;
    std::vector<std::size_t> runEnds_;
    std::uint64_t cellsVersion_ = 1, foundVersion_ = 0;
    std::int64_t foundRange_[4] = {};
    std::uint64_t nextOrder_ = 0;
    std::uint32_t tickTime_ = 0;
    bool ticked_ = false;
};

PLANE_GRID& Grid() {
    static PLANE_GRID grid;
    return grid;
}

AIR_TARGET_INDEX*& Installed() {
    static AIR_TARGET_INDEX* index = nullptr;
    return index;
}

}  // namespace

AIR_TARGET_INDEX& AirTargetIndex() {
    return Installed() != nullptr ? *Installed() : Grid();
}

void SetAirTargetIndex(AIR_TARGET_INDEX* index) {
    Installed() = index;
}

void NoteEnteredWorld(PLANE& plane) {
    Grid().Enter(plane);
}

void NoteLeftWorld(const PLANE& plane) {
    Grid().Leave(plane);
}

void NoteMoved(const PLANE& plane) {
    Grid().Moved(plane);
}

void NoteGameTime(std::uint32_t now) {
    Grid().Tick(now);
}

}  // namespace PLANES
