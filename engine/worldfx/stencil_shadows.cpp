/*
 * Draws the sun's stencil shadows in two stages that share one triangle buffer. Attach makes the
 * shaders, the buffer and the screen quad and decides stencilOk_, on which both per-frame methods
 * depend. ProcessEx is the path of a frame: it advances the frame counter, lets Rebuild fill the
 * buffer from the shadow list and lets Render draw it, so a frame without a rebuild draws the
 * earlier triangles again. The settings and the frame counter are static and shared by all
 * instances.
 */
#include "worldfx/stencil_shadows.h"

#include <algorithm>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/performance_counters.h"
#include "core/maths/color.h"
#include "core/maths/fast_math.h"
#include "render/frontend/render_frontend.h"
#include "scene/controllers/info_panel.h"
#include "scene/objects/scene_object.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

// Counts copies as well. The console variables are registered when it leaves 0 and unregistered
// when it returns to 0.
int g_liveStencilShadows = 0;

// Each name is bound to the address of a field in the static settings, which outlives every
// instance; values set on the console therefore survive the last instance.
void RegisterStencilShadowsVariables() {
    STENCIL_SHADOWS_VARIABLES& v = GetStencilShadowsVariables();
    auto real = [](const char* name, float* value) {
        CONSOLE::RegisterVariable(name, "", CONSOLE::FP_NUMERIC_WRAPPER<float>(value), 1, 0);
    };
    auto flag = [](const char* name, int* value) {
        CONSOLE::RegisterVariable(name, "", CONSOLE::BOOL_WRAPPER(value), 1, 0);
    };
    auto whole = [](const char* name, int* value) {
        CONSOLE::RegisterVariable(name, "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(value), 1, 0);
    };
    real("stencil_shadows_ops", &v.ops);
    real(kStencilShadowsVisibleDistVariable, &v.visibleDist);
    real(kStencilShadowsMaxHeightVariable, &v.maxHeight);
    flag(kStencilShadowsShowVolumeVariable, &v.showVolume);
    real("stencil_shadows_dist_to_sun", &v.distToSun);
    real(kStencilShadowsVolumeLenVariable, &v.volumeLen);
    flag("stencil_shadows_enable", &v.enable);
    flag("stencil_shadows_enable_v", &v.enableVolumes);
    flag("stencil_shadows_enable_r", &v.enableRender);
    flag("stencil_shadows_enable_r1", &v.enableBackPass);
    flag("stencil_shadows_enable_r2", &v.enableFrontPass);
    whole("stencil_shadows_vbgrowby", &v.vbGrowBy);
    whole("stencil_shadows_skipframes", &v.skipFrames);
    flag("stencil_shadows_altvb", &v.alternativeBuffer);
}

GCPTR<RENDER::PASS> MakePass(int destination, int source) {
    GCPTR<RENDER::PASS> pass(new RENDER::PASS());
    pass->destinationBlend = destination;
    pass->sourceBlend = source;
    return pass;
}

void SetPass(RENDER::SHADER_UNIVERSAL& shader, int destination, int source) {
    // Clearing first keeps the shader at one pass when SetVolumePasses switches the blending
    // later.
    shader.passes.Clear();
    shader.passes.Add(MakePass(destination, source));
    shader.OnPassesChanged(shader.passes, 1);
}

// The black material and the stencil states of one of the three shaders:
// the stencil changes by stencilDepthFail where the depth test fails, by
// stencilPass where it passes.
void SetStates(RENDER::SHADER_UNIVERSAL& shader, int depthCompare, int stencilCompare, int stencilDepthFail,
               int stencilPass, int cull) {
    shader.colorBlock = RENDER::UNIVERSAL_COLOR_BLOCK();
    shader.OnColorBlockChanged(shader.colorBlock, 1);
    RENDER::SHADER_OPTIONS& o = shader.options;
    // The volumes must leave the depth buffer alone: the second set of faces has to be tested
    // against the drawn world, not against the first set.
    o.depthWrite = 0;
    o.depthCompare = depthCompare;
    o.stencilEnable = 1;
    o.stencilCompare = stencilCompare;
    o.stencilFail = 1;
    o.stencilDepthFail = stencilDepthFail;
    o.stencilPass = stencilPass;
    // The comparison is with 0, the value a pixel keeps when no volume has counted there, and the
    // masks let every stencil bit take part.
    o.stencilReference = 0;
    o.stencilMask = 0xFFFFFFFFu;
    o.stencilWriteMask = 0xFFFFFFFFu;
    o.cull = cull;
    o.lighting = 0;
    shader.OnOptionsChanged(o, 1);
}

// Gives an empty pointer for null, which happens when Attach got no universal shader or when an
// instance is copied that was never attached. The three shaders need clones of their own because
// each gets different options and passes.
GCPTR<RENDER::SHADER_UNIVERSAL> CloneUniversal(const RENDER::SHADER_UNIVERSAL* shader) {
    if (shader == nullptr)
        return GCPTR<RENDER::SHADER_UNIVERSAL>();
    return GCPTR<RENDER::SHADER_UNIVERSAL>(static_cast<RENDER::SHADER_UNIVERSAL*>(shader->Clone()));
}

// The matrices keep their translation in the fourth row.
VECTOR3 Translation(const MATRIX4& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

}  // namespace

STENCIL_SHADOWS_VARIABLES& GetStencilShadowsVariables() {
    static STENCIL_SHADOWS_VARIABLES variables;
    return variables;
}

STENCIL_SHADOWS::STENCIL_SHADOWS() {
    if (g_liveStencilShadows++ == 0)
        RegisterStencilShadowsVariables();
}

STENCIL_SHADOWS::STENCIL_SHADOWS(const STENCIL_SHADOWS& other)
    : WORLD_CONTROLLER(other),
      front_(CloneUniversal(other.front_.Get())),
      back_(CloneUniversal(other.back_.Get())),
      darken_(CloneUniversal(other.darken_.Get())),
      volumes_(other.volumes_),
      quad_(other.quad_),
      quadBuffer_(other.quadBuffer_),
      stencilOk_(other.stencilOk_),
      shownVolumes_(other.shownVolumes_) {
    // Only counted, not registered: other is alive, so the variables already exist.
    ++g_liveStencilShadows;
}

STENCIL_SHADOWS::~STENCIL_SHADOWS() {
    volumes_.Release();
    if (--g_liveStencilShadows == 0)
        CONSOLE::UnregisterVariables("stencil_shadows_*");
}

int STENCIL_SHADOWS::LiveCount() {
    return g_liveStencilShadows;
}

int& STENCIL_SHADOWS::FrameCounter() {
    static int frames = 0;
    return frames;
}

const CORE::STRING& STENCIL_SHADOWS::GetTypeName() const {
    static const CORE::STRING name("STENCIL_SHADOWS");
    return name;
}

void STENCIL_SHADOWS::Attach(WORLD&) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    // A new instance keeps stencilOk_ at 0 here, so its first Process answers 0.
    if (renderer == nullptr)
        return;
    GCPTR<RENDER::SHADER> made(renderer->CreateShader("UNIVERSAL", nullptr));
    // Null if no shader was made or if it is of another type; the clones are then empty and
    // stencilOk_ becomes 0 before any of them is used.
    const auto* universal = dynamic_cast<const RENDER::SHADER_UNIVERSAL*>(made.Get());
    front_ = CloneUniversal(universal);
    back_ = CloneUniversal(universal);
    darken_ = CloneUniversal(universal);
    shownVolumes_ = 0;
    // One bit can only hold 0 and 1, too little to count a pixel that lies inside two volumes.
    stencilOk_ = universal != nullptr && RENDER::GetPixelFormat().stencilBits > 1 ? 1 : 0;
    if (!stencilOk_)
        return;
    // The volumes are counted where they lie behind the drawn world: the
    // faces turned away from the camera (back faces, front ones culled)
    // count up, the faces turned towards it count down, so a pixel stays
    // counted where the world's surface lies inside a closed volume, also
    // with the camera inside it. The caps the builder closes every volume
    // with stay inside the camera's far distance (casters within
    // stencil_shadows_visible_dist, volumes stencil_shadows_volume_len long).
    SetStates(*front_, 4, 8, 5, 1, 1);
    // Differs from front_ only in the depth-fail operation and in the faces culled.
    SetStates(*back_, 4, 8, 4, 1, 2);
    // Destination one and source zero give 1 * old + 0 * new, so the volumes change the stencil
    // and leave the picture as it was.
    SetPass(*front_, RENDER::PASS::kBlendOne, RENDER::PASS::kBlendZero);
    SetPass(*back_, RENDER::PASS::kBlendOne, RENDER::PASS::kBlendZero);
    SetStates(*darken_, 8, 6, 1, 1, 0);
    SetPass(*darken_, 6, 5);
    const STENCIL_SHADOWS_VARIABLES& v = GetStencilShadowsVariables();
    // The setting counts triangles and the buffer counts vertices: 512 gives 1536, and 0 or less
    // gives 3. It is read only here, so a change takes effect at the next Attach.
    const int growBy = 3 * std::max(v.vbGrowBy, 1);
    volumes_.Create(growBy, v.alternativeBuffer != 0, growBy);
    quad_ = GCPTR<RENDER::GEOMETRIC>(new RENDER::GEOMETRIC(nullptr, 1));
    quadBuffer_ =
        quad_->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_STRIP, SHADOW_VOLUME_BUFFER::Format(), 4, 1, 1);
}

