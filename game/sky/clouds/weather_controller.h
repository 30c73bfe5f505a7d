#pragma once

// The particle clouds' controller (cloud type 1): a square grid of 5000 m
// cells round the camera, each cell's clouds asked of the cloud field once
// when the cell is made (the last 300 seconds of slots), every cloud moved
// with a recorded history of the wind in 10-second steps, aged, and shown
// or hidden as its cell enters or leaves the circle round the camera. It
// answers whether a point is inside a cloud. A time jump past the recorded
// winds (a film wound far) starts the controller afresh at the new time, as
// a newly made one would be: the clouds still follow from clock and place.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "scene/view/scene.h"
#include "sky/clouds/cloud_field.h"
#include "sky/clouds/particle_cloud_drawing.h"
#include "sky/wind.h"

namespace SKY {

inline constexpr float kCloudCellSize = 5000.0f;
inline constexpr int kWindHistory = 61;

class VEX_WEATHER_CONTROLLER : public SCENE::CAMDEPENDED {
public:
    // Over its own copy of the wind; registers "vex_clouds" and
    // "vex_clouds_hide_invis" (both on).
    VEX_WEATHER_CONTROLLER(const CLOUD_PARAMETERS& parameters, float lower, float upper, const WIND& wind);
    ~VEX_WEATHER_CONTROLLER() override;
    VEX_WEATHER_CONTROLLER(const VEX_WEATHER_CONTROLLER&) = delete;
    VEX_WEATHER_CONTROLLER& operator=(const VEX_WEATHER_CONTROLLER&) = delete;

    // The scene's step: the camera, its far distance and the world clock;
    // then each newly shown cloud's object is queued into the scene's
    // camera-dependent objects, each newly hidden one queued out, each dead
    // one queued for deletion (the scene applies its queues before a frame),
    // and every shown cloud placed and aged.
    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    // Takes every cloud's object out of the scene now (before the scene goes).
    void Leave(SCENE& scene);
    // The cloud layers drawn in the last frame's picture.
    int DrawnLayers() const { return drawnLayers_; }
    // The clouds with a scene object.
    int CloudObjects() const;
    // One step at the camera's place, the view distance and the weather time
    // (world seconds).
    void Step(float x, float y, float viewDistance, std::int32_t seconds);
    // 1 when the point is inside an alive cloud in the middle of its life.
    int IsPointInCloud(const VECTOR3& point) const;

    int HalfWidth() const { return n_; }
    int CloudCount() const;
    int ShownClouds() const { return shown_; }
    int Restarts() const { return restarts_; }
    // Every cloud's record, cell by cell (tests, the probe).
    template <class F>
    void ForEachCloud(F&& f) const {
        for (const ENTRY& e : grid_)
            if (e.cell)
                for (const auto& c : e.cell->clouds) f(*c);
    }
    // The switch "vex_clouds" (tests set it as the console would).
    int& CloudsSwitch() { return cloudsOn_; }

private:
    struct CELL {
        CORE::ARRAY<std::unique_ptr<CLOUD_RECORD>> clouds;
        bool shown = false, generated = false;
        std::int32_t slotTime = 0;
    };
    struct ENTRY {
        std::unique_ptr<CELL> cell;
        bool inUse = false, wasInside = false, inside = false;
    };
    struct WIND_ENTRY {
        std::int32_t slot = 0;
        float x = 0.0f, y = 0.0f;
    };

    void PlaceGrid(int cx, int cy, int n);
    void UpdateHistory(std::int32_t slot);
    const WIND_ENTRY* WindOf(std::int32_t slot) const;
    // Moves a cell's clouds from its slot to the slot; false when a wind is missing.
    bool MoveCell(CELL& cell, std::int32_t slot);
    // The clouds of the slots [from, slot), moved on to the slot.
    void Generate(CELL& cell, int cellX, int cellY, std::int32_t from, std::int32_t slot);
    void Restart();
    void Show(CELL& cell, bool show);
    // The cloud's object made, queued in or out of the scene and placed.
    void ApplyToScene(CLOUD_RECORD& cloud, bool shown, const VECTOR3& drift);
    // The cloud's object queued for deletion.
    static void Release(CLOUD_RECORD& cloud);
    static void Release(CELL& cell);
    void ReleaseAll();

    CLOUD_GENERATOR generator_;
    std::shared_ptr<CLOUD_SHADERS> shaders_;
    int drawnLayers_ = 0;
    std::int32_t time_ = 0;
    std::unique_ptr<WIND> wind_;
    CORE::ARRAY<ENTRY> grid_;
    CORE::ARRAY<WIND_ENTRY> history_;  // oldest first
    int n_ = 0, originX_ = 0, originY_ = 0;
    bool built_ = false, started_ = false;
    std::int32_t nextSlot_ = 0, lastTime_ = 0;
    int shown_ = 0, restarts_ = 0;
    int cloudsOn_ = 1, hideInvisible_ = 1, lastCloudsOn_ = 1;
    int surplus_ = 0;  // newest history entries to drop after a step back
};

}  // namespace SKY
