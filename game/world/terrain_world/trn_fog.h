#pragma once

// TRN_FOG: the world controller that clears each frame and keeps the
// renderer's distance fog in step with the console variables "fog",
// "fog_mindist", "fog_maxdist" and "fog_density" and with the weather. The
// variables exist while any TRN_FOG does; the first one registers them and
// marks the fog for a reset, so every new world starts from the weather's
// defaults. Changes below 0.00001 are not passed on.

#include <cstdint>

#include "scene/view/world.h"

namespace TERRAIN_WORLD {

class TRN_FOG : public WORLD_CONTROLLER {
public:
    TRN_FOG();
    TRN_FOG(const TRN_FOG& other);
    TRN_FOG& operator=(const TRN_FOG&) = delete;
    ~TRN_FOG() override;

    int Process(WORLD& world) override;
    WORLD_CONTROLLER* Clone() const override { return new TRN_FOG(*this); }
    const CORE::STRING& GetTypeName() const override;
    int GetTypeId() const override { return -1; }

    static int LiveCount();
};

// The next step loads the weather's defaults again.
void MarkFogForReset();

// The fog state shared by every TRN_FOG (the console variables' values and
// what was last handed to the renderer).
struct FOG_STATE {
    int fog = 1;
    float minDistance = 0.0f;
    float maxDistance = 1.0f;
    float density = 1.0f;
    int reset = 1;
    int appliedOn = 1;
    float appliedStart = 0.0f, appliedEnd = 1.0f, appliedDensity = 0.0f;
    std::uint32_t appliedColour = 0;
};
FOG_STATE& FogState();

// The sky's colours for the frame clear and the haze, set by each sky
// record (black before the first).
struct FOG_COLOURS {
    std::uint32_t sky = 0xFF000000u;
    std::uint32_t haze = 0xFF000000u;
};
FOG_COLOURS& FogColours();

}  // namespace TERRAIN_WORLD
