/*
 * Steps the rain and sends its streaks to the renderer. Draw updates the fall, and only if that is
 * visible moves the drops, refills the vertex buffer and renders. Drops are kept relative to the
 * camera, and the world matrix places them. Only that matrix is set here; view and projection stay
 * as the caller left them.
 */
#include "sky/rain/rain_drawing.h"

#include <algorithm>
#include <exception>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "sky/sky_drawing.h"

namespace SKY {

namespace {
constexpr int kBlendSourceAlpha = 5, kBlendInverseSourceAlpha = 6;
constexpr const char* kRainPicture = "objects\\effects\\ground1.bmp";
}  // namespace

RENDER::VERTEX_FORMAT MakeRainVertexFormat() {
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = sizeof(RAIN_VERTEX);
    format.SetGroup(RENDER::VERTEX_FORMAT::kColor0, offsetof(RAIN_VERTEX, colour), 3);  // DWORD
    return format;
}

void RAIN_DRAWING::MakeDrawing() {
    RENDER::SHADER_UNIVERSAL* universal = MakeUnlitShader(shader_, SKY_DEPTH::Kept);
    if (universal == nullptr)
        return;
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass->stages[0];
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = kRainPicture;
    try {
        stage.texture = TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        // A missing picture is logged and not passed on, so the rain can still be drawn in its
        // vertex colours.
        DebugLogPrintf(nullptr, "Rain texture %s: %s\n", desc.GetKey().c_str(), error.what());
    }
    if (stage.texture == nullptr)
        stage.colorOperation = stage.alphaOperation = 0;  // the vertex colour alone
    pass->sourceBlend = kBlendSourceAlpha;
    pass->destinationBlend = kBlendInverseSourceAlpha;
    universal->passes.Clear();
    universal->passes.Add(pass);
    universal->OnPassesChanged(universal->passes, 0);
    geometric_ = new RENDER::GEOMETRIC(nullptr, 1);
    // Room for two vertices a drop, 600 in all, which is just what Vertices can emit; the copy in
    // Draw relies on this.
    buffer_ = geometric_->CreateVertexBuffer(RENDER::PRIMITIVE_LINE_LIST, MakeRainVertexFormat(),
                                             kRainDrops * 2, 1, 0);
    if (buffer_)
        buffer_->SetPrimitiveKind(RENDER::PRIMITIVE_LINE_LIST);
}

void RAIN_DRAWING::Draw(const MATRIX4& camera, std::int32_t now, float upperHeight) {
    drawn_ = 0;
    if (camera.m[3][2] >= upperHeight)
        return;
    if (!reset_) {
        state_.Reset(now, inputs_);
        reset_ = true;
    }
    state_.Update(now, inputs_);
    if (!state_.Visible())
        return;
    // True only until SetUp fills the drops, so the GPU objects are first asked for when rain is
    // visible. SetUp takes now as its reference time, so the Move that follows covers 0 ms.
    if (model_.NeedsSetUp()) {
        model_.SetUp(now);
        MakeDrawing();
    }
    // Frames that return earlier do not move the drops, so the next Move covers the whole gap and
    // may carry many out of the box, to be reborn at once.
    model_.Move(state_.Fall(), now);
    model_.Respawn();
    model_.Vertices(state_.Fall(), vertices_);
    if (!shader_ || !buffer_ || vertices_.empty())
        return;
    void* locked = buffer_->Lock(1);
    if (locked == nullptr)
        return;
    std::copy(vertices_.begin(), vertices_.end(), static_cast<RAIN_VERTEX*>(locked));
    buffer_->SetCount(static_cast<int>(vertices_.size()));
    buffer_->Unlock();
    // Only the camera's position is used, so the rain keeps its direction in the world when the
    // view turns.
    MATRIX4 world = MATRIX4::Identity;
    world.m[3][0] = camera.m[3][0];
    world.m[3][1] = camera.m[3][1];
    world.m[3][2] = camera.m[3][2];
    RENDER::SetWorldMatrix(world);
    geometric_->Render(shader_.Get());
    RENDER::SetWorldMatrix(MATRIX4::Identity);
    drawn_ = static_cast<int>(vertices_.size() / 2);
}

}  // namespace SKY
