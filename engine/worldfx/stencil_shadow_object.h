#pragma once

// STENCIL_SHADOW_OBJECT (controller type "C_STENCIL_SHADOW_OBJECT"): its
// owner casts a stencil shadow. The controller owns a simplified shadow
// model, loaded from its own object file, which follows the owner's matrix
// every frame. While attached, the model is listed in the program-wide shadow
// list with the volume data built from its meshes; the stencil-shadow pass
// (stencil_shadows.h) walks that list every frame. Owners that change the
// model's meshes (parts broken off) call RebuildVolumes.
//
// A model whose file did not load leaves the controller doing nothing.

#include "core/runtime/controller.h"
#include "scene/objects/scene_object.h"
#include "worldfx/shadow_volume.h"

// One entry of the shadow list.
struct SHADOW_OBJECT {
    SHADOW_OBJECT* next = nullptr;
    OBJECT* model = nullptr;  // not owned
    OBJECT666 volumes;
    float radiusCoef = 1.0f;
};

// The program-wide shadow list, newest first (game thread only).
SHADOW_OBJECT* GetShadowObjects();
// Lists the model with its freshly built volume data; answers the entry.
SHADOW_OBJECT* AddShadowObject(OBJECT* model);
// Unlinks and destroys the entry (null is ignored).
void RemoveShadowObject(SHADOW_OBJECT* entry);

class STENCIL_SHADOW_OBJECT : public OBJECTCONTROLLERQ<STENCIL_SHADOW_OBJECT> {
public:
    static constexpr const char kClassName[] = "STENCIL_SHADOW_OBJECT";
    static constexpr const char kTypeName[] = "C_STENCIL_SHADOW_OBJECT";

    // Loads the model from the file's "Corpus Dei" entry (with its
    // intention); a file that fails to load leaves no model.
    STENCIL_SHADOW_OBJECT(const CORE::STRING& fileName, float radiusCoef);
    // Takes the model (may be null).
    STENCIL_SHADOW_OBJECT(OBJECT_HOLDER model, float radiusCoef);
    // A copy of the model tree; no list entry until attached.
    STENCIL_SHADOW_OBJECT(const STENCIL_SHADOW_OBJECT& other);
    STENCIL_SHADOW_OBJECT& operator=(const STENCIL_SHADOW_OBJECT&) = delete;
    ~STENCIL_SHADOW_OBJECT() override;

    // Steps the model's controllers, then places it at the owner's matrix.
    int Process(OBJECT& owner) override;
    void Attach(OBJECT& owner) override;
    void OnDetach(OBJECT& owner) override;

    // Lists the model again with volume data of its current meshes.
    void RebuildVolumes();

    OBJECT* GetModel() const { return model_.get(); }
    SHADOW_OBJECT* GetEntry() const { return entry_; }
    float radiusCoef = 1.0f;

private:
    void Place(const OBJECT& owner);

    OBJECT_HOLDER model_;
    SHADOW_OBJECT* entry_ = nullptr;
};
