#pragma once

// STENCIL_SHADOWS: the world controller that draws the stencil shadows of
// the listed casters (stencil_shadow_object.h). After the world has drawn
// its frame, it rebuilds the volumes of the casters near the camera for the
// sun (shadow_volume.h), counts them into the stencil buffer (back faces
// up, front faces down) and darkens every pixel whose stencil is not 0 with
// one translucent quad over the screen. It relies on the world clearing the
// stencil to 0 before each frame. A renderer with at most one stencil bit
// makes it remove itself at the first frame. The "stencil_shadows_*" console
// variables exist while any instance does.

#include "core/text/strings.h"
#include "render/device/render_interface.h"
#include "scene/view/world.h"
#include "worldfx/shadow_volume.h"

// The names under which the world's loader sets the shadows' reach for its terrain.
inline constexpr const char* kStencilShadowsVisibleDistVariable = "stencil_shadows_visible_dist";
inline constexpr const char* kStencilShadowsMaxHeightVariable = "stencil_shadows_max_height";
inline constexpr const char* kStencilShadowsShowVolumeVariable = "stencil_shadows_showvolume";
inline constexpr const char* kStencilShadowsVolumeLenVariable = "stencil_shadows_volume_len";

struct STENCIL_SHADOWS_VARIABLES {
    float ops = 0.33f;           // stencil_shadows_ops: opacity of the darkening
    float visibleDist = 999.0f;  // stencil_shadows_visible_dist
    float maxHeight = 1200.0f;   // stencil_shadows_max_height
    int showVolume = 0;          // stencil_shadows_showvolume
    float distToSun = 500.0f;    // stencil_shadows_dist_to_sun
    float volumeLen = 1700.0f;   // stencil_shadows_volume_len
    int enable = 1;              // stencil_shadows_enable
    int enableVolumes = 1;       // stencil_shadows_enable_v
    int enableRender = 1;        // stencil_shadows_enable_r
    int enableBackPass = 1;      // stencil_shadows_enable_r1
    int enableFrontPass = 1;     // stencil_shadows_enable_r2
    int vbGrowBy = 512;          // stencil_shadows_vbgrowby
    int skipFrames = 0;          // stencil_shadows_skipframes
    int alternativeBuffer = 1;   // stencil_shadows_altvb
};
STENCIL_SHADOWS_VARIABLES& GetStencilShadowsVariables();

class STENCIL_SHADOWS : public WORLD_CONTROLLER {
public:
    STENCIL_SHADOWS();
    STENCIL_SHADOWS(const STENCIL_SHADOWS& other);
    STENCIL_SHADOWS& operator=(const STENCIL_SHADOWS&) = delete;
    ~STENCIL_SHADOWS() override;

    // Before the frame: 0 (remove me) without a usable stencil buffer.
    int Process(WORLD& world) override;
    // After the frame: rebuilds and draws; answers 1.
    int ProcessEx(WORLD& world, WORLDPROCESSEXID id) override;
    // Makes the shaders and buffers.
    void Attach(WORLD& world) override;
    WORLD_CONTROLLER* Clone() const override { return new STENCIL_SHADOWS(*this); }
    const CORE::STRING& GetTypeName() const override;
    int GetTypeId() const override { return -1; }

    static int LiveCount();
    // Frames since the last rebuild (program-wide).
    static int& FrameCounter();

    const SHADOW_VOLUME_BUFFER& Volumes() const { return volumes_; }
    RENDER::SHADER_UNIVERSAL* FrontShader() const { return front_.Get(); }
    RENDER::SHADER_UNIVERSAL* BackShader() const { return back_.Get(); }
    RENDER::SHADER_UNIVERSAL* DarkenShader() const { return darken_.Get(); }
    int IsStencilOk() const { return stencilOk_; }

private:
    void SetVolumePasses(int shown);
    void Rebuild(WORLD& world);
    void Render(WORLD& world);

    GCPTR<RENDER::SHADER_UNIVERSAL> front_;
    GCPTR<RENDER::SHADER_UNIVERSAL> back_;
    GCPTR<RENDER::SHADER_UNIVERSAL> darken_;
    SHADOW_VOLUME_BUFFER volumes_;
    GCPTR<RENDER::GEOMETRIC> quad_;
    GCPTR<RENDER::VERTEX_BUFFER4> quadBuffer_;
    int stencilOk_ = 0;
    int shownVolumes_ = 0;
};