int STENCIL_SHADOWS::Process(WORLD&) {
    return stencilOk_;
}

void STENCIL_SHADOWS::SetVolumePasses(int shown) {
    const int destination = shown ? 6 : RENDER::PASS::kBlendOne;
    const int source = shown ? 5 : RENDER::PASS::kBlendZero;
    SetPass(*front_, destination, source);
    SetPass(*back_, destination, source);
    shownVolumes_ = shown;
}

int STENCIL_SHADOWS::ProcessEx(WORLD& world, WORLDPROCESSEXID) {
    const STENCIL_SHADOWS_VARIABLES& v = GetStencilShadowsVariables();
    // Returning here also stops the frame counter while shadows are off.
    if (!RENDER::IsSunLightEnabled() || !v.enable || !stencilOk_)
        return 1;
    CONSOLE::PERF_SCOPE whole(CONSOLE::GetPerfCounter(CONSOLE::PERF_STENCIL_SHADOWS));
    // The passes are replaced only when the setting differs from the one last applied.
    if (shownVolumes_ != v.showVolume)
        SetVolumePasses(v.showVolume);
    // The counter advances even while enableVolumes is 0. A skipFrames of 0 or 1 rebuilds every
    // frame; with 3 the counter passes 1 and 2 and the third frame rebuilds.
    if (++FrameCounter() >= v.skipFrames && v.enableVolumes) {
        FrameCounter() = 0;
        Rebuild(world);
    }
    // Without triangles no pixel can have been counted, so the quad is left out too.
    if (v.enableRender && volumes_.DrawCount() != 0) {
        CONSOLE::PERF_SCOPE render(CONSOLE::GetPerfCounter(CONSOLE::PERF_STENCIL_SHADOWS_RENDER));
        Render(world);
    }
    return 1;
}

