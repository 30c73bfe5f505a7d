/*
 * Draws 2D quads, triangles and lines through one shared vertex buffer and one shader. The drawing
 * functions lock the buffer, write vertices with red and blue swapped, set the count, unlock, and
 * then call Draw2D, which sets the shader state and renders what the buffer holds. The resources
 * are made on the renderer's initialisation event and released on the prepare-to-finalise event;
 * while they are absent, draws return without effect. The buffer normally holds triangle lists,
 * and line drawing changes that only for its own draws.
 */
#include "render/drawing/draw2d.h"

#include <algorithm>

#include "console/output/console_output.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "render/device/backlog_geometric.h"
#include "render/drawing/draw2d_counts.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_frontend_events.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"

namespace RENDER {

namespace {

// shader is a plain pointer to the object that shaderHolder keeps alive, so the two must be set
// and cleared together. logo is owned and goes through DeleteLogo.
struct RESOURCES_2D {
    GCPTR<GEOMETRIC> geometric;
    GCPTR<SHADER> shaderHolder;
    SHADER_UNIVERSAL* shader = nullptr;
    GCPTR<PASS> plainPass;
    GCPTR<PASS> texturedPass;
    TEXTURE_ANIMATION* logo = nullptr;
    DRAW2D_COUNTS counts;
};

// Never destroyed: the renderer's finalization releases them; a process
// ending through exit() with a renderer up leaves them to the system, as
// the renderer they belong to may already be gone.
RESOURCES_2D& Resources() {
    static auto* resources = new RESOURCES_2D;
    return *resources;
}

// Release and the next creation both come through here, so the pointer must be nulled after the
// delete. GetLogoAnimation hands it out by reference: whatever is stored there must come from new
// and is owned here from then on.
void DeleteLogo() {
    delete Resources().logo;
    Resources().logo = nullptr;
}

// Draw2D writes to stages[0] without a check, so the one stage must exist from the start.
GCPTR<PASS> OneStagePass() {
    GCPTR<PASS> pass(new PASS);
    pass->stages.Resize(1);
    return pass;
}

// Makes the resources when a renderer is set up and releases them when it
// goes.
class LIFETIME_2D : public subscriber2<RENDER_INITIALIZATION_EVENT>,
                    public subscriber2<ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
public:
    void OnEvent(RENDER_INITIALIZATION_EVENT*) override { Create2DResources(); }
    void OnEvent(ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { Release2DResources(); }
};

WAKEUP<LIFETIME_2D, 0> lifetime2D;

// The buffer of the 2D geometric, or null.
VERTEX_BUFFER4* Buffer() {
    if (!Resources().geometric)
        return nullptr;
    BGEOMETRIC* device = Resources().geometric->GetDeviceGeometric();
    if (!device || device->GetVertexBuffers().IsEmpty())
        return nullptr;
    return device->GetVertexBuffers()[0].Get();
}

// Copies count vertices, colours in device order; false when the buffer
// cannot be locked.
bool Fill(VERTEX_BUFFER4& buffer, const VERTEX2D* vertices, int count) {
    auto* out = static_cast<VERTEX2D*>(buffer.Lock(1));
    if (!out)
        return false;
    for (int i = 0; i < count; ++i) {
        out[i] = vertices[i];
        out[i].color = SwapRedBlue(vertices[i].color);
    }
    buffer.SetCount(count);
    buffer.Unlock();
    return true;
}

// Draws the vertices in buffer loads of at most `chunk` vertices; a chunk
// starts `overlap` vertices before the previous one ended.
void DrawInChunks(const CORE::ARRAY<VERTEX2D>& vertices, int chunk, int overlap, int disableFog,
                  TEXTURE_ANIMATION* animation, int wrap, int depthTest, int depthWrite, int sourceBlend,
                  int destBlend, int filter) {
    VERTEX_BUFFER4* buffer = Buffer();
    if (!buffer || vertices.IsEmpty())
        return;
    const int total = vertices.Count();
    for (int first = 0; first < total;) {
        const int count = std::min(chunk, total - first);
        if (!Fill(*buffer, vertices.data() + first, count))
            return;
        Draw2D(disableFog, animation, wrap, depthTest, depthWrite, sourceBlend, destBlend, filter);
        // With 10 vertices, chunk 4 and overlap 1, the loads are 0-3, 3-6 and 6-9. This break is
        // what ends a strip: going on would set first to 9, load one vertex and then advance by 1
        // - 1 = 0 forever. For the same reason chunk must exceed overlap.
        if (first + count >= total)
            break;
        first += count - overlap;
    }
}

}  // namespace

TEXTURE_ANIMATION*& GetLogoAnimation() {
    return Resources().logo;
}

const DRAW2D_COUNTS& Get2DCounts() {
    return Resources().counts;
}

LOGO_SETTINGS& GetLogoSettings() {
    static LOGO_SETTINGS settings;
    return settings;
}

namespace {

// 0..1 to a colour byte: truncated, clamped to 0..255 (NaN gives 0).
std::uint32_t ColorByte(float value) {
    const float scaled = value * 255.0f;
    // The negated test also catches NaN, for which every ordered comparison is false. An input of
    // 0.5 scales to 127.5 and gives 127.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<std::uint32_t>(scaled);
}

}  // namespace

void DrawLogo() {
    TEXTURE_ANIMATION* logo = GetLogoAnimation();
    if (!logo)
        return;
    const LOGO_SETTINGS& s = GetLogoSettings();
    // Packed with alpha in the top byte, then red, green and blue; DrawQuad2D does the swap to
    // device order, so it must not be done here.
    const std::uint32_t color =
        ColorByte(s.alpha) << 24 | ColorByte(s.rgb.r) << 16 | ColorByte(s.rgb.g) << 8 | ColorByte(s.rgb.b);
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    constexpr int kWrap = 1, kNoDepthTest = 0, kNoDepthWrite = 0, kSourceAlpha = 5, kInverseSourceAlpha = 6,
                  kFilter = 5;
    DrawQuad2D(s.x, -s.y, 1.0f, -1.0f, logo, color, kUv[0], kUv[1], kUv[2], kUv[3], kWrap, 0.0f, kNoDepthTest,
               kNoDepthWrite, kSourceAlpha, kInverseSourceAlpha, kFilter);
}

void Create2DResources() {
    RESOURCES_2D& r = Resources();
    INTERFACE* renderer = GetInterface();
    if (!renderer)
        return;
    r.geometric = new GEOMETRIC(nullptr, 1);
    // Triangle lists, the kind every renderer draws; lines switch it for their draw.
    r.geometric->CreateVertexBuffer(PRIMITIVE_TRIANGLE_LIST, MakeVertex2DFormat(), k2DBufferVertices, 1, 0);
    r.shaderHolder = renderer->CreateShader("UNIVERSAL", nullptr);
    // Null when the shader is of another type, in which case Draw2D returns before drawing.
    r.shader = dynamic_cast<SHADER_UNIVERSAL*>(r.shaderHolder.Get());
    r.plainPass = OneStagePass();
    r.texturedPass = OneStagePass();
    // A holder of the pass's own: Draw2D copies the caller's frame fields into it for each
    // textured draw.
    r.texturedPass->stages[0].texture = new TEXTURE_ANIMATION;
    r.counts = DRAW2D_COUNTS();
    if (r.shader) {
        // Leaves exactly one pass, because Draw2D replaces passes[0] and does not add one.
        r.shader->passes.Clear();
        r.shader->passes.Add(r.plainPass);
    }
    DeleteLogo();
}

void Release2DResources() {
    RESOURCES_2D& r = Resources();
    if (r.counts.draws > 0)
        CONSOLE::PrintfInfo("2d: %d draws, %d drawn by the renderer", r.counts.draws, r.counts.drawn);
    r.counts = DRAW2D_COUNTS();
    r.geometric.Release();
    // Cleared before the holder lets go, so the plain pointer does not outlast the reference
    // behind it.
    r.shader = nullptr;
    r.shaderHolder.Release();
    r.plainPass.Release();
    r.texturedPass.Release();
    DeleteLogo();
}

void DrawQuad2D(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* animation, std::uint32_t color,
                const float* uv0, const float* uv1, const float* uv2, const float* uv3, int wrap, float z,
                int depthTest, int depthWrite, int sourceBlend, int destBlend, int filter) {
    VERTEX_BUFFER4* buffer = Buffer();
    if (!buffer)
        return;
    auto* out = static_cast<VERTEX2D*>(buffer->Lock(1));
    if (!out)
        return;
    const std::uint32_t device = SwapRedBlue(color);
    const auto put = [&](int i, float x, float y, const float* uv) {
        out[i] = {x, y, z, device, uv[0], uv[1]};
    };
    // Two triangles share the diagonal from (x2, y1) to (x1, y2), and a triangle list repeats
    // those corners. uv0 to uv3 belong to (x1, y1), (x2, y1), (x1, y2) and (x2, y2).
    put(0, x1, y1, uv0);
    put(1, x2, y1, uv1);
    put(2, x1, y2, uv2);
    put(3, x2, y1, uv1);
    put(4, x2, y2, uv3);
    put(5, x1, y2, uv2);
    buffer->SetCount(6);
    buffer->Unlock();
    Draw2D(1, animation, wrap, depthTest, depthWrite, sourceBlend, destBlend, filter);
}

// Rounding the capacity down to a multiple of 3 would turn 1000 into 999. Fog is off for these
// draws, whereas DrawVertices2DEx leaves it as it is.
void DrawVertices2D(TEXTURE_ANIMATION* animation, const CORE::ARRAY<VERTEX2D>& vertices, int wrap,
                    int depthTest, int depthWrite, int sourceBlend, int destBlend, int filter) {
    // Whole triangles per buffer load.
    DrawInChunks(vertices, k2DBufferVertices - k2DBufferVertices % 3, 0, 1, animation, wrap, depthTest,
                 depthWrite, sourceBlend, destBlend, filter);
}

void DrawVertices2DEx(int lineStrip, TEXTURE_ANIMATION* animation, const CORE::ARRAY<VERTEX2D>& vertices,
                      int wrap, int depthTest, int depthWrite, int sourceBlend, int destBlend, int filter) {
    VERTEX_BUFFER4* buffer = Buffer();
    if (!buffer)
        return;
    buffer->SetPrimitiveKind(lineStrip ? PRIMITIVE_LINE_STRIP : PRIMITIVE_LINE_LIST);
    // Whole segments per load; a strip repeats the vertex where loads join.
    const int chunk = lineStrip ? k2DBufferVertices : k2DBufferVertices - k2DBufferVertices % 2;
    DrawInChunks(vertices, chunk, lineStrip ? 1 : 0, 0, animation, wrap, depthTest, depthWrite, sourceBlend,
                 destBlend, filter);
    // DrawQuad2D and DrawVertices2D rely on triangle lists without setting the kind, so it must be
    // put back.
    buffer->SetPrimitiveKind(PRIMITIVE_TRIANGLE_LIST);
}

void Draw2D(int disableFog, TEXTURE_ANIMATION* animation, int wrap, int depthTest, int depthWrite,
            int sourceBlend, int destBlend, int filter) {
    RESOURCES_2D& r = Resources();
    if (!r.shader || !r.geometric)
        return;
    const int fogWas = IsFogEnabled();
    if (disableFog)
        EnableFog(0);

    r.shader->colorBlock = UNIVERSAL_COLOR_BLOCK();
    r.shader->OnColorBlockChanged(r.shader->colorBlock, 0);

    SHADER_OPTIONS& options = r.shader->options;
    // Starting from defaults keeps options of an earlier draw from carrying over; the shader is
    // notified only after the new values are in place.
    options = SHADER_OPTIONS();
    options.depthWrite = depthWrite;
    options.depthCompare = depthTest ? 4 : 8;
    options.cull = 0;
    options.lighting = 0;
    r.shader->OnOptionsChanged(options, 0);

    PASS& pass = animation ? *r.texturedPass : *r.plainPass;
    PASS::STAGE& stage = pass.stages[0];
    if (animation) {
        // The result is unused, but the call comes before the copy, so any change it makes to the
        // frame fields reaches the stage.
        animation->GetTexture(0);
        stage.texture->frameIndex = animation->frameIndex;
        stage.texture->frameCount = animation->frameCount;
        stage.texture->container = animation->container;
    }
    pass.destinationBlend = destBlend;
    pass.sourceBlend = sourceBlend;
    stage.addressU = stage.addressV = wrap ? 0 : 1;
    stage.filter = filter;

    r.shader->passes[0] = &pass;
    r.shader->OnPassesChanged(r.shader->passes, 0);
    ++r.counts.draws;
    if (r.geometric->Render(r.shader) > 0)
        ++r.counts.drawn;

    if (animation) {
        // Lets go of the caller's container, so the long-lived pass does not hold it between
        // draws.
        stage.texture->container.Release();
        stage.texture->frameCount = 0;
    }
    // Puts back the state found on entry, which may have been off already.
    if (disableFog)
        EnableFog(fogWas);
}

}  // namespace RENDER
