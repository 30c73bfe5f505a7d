/*
 * Puts the visible on-screen window over the rendered picture as a textured quad. Process paints
 * the window into section_, then Draw copies those pixels into a new texture and renders six
 * vertices with a UNIVERSAL shader. PlanNoLock has to run before the painting, because the section
 * size, the texture size and the texture coordinates all follow from its result. The shader, pass
 * and vertex buffer come from MakeResources on the first frame that shows a window and are reused
 * afterwards.
 */
#include "screen2d/managers/no_lock_processor.h"

#include <algorithm>
#include <cmath>

#include "base/events/receivers.h"
#include "core/runtime/wakeup.h"
#include "render/device/backlog_geometric.h"
#include "render/frontend/render_frontend_events.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "screen2d/managers/lock_processor.h"

namespace SCREEN_CONTROLLER {

namespace {

class NO_LOCK_PROCESSOR_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    // SCREEN_CONTROLLER::Init asks for the processor by this exact text, so the two spellings must
    // stay equal.
    NO_LOCK_PROCESSOR_FACTORY() : FACTORY_BASE(SCREEN_PROCESSOR::kFamily, "NO_LOCK_PROCESSOR") {}
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS*) override { return new NO_LOCK_PROCESSOR; }
};

WAKEUP<NO_LOCK_PROCESSOR_FACTORY, 0> noLockProcessorFactory;

constexpr int kQuadVertices = 6;
constexpr int kBlendSourceAlpha = 5;
constexpr int kBlendInverseSourceAlpha = 6;

// The render state the quad changes, put back afterwards.
class SAVED_RENDER_STATE {
public:
    // The initialisers read the old state before the body replaces it. With all three matrices at
    // identity, the quad's normalised device coordinates pass through unchanged.
    SAVED_RENDER_STATE()
        : projection_(RENDER::GetProjectionMatrix()),
          view_(RENDER::GetViewMatrix()),
          world_(RENDER::GetWorldMatrix()),
          fog_(RENDER::IsFogEnabled()) {
        RENDER::SetProjectionMatrix(MATRIX4::Identity);
        RENDER::SetViewMatrix(MATRIX4::Identity);
        RENDER::SetWorldMatrix(MATRIX4::Identity);
        RENDER::EnableFog(0);
    }
    // Runs however Draw ends, including its early return when the vertex buffer cannot be locked.
    ~SAVED_RENDER_STATE() {
        RENDER::EnableFog(fog_);
        RENDER::SetWorldMatrix(world_);
        RENDER::SetViewMatrix(view_);
        RENDER::SetProjectionMatrix(projection_);
    }
    SAVED_RENDER_STATE(const SAVED_RENDER_STATE&) = delete;
    SAVED_RENDER_STATE& operator=(const SAVED_RENDER_STATE&) = delete;

private:
    MATRIX4 projection_, view_, world_;
    int fog_;
};

}  // namespace

// A 400 x 300 window with a largest size of 2048 gets a 512 x 512 texture, so u = 400 / 512 =
// 0.78125 and v = 300 / 512 = 0.5859375. A 3000 x 600 window would need 4096, so it gets a 3000 x
// 600 texture and u and v stay 1.
NO_LOCK_PLAN PlanNoLock(int width, int height, int largestTexture) {
    NO_LOCK_PLAN plan;
    plan.textureWidth = NextPowerOfTwo(width);
    plan.textureHeight = NextPowerOfTwo(height);
    if (plan.textureWidth > largestTexture || plan.textureHeight > largestTexture) {
        plan.fits = false;
        plan.textureWidth = width;
        plan.textureHeight = height;
    } else {
        plan.u = static_cast<float>(width) / static_cast<float>(plan.textureWidth);
        plan.v = static_cast<float>(height) / static_cast<float>(plan.textureHeight);
    }
    // Tests the window's own size, not the rounded one: with a largest size of 3000, a window 2500
    // wide does not fit (4096) and yet is not filtered.
    plan.filter = std::max(width, height) > largestTexture;
    return plan;
}

