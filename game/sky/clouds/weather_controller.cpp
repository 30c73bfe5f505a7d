/*
 * Keeps a round field of drifting clouds about the camera and mirrors it into the scene. OnCamera
 * drives it: Step shifts the grid of cells with the camera, extends the recorded winds, and moves,
 * bears and removes clouds; ApplyToScene then creates, places, shows or hides their scene objects.
 * Stored positions change only in whole slots of 10 seconds, and the movement in between goes into
 * the object's matrix alone. Going back in time takes the same winds off again. A record holds the
 * pointer to its object, so it is released before it is erased.
 */
#include "sky/clouds/weather_controller.h"

#include <algorithm>
#include <cmath>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "defs/game_def.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "sky/clouds/particle_clouds.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/sky_locked_variable.h"

namespace SKY {

namespace {

constexpr std::int32_t kSlot = 10;
// 30 slots of 10 seconds cover kCloudLife, so clouds born before them are already dead.
constexpr std::int32_t kGeneratedSlots = 30;
constexpr std::int32_t kCloudLife = 300;
constexpr float kLeastViewDistance = 4000.0f;

std::int32_t FloorSlot(std::int32_t t) {
    // C++ remainders of negative numbers are negative or zero, so they are brought into 0..9
    // first: 27 gives 20 and -3 gives -10, where plain truncation would give 0.
    return t >= 0 ? t - t % kSlot : t - ((t % kSlot) + kSlot) % kSlot;
}

}  // namespace

// The wind is cloned because UpdateHistory runs it on slot times, past ones included, which would
// disturb a model in use elsewhere.
VEX_WEATHER_CONTROLLER::VEX_WEATHER_CONTROLLER(const CLOUD_PARAMETERS& parameters, float lower, float upper,
                                               const WIND& wind)
    : generator_(parameters, lower, upper), wind_(wind.Clone()) {
    CONSOLE::RegisterVariable("vex_clouds", "",
                              SKY_LOCKED_SWITCH(&cloudsOn_, "vex_clouds", kCloudsSetBySession), 1);
    CONSOLE::RegisterVariable(
        "vex_clouds_hide_invis", "",
        SKY_LOCKED_SWITCH(&hideInvisible_, "vex_clouds_hide_invis", kCloudsSetBySession), 1);
}

VEX_WEATHER_CONTROLLER::~VEX_WEATHER_CONTROLLER() {
    ReleaseAll();
    // The switches were registered with the addresses of members, so they must go before the
    // object does.
    CONSOLE::UnregisterVariables("vex_clouds");
    CONSOLE::UnregisterVariables("vex_clouds_hide_invis");
}

int VEX_WEATHER_CONTROLLER::CloudCount() const {
    int count = 0;
    ForEachCloud([&count](const CLOUD_RECORD&) { ++count; });
    return count;
}

int VEX_WEATHER_CONTROLLER::CloudObjects() const {
    int count = 0;
    ForEachCloud([&count](const CLOUD_RECORD& c) { count += c.object != nullptr ? 1 : 0; });
    return count;
}

void VEX_WEATHER_CONTROLLER::OnCamera(SCENE& scene, const MATRIX4& camera) {
    const CAM_PARAMS* parameters = scene.GetProjectionParameters();
    const float far = parameters != nullptr ? parameters->farDistance : kLeastViewDistance;
    Step(camera.m[3][0], camera.m[3][1], far, static_cast<std::int32_t>(GetCalendarTime()));
    // The layers drawn since the last step are the last frame's.
    drawnLayers_ = R_GENERAL_CLOUDS::TakeDrawnLayers();
    // Between slot boundaries the clouds drift on with the newest wind.
    VECTOR3 drift{0, 0, 0};
    if (!history_.IsEmpty()) {
        const WIND_ENTRY& newest = history_[history_.Count() - 1];
        // At time 27 with the newest entry at 20, a wind of 3 gives a drift of 21. At 30 MoveCell
        // adds 30 and the drift restarts from 0, so the cloud does not jump.
        const float since = static_cast<float>(std::max(time_ - newest.slot, 0));
        drift = {since * newest.x, since * newest.y, 0.0f};
    }
    for (ENTRY& e : grid_)
        if (e.cell)
            for (auto& c : e.cell->clouds) ApplyToScene(*c, e.cell->shown && cloudsOn_ != 0, drift);
    SkyFrameReport().cloudsShown = shown_;
    SkyFrameReport().cloudsDrawn = drawnLayers_;
}

void VEX_WEATHER_CONTROLLER::ApplyToScene(CLOUD_RECORD& cloud, bool shown, const VECTOR3& drift) {
    cloud.showPending = cloud.hidePending = 0;
    // The object is made when the cloud is first shown; hiding it later keeps it for the next
    // showing.
    if (shown && cloud.object == nullptr) {
        if (!shaders_)
            shaders_ = std::make_shared<CLOUD_SHADERS>();
        cloud.object = new OBJECT();
        cloud.object->clipFlag = 0;  // its render object tests the view itself
        cloud.object->SetRenderObject(new R_GENERAL_CLOUDS(cloud, shaders_));
    }
    if (cloud.object == nullptr)
        return;
    // The drift stays out of the stored position, or MoveCell would add the same movement again.
    MATRIX4 place = MATRIX4::Identity;
    place.m[3][0] = cloud.position[0] + drift.x;
    place.m[3][1] = cloud.position[1] + drift.y;
    place.m[3][2] = cloud.position[2] + drift.z;
    cloud.object->SetLocalMatrix(place);
    static_cast<R_GENERAL_CLOUDS*>(cloud.object->robject)->SetState(cloud.age, shown);
    // `seen`: the object is (or is queued to be) in the scene's list.
    if (shown && cloud.seen == 0)
        SCENE::QueueAddCamDepended(cloud.object);
    else if (!shown && cloud.seen != 0)
        SCENE::QueueRemoveCamDepended(cloud.object);
    cloud.seen = shown ? 1 : 0;
}

void VEX_WEATHER_CONTROLLER::Release(CLOUD_RECORD& cloud) {
    // Deletion is queued and the pointer cleared at once, so a second release of the record queues
    // nothing.
    if (cloud.object != nullptr)
        SCENE::QueueDeleteObject(cloud.object);
    cloud.object = nullptr;
    cloud.seen = 0;
}

void VEX_WEATHER_CONTROLLER::Release(CELL& cell) {
    for (auto& c : cell.clouds) Release(*c);
}

void VEX_WEATHER_CONTROLLER::ReleaseAll() {
    for (ENTRY& e : grid_)
        if (e.cell)
            Release(*e.cell);
}

void VEX_WEATHER_CONTROLLER::Leave(SCENE& scene) {
    ReleaseAll();
    // Release only queues the deletions, so they are flushed here.
    SCENE::FlushPendingChanges(scene);
}

void VEX_WEATHER_CONTROLLER::PlaceGrid(int cx, int cy, int n) {
    CORE::ARRAY<ENTRY> placed;
    placed.Resize(4 * n * n);
    const float centre = static_cast<float>(n);
    for (int j = 0; j < 2 * n; ++j)
        for (int i = 0; i < 2 * n; ++i) {
            // Tests a cell's middle against a circle of n - 1 cells. With n = 4 and b = 3, a = 1
            // gives 6.25 + 0.25 = 6.5, below 9 and so inside; a = 0 gives 12.5, outside.
            const auto inside = [&](int a, int b) {
                const float di = static_cast<float>(a) - centre + 0.5f,
                            dj = static_cast<float>(b) - centre + 0.5f;
                return (centre - 1.0f) * (centre - 1.0f) > di * di + dj * dj;
            };
            ENTRY& e = placed[j * 2 * n + i];
            e.inside = inside(i, j);
            const int si = i < n ? 1 : -1, sj = j < n ? 1 : -1;
            // A cell outside the circle is in use when a neighbour towards the centre is inside,
            // so its clouds exist before it is shown. In the example above, (0, 3) is in use
            // through (1, 3).
            e.inUse = e.inside || inside(i + si, j) || inside(i, j + sj) || inside(i + si, j + sj);
            // The same cell of the old grid keeps its clouds.
            const int cellX = i + cx - n, cellY = j + cy - n;
            // Finds the same world cell in the old grid: when cx goes from 5 to 6 with n = 4, new
            // column 0 is cell 2, which was column 1.
            const int oi = cellX - originX_ + n_, oj = cellY - originY_ + n_;
            if (built_ && oi >= 0 && oj >= 0 && oi < 2 * n_ && oj < 2 * n_) {
                ENTRY& old = grid_[oj * 2 * n_ + oi];
                e.wasInside = old.wasInside;
                // Moving empties the old entry, so the loop below releases only the cells left
                // behind. A kept cell stays even if its entry is no longer in use.
                e.cell = std::move(old.cell);
            }
            if (e.inUse && !e.cell)
                e.cell = std::make_unique<CELL>();
        }
    // The cells the new grid does not keep take their clouds with them.
    for (ENTRY& e : grid_)
        if (e.cell)
            Release(*e.cell);
    grid_ = std::move(placed);
    n_ = n, originX_ = cx, originY_ = cy;
    built_ = true;
}

const VEX_WEATHER_CONTROLLER::WIND_ENTRY* VEX_WEATHER_CONTROLLER::WindOf(std::int32_t slot) const {
    if (history_.IsEmpty())
        return nullptr;
    // Entries lie 10 seconds apart without gaps, so the time gives the index: with the first at
    // 100, slot 130 is entry 3. A time between slots, such as 105, fails the last test.
    const std::int32_t index = (slot - history_[0].slot) / kSlot;
    if (slot < history_[0].slot || index >= history_.Count() || history_[index].slot != slot)
        return nullptr;
    return &history_[index];
}

void VEX_WEATHER_CONTROLLER::UpdateHistory(std::int32_t slot) {
    const auto entry = [this](std::int32_t s) {
        // The wind model runs on the slot's world second as its clock.
        wind_->Update(static_cast<std::uint32_t>(s));
        return WIND_ENTRY{s, wind_->vector[0], wind_->vector[1]};
    };
    if (history_.IsEmpty()) {
        for (std::int32_t s = slot - (kWindHistory - 1) * kSlot; s <= slot; s += kSlot)
            history_.Add(entry(s));
        return;
    }
    while (history_[history_.Count() - 1].slot < slot) {
        history_.Add(entry(history_[history_.Count() - 1].slot + kSlot));
        if (history_.Count() > kWindHistory + surplus_)
            history_.Erase(0);
    }
    // A step back from slot 100 to 80 puts two older entries in front. The newer ones stay for
    // now, because cells still at 100 need the winds of 90 and 80 to move back; surplus_ tells
    // Step how many to trim.
    while (history_[0].slot > slot - (kWindHistory - 1) * kSlot) {
        history_.Insert(0, entry(history_[0].slot - kSlot));
        ++surplus_;
    }
}

bool VEX_WEATHER_CONTROLLER::MoveCell(CELL& cell, std::int32_t slot) {
    // Forward from 100 to 120 adds the winds of 100 and 110, and going back takes the same two
    // off. The sum is finished before a cloud is moved, so a missing wind returns false with the
    // cell unchanged.
    float dx = 0.0f, dy = 0.0f;
    for (std::int32_t s = cell.slotTime; s < slot; s += kSlot) {
        const WIND_ENTRY* w = WindOf(s);
        if (w == nullptr)
            return false;
        dx += kSlot * w->x, dy += kSlot * w->y;
    }
    for (std::int32_t s = cell.slotTime; s > slot; s -= kSlot) {
        const WIND_ENTRY* w = WindOf(s - kSlot);
        if (w == nullptr)
            return false;
        dx -= kSlot * w->x, dy -= kSlot * w->y;
    }
    for (auto& c : cell.clouds) c->position[0] += dx, c->position[1] += dy;
    cell.slotTime = slot;
    return true;
}

void VEX_WEATHER_CONTROLLER::Generate(CELL& cell, int cellX, int cellY, std::int32_t from,
                                      std::int32_t slot) {
    cell.generated = true;
    cell.slotTime = slot;
    for (std::int32_t s = from; s < slot; s += kSlot) {
        std::unique_ptr<CLOUD_RECORD> cloud = generator_.Generate(s, cellX, cellY, kCloudCellSize);
        if (!cloud)
            continue;
        // A temporary cell lets MoveCell carry the new cloud from its slot to the current one. If
        // a wind on the way is missing, the cloud is dropped.
        CELL born;
        born.slotTime = s;
        born.clouds.Add(std::move(cloud));
        if (!MoveCell(born, slot))
            continue;
        born.clouds[0]->showPending = cell.shown ? 1 : 0;
        cell.clouds.Add(std::move(born.clouds[0]));
    }
}

void VEX_WEATHER_CONTROLLER::Restart() {
    // Objects are released while the grid still holds their records. Clearing built_ and started_
    // makes Step place a new grid and treat its time as a first start.
    ReleaseAll();
    grid_.Clear();
    history_.Clear();
    built_ = started_ = false;
    n_ = 0;
    shown_ = 0;
    surplus_ = 0;
    ++restarts_;
}

void VEX_WEATHER_CONTROLLER::Show(CELL& cell, bool show) {
    if (cell.shown == show)
        return;
    cell.shown = show;
    for (auto& c : cell.clouds) {
        c->showPending = show ? 1 : 0;
        c->hidePending = show ? 0 : 1;
    }
}

void VEX_WEATHER_CONTROLLER::Step(float x, float y, float viewDistance, std::int32_t t) {
    // Compared with the value at the end of the last step, so a change of the switch is acted on
    // once.
    const bool switchedOff = lastCloudsOn_ != 0 && cloudsOn_ == 0;
    const bool switchedOn = lastCloudsOn_ == 0 && cloudsOn_ != 0;
    const std::int32_t slot = FloorSlot(t);
    time_ = t;
    // A jump past the recorded winds: start afresh at the new time.
    if (started_ && !history_.IsEmpty() &&
        (slot - history_[history_.Count() - 1].slot > (kWindHistory - 1) * kSlot ||
         history_[0].slot - slot > (kWindHistory - 1) * kSlot))
        Restart();
    const int cx = static_cast<int>(x / kCloudCellSize), cy = static_cast<int>(y / kCloudCellSize);
    // Two cells more than the distance needs: the inside circle has radius n - 1, and the ring
    // round it must fit as well.
    const int n =
        static_cast<int>(std::ceil(std::max(viewDistance, kLeastViewDistance) / kCloudCellSize)) + 2;
    if (!built_ || n != n_ || cx != originX_ || cy != originY_)
        PlaceGrid(cx, cy, n);
    bool boundary = false;
    if (!started_) {
        started_ = true;
        nextSlot_ = slot;
        lastTime_ = t;
        boundary = true;
    }
    // With nextSlot_ at 30, times 20 to 29 need nothing; 31 moves it to 40 and 15 moves it back to
    // 20.
    if (t >= nextSlot_ || t < nextSlot_ - kSlot) {
        boundary = true;
        while (nextSlot_ <= t) nextSlot_ += kSlot;
        while (nextSlot_ - kSlot > t) nextSlot_ -= kSlot;
    }
    lastTime_ = t;
    // Comes before the cells, as MoveCell and Generate read the history.
    if (boundary)
        UpdateHistory(slot);
    for (int j = 0; j < 2 * n_; ++j)
        for (int i = 0; i < 2 * n_; ++i) {
            ENTRY& e = grid_[j * 2 * n_ + i];
            if (!e.cell)
                continue;
            CELL& cell = *e.cell;
            const int cellX = i + originX_ - n_, cellY = j + originY_ - n_;
            if (!cell.generated) {
                cell.shown = e.inside && cloudsOn_ != 0;
                Generate(cell, cellX, cellY, slot - kGeneratedSlots * kSlot, slot);
            } else if (cell.slotTime != slot) {
                // MoveCell overwrites slotTime, so the old value is saved for bearing the clouds
                // of the slots passed.
                const std::int32_t from = cell.slotTime;
                if (!MoveCell(cell, slot)) {
                    // Cannot happen after the restart above; kept safe all the same.
                    Restart();
                    return;
                }
                // The slots passed going forward bear their clouds too.
                if (from < slot)
                    Generate(cell, cellX, cellY, from, slot);
            }
            if (switchedOff)
                Show(cell, false);
            else if (switchedOn || cloudsOn_ != 0)
                Show(cell, e.inside);
            e.wasInside = e.inside;
            // Runs from the end, since erasing an entry shifts the ones after it.
            for (int k = cell.clouds.Count() - 1; k >= 0; --k) {
                CLOUD_RECORD& c = *cell.clouds[k];
                const std::int32_t since = t - c.birthTime;
                c.age = std::clamp(static_cast<float>(since) * c.reciprocalLifetime, 0.0f, 1.0f);
                // After a step back a cloud's birth can lie ahead; its negative time counts as not
                // alive, and it is removed like an expired one.
                c.alive = since >= 0 && since < kCloudLife ? 1 : 0;
                if (c.alive == 0) {
                    Release(c);
                    cell.clouds.Erase(k);
                }
            }
        }
    shown_ = 0;
    for (const ENTRY& e : grid_)
        if (e.cell && e.cell->shown)
            shown_ += e.cell->clouds.Count();
    // The entries a step back made surplus go after the step.
    for (; surplus_ > 0 && history_.Count() > kWindHistory; --surplus_) history_.Erase(history_.Count() - 1);
    surplus_ = 0;
    lastCloudsOn_ = cloudsOn_;
}

int VEX_WEATHER_CONTROLLER::IsPointInCloud(const VECTOR3& point) const {
    if (!built_)
        return 0;
    const int px = static_cast<int>(point.x / kCloudCellSize),
              py = static_cast<int>(point.y / kCloudCellSize);
    const int i0 = px - originX_ + n_, j0 = py - originY_ + n_;
    if (i0 < 0 || j0 < 0 || i0 >= 2 * n_ || j0 >= 2 * n_)
        return 0;
    // A cloud can reach over the edge of its cell, so the neighbours are searched too, cut off at
    // the grid's border. Hidden cells count as well.
    for (int j = std::max(j0 - 1, 0); j <= std::min(j0 + 1, 2 * n_ - 1); ++j)
        for (int i = std::max(i0 - 1, 0); i <= std::min(i0 + 1, 2 * n_ - 1); ++i) {
            const ENTRY& e = grid_[j * 2 * n_ + i];
            if (!e.cell)
                continue;
            for (const auto& c : e.cell->clouds)
                if (CloudHoldsPoint(*c, point))
                    return 1;
        }
    return 0;
}

}  // namespace SKY
