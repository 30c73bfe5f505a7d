#pragma once

// AI::SCENE_UNIT: a terrain scene as a computer unit (class name "SCENE",
// the scene type's name, the scene's camp and centre), and the registry
// that makes one for every scene the world makes (the world's
// SCENE_UNITS, which the shell installs).

#include <cstdint>
#include <map>
#include <memory>

#include "ai/framework/unit.h"
#include "world/ground_units/scene_units.h"

namespace AI {

class SCENE_UNIT : public UNITI {
public:
    explicit SCENE_UNIT(TERRAIN_WORLD::TRN_SCENE& scene) : scene_(scene) {}
    const char* GetName() const override;
    const char* GetClassName() const override { return "SCENE"; }
    int GetSide() const override;
    VECTOR3 GetPosition() const override;
    TERRAIN_WORLD::TRN_SCENE& Scene() const { return scene_; }

private:
    TERRAIN_WORLD::TRN_SCENE& scene_;
    mutable char name_[33] = {};
};

class SCENE_UNIT_REGISTRY : public SCENE_UNITS {
public:
    std::uint32_t SceneMade(TERRAIN_WORLD::TRN_SCENE& scene) override;
    void SceneGone(std::uint32_t handle) override;
    int Count() const { return static_cast<int>(units_.size()); }
    // Every scene's unit goes (the registry is taken out while scenes may
    // stay); their handles find nothing from then on.
    void Clear() { units_.clear(); }

private:
    std::map<std::uint32_t, std::unique_ptr<SCENE_UNIT>> units_;
};

// The scene a unit is, or null when the unit is no scene.
TERRAIN_WORLD::TRN_SCENE* AsTrnScene(UNITI* unit);

}  // namespace AI
