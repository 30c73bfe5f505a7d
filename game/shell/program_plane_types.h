#pragma once

// The program's plane types: the planes' type list, whose preloading steps
// fill and free the mission's preloaded models (the plane models of the
// list are the warm-up when model preloading is on).

#include "planes/plane_type_list.h"

namespace SHELL {

class PROGRAM_PLANE_TYPES : public PLANES::PLANE_TYPE_TABLE {
public:
    void PreloadModels(int enabled) override;
    // The tracer model is the projectiles' own; nothing more is kept here.
    void PreloadProjectiles() override {}
    void ReleasePreloads() override;
};

}  // namespace SHELL
