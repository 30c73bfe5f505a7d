#pragma once

// The models the planes hang on their own models many times over, kept
// loaded by the mission above the planes: the muzzle fire of four sizes and
// the store models by kind, row (the store's class) and column (its country,
// a drop tank's key). The shell installs it over the mission's preloaded
// models; tests install testing/fake_plane_kept_models.h. Without it no
// fire or store model hangs on a plane.

#include "planes/weapons/plane_payload.h"

class OBJECT;

namespace PLANES {

struct PLANE_KEPT_MODELS {
    static constexpr const char* kInterfaceName = "PLANE_KEPT_MODELS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_KEPT_MODELS();

    // Size 0 (the smallest) .. 3; null when none is kept.
    virtual const OBJECT* FireModel(int size) = 0;
    virtual const OBJECT* StoreModel(PLOAD::KIND kind, int row, int column) = 0;
};

// The installed models, null when none.
PLANE_KEPT_MODELS* PlaneKeptModels();

}  // namespace PLANES
