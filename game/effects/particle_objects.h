#pragma once

// Particle effects as scene objects. VEX_R_PARTICLE_SYSTEM is the render
// object ("VEX_R_PS") that holds a running system and advances it each time
// it is drawn. A free-standing carrier (CreateParticleSystemObject) removes
// itself through its VEX_PS_CONTROLLER when its system dies or its duration
// has passed; a one-shot effect (SpawnParticleEffect) is a child of a scene
// object whose one VEX_PS_HOST_CONTROLLER (type id 444222) removes it by the
// same rules, or at once when the game time goes back below its last check.
// All these controllers carry the type name "C_VEX_PS".

#include <cstdint>
#include <memory>
#include <vector>

#include "core/runtime/controller.h"
#include "effects/particle_system.h"
#include "scene/objects/render_object.h"

class OBJECT;

namespace EFFECTS {

class VEX_R_PARTICLE_SYSTEM : public ROBJECT {
public:
    VEX_R_PARTICLE_SYSTEM();
    ~VEX_R_PARTICLE_SYSTEM() override;

    // Wants drawing (and so advances) only within sqrt(1.5) far distances
    // of the scene's camera; a system outside any scene is drawn whenever it
    // has an instance.
    void PrepareDraw(int* wantsRender) override;
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;
    // 1 (drawn with the transparent objects) when the object lies within
    // sqrt(1.5) far distances of the camera.
    int GetTransparency(const VECTOR3& camera, float farDistance) const;

    void SetInstance(std::unique_ptr<PARTICLE_SYSTEM_INSTANCE> instance) { instance_ = std::move(instance); }
    PARTICLE_SYSTEM_INSTANCE* Instance() const { return instance_.get(); }
    // The effect id its system was made of (0: none given).
    int EffectId() const { return effectId_; }
    void SetEffectId(int id) { effectId_ = id; }

private:
    VEX_R_PARTICLE_SYSTEM(const VEX_R_PARTICLE_SYSTEM& other);
    std::unique_ptr<PARTICLE_SYSTEM_INSTANCE> instance_;
    int effectId_ = 0;
};

// The system carried by the object's render object; null when none.
PARTICLE_SYSTEM_INSTANCE* SystemOf(const OBJECT& object);

class VEX_PS_CONTROLLER : public OBJECTCONTROLLERQ<VEX_PS_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_PS_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_PS";
    int Process(OBJECT& owner) override;

    int first = 1;
    int hasEnd = 0;
    std::int32_t endTime = 0;
};

class VEX_PS_HOST_CONTROLLER : public OBJECTCONTROLLERQ<VEX_PS_HOST_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_PS_HOST_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_PS";
    static constexpr int kTypeId = 444222;

    struct RECORD {
        int first = 1;
        int hasEnd = 0;
        std::int32_t endTime = 0;
        std::int32_t lastTime = 0;
        OBJECT* effect = nullptr;
    };

    VEX_PS_HOST_CONTROLLER() = default;
    // A clone watches nothing: each effect stays with one host.
    VEX_PS_HOST_CONTROLLER(const VEX_PS_HOST_CONTROLLER& other);
    int GetTypeId() const override { return kTypeId; }
    int Process(OBJECT& owner) override;
    // Leaving its object removes every effect it watches.
    void OnDetach(OBJECT& owner) override;
    void AddEffect(OBJECT* child);
    const std::vector<RECORD>& Records() const { return records_; }

private:
    std::vector<RECORD> records_;
};

// A new root object carrying the effect's system with a VEX_PS_CONTROLLER;
// the caller places it and links it into a scene. Null (with a log line)
// for an id without a description.
OBJECT* CreateParticleSystemObject(int effectId, int smokeParameter);
// A one-shot effect as a child of the parent at the point of its frame; 0.
int SpawnParticleEffect(int effectId, OBJECT* parent, const VECTOR3& position, int smokeParameter);

}  // namespace EFFECTS
