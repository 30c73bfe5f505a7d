#pragma once

// The program's plane types: the planes' type list, whose preloading steps
// fill and free the mission's preloaded models (the plane models of the
// list are the warm-up when model preloading is on), and the planes' way to
// the kept fire and store models they hang on their models.

#include "planes/core/plane_type_list.h"
#include "planes/drawing/plane_kept_models.h"

namespace PLANES {

class PROGRAM_PLANE_TYPES : public PLANES::PLANE_TYPE_TABLE {
public:
    void PreloadModels(int enabled) override;
    // The shots' tracer model.
    void PreloadProjectiles() override;
    void ReleasePreloads() override;
};

// The planes' kept fire and store models: the mission's preloaded ones.
class PROGRAM_PLANE_KEPT_MODELS : public PLANES::PLANE_KEPT_MODELS {
public:
    const OBJECT* FireModel(int size) override;
    const OBJECT* StoreModel(PLANES::PLOAD::KIND kind, int row, int column) override;
};

}  // namespace PLANES