struct NO_LOCK_PROCESSOR::RESOURCES {
    GCPTR<RENDER::SHADER> shaderHolder;
    // Points at the object shaderHolder holds, so it is valid only as long as that holder keeps
    // it.
    RENDER::SHADER_UNIVERSAL* shader = nullptr;
    GCPTR<RENDER::PASS> pass;
    GCPTR<RENDER::GEOMETRIC> geometric;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
};

NO_LOCK_PROCESSOR::NO_LOCK_PROCESSOR() = default;
NO_LOCK_PROCESSOR::~NO_LOCK_PROCESSOR() = default;

bool NO_LOCK_PROCESSOR::MakeResources() {
    // The section may already exist from an earlier call that failed further down. Its 16 x 16
    // size is only a start, as Process resizes it before each painting.
    if (!section_.IsValid() && !section_.Create(BMP_SECTION_POOL::kX8R8G8B8, {16, 16}))
        return false;
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return false;
    auto made = std::make_unique<RESOURCES>();
    made->shaderHolder = renderer->CreateShader("UNIVERSAL", nullptr);
    made->shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(made->shaderHolder.Get());
    if (made->shader == nullptr)
        return false;
    made->shader->colorBlock = RENDER::UNIVERSAL_COLOR_BLOCK();
    made->shader->OnColorBlockChanged(made->shader->colorBlock, 0);
    RENDER::SHADER_OPTIONS& o = made->shader->options;
    o = RENDER::SHADER_OPTIONS();
    o.depthWrite = 0, o.depthCompare = 8, o.stencilCompare = 8, o.cull = 0, o.lighting = 0;
    made->shader->OnOptionsChanged(o, 0);
    made->pass = new RENDER::PASS;
    made->pass->stages.Resize(1);
    made->pass->stages[0].filter = 0;
    made->pass->sourceBlend = kBlendSourceAlpha;
    made->pass->destinationBlend = kBlendInverseSourceAlpha;
    made->shader->passes.Clear();
    made->shader->passes.Add(made->pass);
    made->shader->OnPassesChanged(made->shader->passes, 0);
    made->geometric = new RENDER::GEOMETRIC(nullptr, 1);
    made->buffer = made->geometric->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST,
                                                       RENDER::MakeVertex2DFormat(), kQuadVertices, 1, 0);
    if (!made->buffer)
        return false;
    made->buffer->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
    // Stored only when every part was made; any earlier return leaves resources_ empty, so the
    // next shown frame tries again.
    resources_ = std::move(made);
    return true;
}

void NO_LOCK_PROCESSOR::Process(const SCREEN_PROCESSOR_CONTEXT& context) {
    // The cast turns away the context of a locked frame buffer, and a hidden window or a disabled
    // controller costs no resources.
    if (dynamic_cast<const NO_LOCK_SCREEN_PROCESSOR_CONTEXT*>(&context) == nullptr || !IsScreenWindowShown())
        return;
    if (!resources_ && !MakeResources()) {
        // Without a section the window can never be painted, so it is closed. If only the
        // renderer's part failed, the window stays and is tried again next frame.
        if (!section_.IsValid())
            CloseScreenWindow();
        return;
    }
    // Text the engine's text renderers hold goes below the window.
    RENDER_TEXT::FLUSH_BUFFERS flush;
    subscriber2<RENDER_TEXT::FLUSH_BUFFERS>::Send(flush);
    const ON_SCREEN_RECT window = GetScreenWindowRect();
    if (window.Width() <= 0 || window.Height() <= 0)
        return;
    const NO_LOCK_PLAN plan = PlanNoLock(window.Width(), window.Height(), RENDER::GetCaps().maxTextureSize);
    if (!section_.Resize({plan.textureWidth, plan.textureHeight}))
        return;
    // Everything the window does not paint stays transparent.
    const int pitch = section_.GetPitch();
    // Clears the full texture size, not just the window's part, because Draw copies all of it.
    // Rows are stepped by the pitch in bytes, which need not equal four times the width.
    for (int y = 0; y < plan.textureHeight; ++y)
        std::fill_n(
            reinterpret_cast<std::uint32_t*>(section_.GetPixels() + static_cast<std::ptrdiff_t>(y) * pitch),
            plan.textureWidth, 0u);
    if (!PaintScreenWindow(section_, true))
        return;
    // Made after the last early return, so the render state is touched only when there is a
    // picture to draw, and it is put back when this scope ends.
    SAVED_RENDER_STATE saved;
    Draw(window, plan);
}

