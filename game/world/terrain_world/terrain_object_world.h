#pragma once

// The scene lists of the world's objects on the loaded terrain world: the
// models the world places for its objects (the ground objects' models among
// them) are loaded into the terrain world's main scene and kept here until
// the world goes. The loader installs it as the OBJECT_WORLD of a full load
// when none is installed and removes it at unload.

#include <vector>

#include "world/objects/interface_object.h"

namespace TERRAIN_WORLD {

class TERRAIN_OBJECT_WORLD : public OBJECT_WORLD {
public:
    TERRAIN_OBJECT_WORLD() = default;
    TERRAIN_OBJECT_WORLD(const TERRAIN_OBJECT_WORLD&) = delete;
    TERRAIN_OBJECT_WORLD& operator=(const TERRAIN_OBJECT_WORLD&) = delete;
    ~TERRAIN_OBJECT_WORLD() override;

    void AddCamDependedObject(OBJECT* model) override;
    void DeleteCamDependedObject(OBJECT* model, bool destroy) override;
    void AddSecondSceneObject(OBJECT* model) override;
    void DeleteSecondSceneObject(OBJECT* model, bool destroy) override;
    // Loads the model, places it at the matrix in the main scene and keeps it.
    OBJECT* CreateObjectModel(const char* modelName, const MATRIX4& matrix) override;

    // Takes every placed model out of the scene and deletes it.
    void Clear();
    int PlacedCount() const { return static_cast<int>(placed_.size()); }

private:
    std::vector<OBJECT*> placed_;  // owned
};

}  // namespace TERRAIN_WORLD