void STENCIL_SHADOWS::Rebuild(WORLD& world) {
    const STENCIL_SHADOWS_VARIABLES& v = GetStencilShadowsVariables();
    volumes_.Begin();
    MATRIX4 camera;
    const bool hasCamera = world.GetCameraMatrix(camera);
    SHADOW_LIGHT light;
    light.direction = RENDER::GetSunLight().direction;
    VectorNormalizeFast(light.direction);
    // The volume length as a multiple of the light's distance: 1700 / 500 = 3.4 with the defaults.
    // A distance of 0 would divide by zero and gives 0 instead.
    light.farFactor = v.distToSun != 0.0f ? v.volumeLen / v.distToSun : 0.0f;
    light.color = RENDER::MakeColor(64, 255, 0, 0);
    const float visibleSquared = v.visibleDist * v.visibleDist;
    // Without a camera matrix no caster is added, but Begin and Finish still run as a pair.
    for (SHADOW_OBJECT* entry = GetShadowObjects(); hasCamera && entry != nullptr; entry = entry->next) {
        const VECTOR3 position = Translation(entry->model->localMatrix);
        // Written as a negated "less than" so that a position that is not a number is skipped as
        // well, as is a caster exactly at the limit.
        if (!(position.z < v.maxHeight))
            continue;
        const VECTOR3 eye = Translation(camera);
        const VECTOR3 offset{position.x - eye.x, position.y - eye.y, position.z - eye.z};
        // Compares squares to save the root: the default 999 becomes 998001.
        if (!(VectorDot(offset, offset) < visibleSquared))
            continue;
        VECTOR3 centre;
        float radius = 0.0f;
        if (!entry->model->GetWorldBoundingSphere(centre, radius))
            radius = 0.0f;
        // Steps back from the caster against the light's direction. With direction (0, 0, -1), a
        // caster at height 10 and distance 500, the light stands at height 510.
        light.worldPosition = {position.x - light.direction.x * v.distToSun,
                               position.y - light.direction.y * v.distToSun,
                               position.z - light.direction.z * v.distToSun};
        // A model without a bounding sphere has radius 0 and so no offset; a radius of 4 with a
        // factor of 0.5 gives 2.
        light.nearOffset = radius * entry->radiusCoef;
        CONSOLE::PERF_SCOPE build(CONSOLE::GetPerfCounter(CONSOLE::PERF_STENCIL_SHADOWS_RANDOMIZE));
        BuildObjectVolumes(*entry->model, MATRIX4::Identity, light, entry->volumes, volumes_);
    }
    CONSOLE::PERF_SCOPE copy(CONSOLE::GetPerfCounter(CONSOLE::PERF_STENCIL_SHADOWS_COPY_VERTICES));
    volumes_.Finish();
}

