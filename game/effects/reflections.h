#pragma once

// The shared reflection picture of shiny materials: one texture animation of
// "objects\effects\refl\refl.ifl" (twelve frames: clear sky, seen from below
// a layered deck, seen from above it, each night, morning, day and evening)
// whose VEX_REFLECTIONS::REFL_CONTROLLER shows the frame of the day phase
// and the cloud cover. A model's standard materials that carry a reflection
// map (map 9 with a texture and a mapping) get their own copy of it.
//
//     EFFECTS::CreateReflectionController();       // at start
//     EFFECTS::ApplyReflectionsToModel(*model);    // each game object's model
//     EFFECTS::DestroyReflectionTexture();         // at shut-down

#include "core/runtime/controller.h"
#include "world/objects/object_models.h"

class OBJECT;
class TEXTURE_ANIMATION;

namespace VEX_REFLECTIONS {

inline constexpr const char kPictureList[] = "objects\\effects\\refl\\refl.ifl";

// The frame for the cover and the day phase (0..3; another is fatal,
// "invalid DayPhase"): no world 2; a layered deck 4 + phase, 4 more with the
// camera above the deck's base; otherwise the phase.
int ReflectionFrame(bool worldLoaded, bool layered, float cloudBase, float cameraHeight, int dayPhase);

class REFL_CONTROLLER : public CONTROLLERQ<REFL_CONTROLLER, TEXTURE_ANIMATION, EMPTYCONTROLLERPROCESSEXID> {
public:
    static constexpr const char kClassName[] = "VEX_REFLECTIONS::REFL_CONTROLLER";
    static constexpr const char kTypeName[] = "VEX_REFL";
    // Reads the game definition's deck after an attach, then sets the frame.
    int Process(TEXTURE_ANIMATION& texture) override;
    void Attach(TEXTURE_ANIMATION&) override { reRead = 1; }

    int reRead = 0;
    int layered = 0;
    float cloudBase = 0.0f;
};

}  // namespace VEX_REFLECTIONS

namespace EFFECTS {

// Makes the shared texture with its controller (again after a destroy);
// without a renderer or the picture list there is none.
void CreateReflectionController();
void DestroyReflectionTexture();
// The shared texture, or null.
TEXTURE_ANIMATION* ReflectionTexture();
// Every mesh of the model whose standard material has a reflection map
// gets a copy of the shared texture there (none while it does not exist).
void ApplyReflectionsToModel(OBJECT& model);

// The game objects' models as the world loads them, with the reflection
// picture and the ghost material of this module.
class REFLECTING_OBJECT_MODELS : public OBJECT_MODELS {
public:
    void ApplyReflections(OBJECT& model) override;
    void ApplyGhostMaterial(OBJECT& model) override;
};

}  // namespace EFFECTS