void NO_LOCK_PROCESSOR::Draw(const ON_SCREEN_RECT& window, const NO_LOCK_PLAN& plan) {
    FRAME_PIXELS frame;
    frame.width = plan.textureWidth;
    frame.height = plan.textureHeight;
    frame.hasAlpha = 1;
    frame.pixels.Resize(frame.width * frame.height);
    const int pitch = section_.GetPitch();
    // The frame's rows are packed with no gap while the section's follow its pitch, hence a copy
    // row by row.
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(section_.GetPixels() +
                                                           static_cast<std::ptrdiff_t>(y) * pitch),
                    frame.width, frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * frame.width);
    RESOURCES& r = *resources_;
    RENDER::PASS::STAGE& stage = r.pass->stages[0];
    stage.texture = new TEXTURE_ANIMATION;
    stage.texture->AddFramePixels(frame);
    stage.filter = plan.filter ? 1 : 0;

    const RENDER::SCREEN_RECT& screen = RENDER::GetScreenRect();
    // At least 1, so an empty screen rectangle does not lead to a division by zero below.
    const float width = static_cast<float>(std::max(1, screen.right - screen.left));
    const float height = static_cast<float>(std::max(1, screen.bottom - screen.top));
    VECTOR3 centre;
    RENDER::GetPixelCenterOffset(centre);
    // Maps a pixel to -1..1 across the screen. With a width of 800 and a zero offset, x = 10 gives
    // 20 / 800 - 1 = -0.975 and x = 410 gives 0.025. The vertical one is flipped, since pixel rows
    // count downwards.
    const auto ndcX = [&](int x) { return (static_cast<float>(x) + centre.x) * 2.0f / width - 1.0f; };
    const auto ndcY = [&](int y) { return 1.0f - (static_cast<float>(y) + centre.y) * 2.0f / height; };
    const float l = ndcX(window.left), r_ = ndcX(window.left + window.Width());
    const float t = ndcY(window.top), b = ndcY(window.top + window.Height());
    const std::uint32_t white = RENDER::SwapRedBlue(0xFFFFFFFFu);
    // Two triangles that share the diagonal from top right to bottom left; u and v cut off the
    // unused part of the texture.
    const RENDER::VERTEX2D quad[kQuadVertices] = {
        {l, t, 0, white, 0, 0},       {r_, t, 0, white, plan.u, 0},      {l, b, 0, white, 0, plan.v},
        {r_, t, 0, white, plan.u, 0}, {r_, b, 0, white, plan.u, plan.v}, {l, b, 0, white, 0, plan.v}};
    // The event points at the local array, so receivers may use the vertices only during the Send.
    // It goes out even if the Lock below fails.
    NO_LOCK_PROCESSOR_EVENT event{plan, quad, kQuadVertices};
    GAME::RECEIVER<NO_LOCK_PROCESSOR_EVENT>::Send(event);
    auto* out = static_cast<RENDER::VERTEX2D*>(r.buffer->Lock(1));
    if (out == nullptr)
        return;
    std::copy_n(quad, kQuadVertices, out);
    r.buffer->SetCount(kQuadVertices);
    r.buffer->Unlock();
    r.geometric->Render(r.shader);
}

}  // namespace SCREEN_CONTROLLER
