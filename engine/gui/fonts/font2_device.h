#pragma once

// The device side of a bitmap font: the "UNIVERSAL" shader with one pass
// holding the font texture, and three glyph batches, each a geometric with a
// dynamic 6144-vertex buffer (1024 glyph quads). Glyphs are written straight
// into a locked buffer and drawn when the buffer fills, at the end of a draw
// call (batch 2) or when the frame's text is flushed (batches 0 and 1).
//
// A font and its clones share one device object, so glyphs of two table
// entries of one file land in one buffer. The device objects go with the
// renderer and are made again at the next draw.

#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "gui/fonts/font2_data.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend_events.h"

namespace RENDER_TEXT {

inline constexpr int kGlyphBufferVertices = 6144;
inline constexpr int kBatchCount = 3;
inline constexpr int kAllBatches = 3;

// The settings of the last text added to a batch, its lock and its count.
struct GLYPH_BATCH {
    std::int32_t depthTest = 0;
    std::int32_t depthWrite = 0;
    std::int32_t sourceBlend = 5;
    std::int32_t destinationBlend = 6;
    std::int32_t fixedSize = 0;
    RENDER::VERTEX2D* locked = nullptr;
    int count = 0;
};

class FONT2_DEVICE : public REFERENCEABLE, public subscriber2<RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
public:
    FONT2_DEVICE();

    // Makes the device objects unless they exist: the shader, the pass with
    // the texture of the two pictures (searched first in folder) and the
    // three geometrics. False without a renderer; a missing picture raises.
    bool Create(const FONT2_DATA& data, const CORE::STRING& folder);
    bool Exists() const { return shader_ != nullptr; }
    // Drops the device objects and any pending glyphs.
    void Release();

    int TextureHeight() const { return textureHeight_; }
    GLYPH_BATCH& Batch(int index) { return batches_[index]; }
    // Locks the batch's buffer (count at capacity, with discard); null when
    // it cannot be locked.
    RENDER::VERTEX2D* Lock(int index);
    // Draws the locked batches selected (an index, or kAllBatches) with
    // identity matrices and fog off.
    void Flush(int which);

    void OnEvent(RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { Release(); }

private:
    RENDER::VERTEX_BUFFER4* Buffer(int index);
    void DrawBatch(int index);

    GCPTR<RENDER::SHADER> shaderHolder_;
    RENDER::SHADER_UNIVERSAL* shader_ = nullptr;
    RENDER::SHADER_OPTIONS options_;
    GCPTR<RENDER::PASS> pass_;
    GCPTR<RENDER::GEOMETRIC> geometrics_[kBatchCount];
    GLYPH_BATCH batches_[kBatchCount];
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace RENDER_TEXT
