/*
 * Owns the shader, texture and vertex buffers of a font and draws its glyph batches. Create builds
 * everything at first use and Release undoes it, after which a later Create can start afresh. A
 * batch goes from Lock, through glyph writing by the caller, to DrawBatch, and its locked pointer
 * marks it as pending in between. Flush sets up screen space once for all the batches it draws.
 */
#include "gui/fonts/font2_device.h"

#include <memory>

#include "bitmaps/bitmap.h"
#include "bitmaps/codec_registry.h"
#include "console/output/performance_counters.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "vfs/search_folders.h"

namespace RENDER_TEXT {

namespace {

class SEARCH_PATH_SCOPE {
public:
    // Remembers whether a folder was pushed, so the destructor pops only its own entry, also when
    // a missing picture raises. A copy would pop twice, hence the deleted copying.
    explicit SEARCH_PATH_SCOPE(const CORE::STRING& folder) : pushed_(!folder.IsEmpty()) {
        if (pushed_)
            VFS::PushSearchPath(folder);
    }
    ~SEARCH_PATH_SCOPE() {
        if (pushed_)
            VFS::PopSearchPath();
    }
    SEARCH_PATH_SCOPE(const SEARCH_PATH_SCOPE&) = delete;
    SEARCH_PATH_SCOPE& operator=(const SEARCH_PATH_SCOPE&) = delete;

private:
    bool pushed_;
};

// The size of the colour picture's first frame.
void PictureSize(const CORE::STRING& name, int& width, int& height) {
    GCPTR<BITMAPIO::BITMAPI3> picture = BITMAPIO::OpenBitmap3(name, VFS::GetMapsSearchPaths());
    // A picture without frames leaves the size at 0, which ScaleOf treats as normal scaling.
    width = height = 0;
    if (picture->GetFrameCount() > 0) {
        width = picture->GetFrame(0)->GetWidth();
        height = picture->GetFrame(0)->GetHeight();
    }
}

// Fog, matrices and their restoration around a flush.
class SCREEN_SPACE_SCOPE {
public:
    SCREEN_SPACE_SCOPE()
        : fog_(RENDER::IsFogEnabled()),
          projection_(RENDER::GetProjectionMatrix()),
          view_(RENDER::GetViewMatrix()),
          world_(RENDER::GetWorldMatrix()) {
        // Glyph vertices are already in normalised screen units, so identity matrices pass them
        // through unchanged. The old state was saved by the initialisers above.
        RENDER::EnableFog(0);
        RENDER::SetProjectionMatrix(MATRIX4::Identity);
        RENDER::SetViewMatrix(MATRIX4::Identity);
        RENDER::SetWorldMatrix(MATRIX4::Identity);
    }
    ~SCREEN_SPACE_SCOPE() {
        RENDER::SetProjectionMatrix(projection_);
        RENDER::SetViewMatrix(view_);
        RENDER::SetWorldMatrix(world_);
        RENDER::EnableFog(fog_);
    }
    SCREEN_SPACE_SCOPE(const SCREEN_SPACE_SCOPE&) = delete;
    SCREEN_SPACE_SCOPE& operator=(const SCREEN_SPACE_SCOPE&) = delete;

private:
    int fog_;
    MATRIX4 projection_, view_, world_;
};

}  // namespace

FONT2_DEVICE::FONT2_DEVICE() {
    batches_[1].depthTest = 1;
    // The render-state words before the device objects exist.
    options_.lighting = 0;
}

bool FONT2_DEVICE::Create(const FONT2_DATA& data, const CORE::STRING& folder) {
    // shader_ is set as the last step below, so an attempt that fails or raises halfway does not
    // count as existing and the next call starts again.
    if (Exists())
        return true;
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (!renderer)
        return false;
    SEARCH_PATH_SCOPE scope(folder);
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = data.colourPicture;
    desc.alphaName = data.alphaPicture;
    // Held here until the stage takes it over, so the texture is freed if reading the size raises
    // or the shader is not the expected kind.
    std::unique_ptr<TEXTURE_ANIMATION> texture(TEXTURE_ANIMATION::Create(desc));
    PictureSize(data.colourPicture, textureWidth_, textureHeight_);

    GCPTR<RENDER::SHADER> holder(renderer->CreateShader("UNIVERSAL", nullptr));
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(holder.Get());
    if (!shader)
        return false;
    shader->colorBlock = RENDER::UNIVERSAL_COLOR_BLOCK();
    shader->OnColorBlockChanged(shader->colorBlock, 0);
    options_.depthWrite = 0;
    options_.depthCompare = 8;
    options_.cull = 0;

    pass_ = new RENDER::PASS;
    pass_->stages.Resize(1);
    RENDER::PASS::STAGE& stage = pass_->stages[0];
    stage.addressU = stage.addressV = 1;
    stage.filter = 0;
    stage.texture = texture.release();
    shader->passes.Clear();
    shader->passes.Add(pass_);

    for (GCPTR<RENDER::GEOMETRIC>& geometric : geometrics_) {
        geometric = new RENDER::GEOMETRIC(nullptr, 1);
        GCPTR<RENDER::VERTEX_BUFFER4> buffer = geometric->CreateVertexBuffer(
            RENDER::PRIMITIVE_TRIANGLE_LIST, RENDER::MakeVertex2DFormat(), kGlyphBufferVertices, 1, 0);
        // A buffer that could not be made is tolerated: Buffer then answers null and Lock fails
        // for that batch.
        if (buffer)
            buffer->SetCount(0);
    }
    shaderHolder_ = holder;
    shader_ = shader;
    return true;
}

void FONT2_DEVICE::Release() {
    for (int i = 0; i < kBatchCount; ++i) {
        // Unlocks before the geometric is dropped, while the buffer can still be reached. The
        // texture size is kept, so text can still be measured without a device.
        if (batches_[i].locked && Buffer(i))
            Buffer(i)->Unlock();
        batches_[i].locked = nullptr;
        batches_[i].count = 0;
        geometrics_[i].Release();
    }
    pass_.Release();
    shader_ = nullptr;
    shaderHolder_.Release();
}

RENDER::VERTEX_BUFFER4* FONT2_DEVICE::Buffer(int index) {
    if (!geometrics_[index])
        return nullptr;
    RENDER::BGEOMETRIC* device = geometrics_[index]->GetDeviceGeometric();
    if (!device || device->GetVertexBuffers().IsEmpty())
        return nullptr;
    return device->GetVertexBuffers()[0].Get();
}

RENDER::VERTEX2D* FONT2_DEVICE::Lock(int index) {
    GLYPH_BATCH& batch = batches_[index];
    RENDER::VERTEX_BUFFER4* buffer = Buffer(index);
    if (!buffer)
        return nullptr;
    // DrawBatch leaves the count at 0, so it is raised to the full capacity to let the caller
    // write anywhere in the buffer.
    buffer->SetCount(buffer->GetCapacity());
    batch.locked = static_cast<RENDER::VERTEX2D*>(buffer->Lock(1));
    batch.count = 0;
    return batch.locked;
}

void FONT2_DEVICE::Flush(int which) {
    if (!Exists())
        return;
    // Looks for work first, so an idle flush leaves matrices and fog untouched. kAllBatches is 3,
    // one past the last index, and so cannot be mistaken for a batch.
    bool pending = false;
    for (int i = 0; i < kBatchCount; ++i)
        pending |= (which == i || which == kAllBatches) && batches_[i].locked;
    if (!pending)
        return;
    CONSOLE::PERF_SCOPE timing(CONSOLE::GetPerfCounter(CONSOLE::PERF_RENDER_FONT));
    SCREEN_SPACE_SCOPE screen;
    for (int i = 0; i < kBatchCount; ++i) {
        if ((which == i || which == kAllBatches) && batches_[i].locked)
            DrawBatch(i);
    }
}

void FONT2_DEVICE::DrawBatch(int index) {
    GLYPH_BATCH& batch = batches_[index];
    RENDER::VERTEX_BUFFER4* buffer = Buffer(index);
    // The count is copied before the batch is reset. Resetting first leaves the batch ready for a
    // new Lock even when its buffer is gone.
    const int count = batch.count;
    batch.locked = nullptr;
    batch.count = 0;
    if (!buffer)
        return;
    // The buffer must be unlocked before it is rendered, and its count cut from capacity to the
    // vertices written, or stale ones would be drawn.
    buffer->Unlock();
    buffer->SetCount(count);
    options_.depthWrite = batch.depthWrite;
    options_.depthCompare = batch.depthTest ? 4 : 8;
    // The options and the pass are shared by the three batches, so they are set again, and the
    // shader notified, before each one is drawn.
    shader_->options = options_;
    shader_->OnOptionsChanged(options_, 0);
    pass_->stages[0].filter = batch.fixedSize ? 1 : 0;
    pass_->destinationBlend = batch.destinationBlend;
    pass_->sourceBlend = batch.sourceBlend;
    shader_->passes.Clear();
    shader_->passes.Add(pass_);
    shader_->OnPassesChanged(shader_->passes, 0);
    geometrics_[index]->Render(shader_);
    buffer->SetCount(0);
}

}  // namespace RENDER_TEXT