void STENCIL_SHADOWS::Render(WORLD& world) {
    const STENCIL_SHADOWS_VARIABLES& v = GetStencilShadowsVariables();
    AddInfoLine("stencil volume vb: %d / %d triangles", volumes_.DrawCount() / 3, volumes_.Capacity() / 3);
    // The three matrices are saved because both the volumes and the quad replace them; they are
    // put back at the end for whatever is drawn next.
    const MATRIX4 view = RENDER::GetViewMatrix();
    const MATRIX4 projection = RENDER::GetProjectionMatrix();
    const MATRIX4 worldMatrix = RENDER::GetWorldMatrix();
    MATRIX4 camera;
    if (world.GetCameraMatrix(camera)) {
        MATRIX4 inverse;
        MatrixInverse(inverse, camera);
        RENDER::SetViewMatrix(inverse);
    }
    RENDER::SetProjectionMatrix(projection);
    // Matches the Identity given to BuildObjectVolumes, so the vertices need no further placing.
    RENDER::SetWorldMatrix(MATRIX4::Identity);
    if (quadBuffer_) {
        // Refilled every frame so that a changed stencil_shadows_ops shows at once. If the lock
        // fails, the earlier contents stay.
        if (auto* q = static_cast<SHADOW_VOLUME_VERTEX*>(quadBuffer_->Lock(1))) {
            const std::uint32_t colour =
                RENDER::ToDeviceColor(RENDER::SwapRedBlue(ColorToARGB(0.0f, 0.0f, 0.0f, v.ops)));
            // Strip order, with x and y from -1 to 1: under identity matrices these corners span
            // the whole screen.
            const VECTOR3 corners[4] = {{1, -1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
            for (int i = 0; i < 4; ++i) q[i] = {corners[i], colour};
            quadBuffer_->SetCount(4);
            quadBuffer_->Unlock();
        }
    }
    // Counting up comes first so that the stencil need not fall below 0. A surface inside one
    // volume has only the back face behind it and ends at 1; a surface in front of the whole
    // volume gets +1 and -1 and ends at 0.
    if (v.enableBackPass)
        volumes_.Geometric()->Render(back_.Get());
    if (v.enableFrontPass)
        volumes_.Geometric()->Render(front_.Get());
    // The quad's corners are already screen coordinates; the world matrix is still Identity from
    // above.
    RENDER::SetViewMatrix(MATRIX4::Identity);
    RENDER::SetProjectionMatrix(MATRIX4::Identity);
    if (quad_)
        quad_->Render(darken_.Get());
    RENDER::SetViewMatrix(view);
    RENDER::SetProjectionMatrix(projection);
    RENDER::SetWorldMatrix(worldMatrix);
}
