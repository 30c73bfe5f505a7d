#pragma once

// The renderer's side of a front-end geometric: it converts in-memory
// geometry into one non-indexed triangle list, or holds buffers its owner
// fills, or draws segments of a shared buffer.

#include "render/device/geometry_backlog.h"
#include "render_d8/geometry/d8_vertex_buffer.h"

namespace RENDER {

class D8_GEOMETRIC : public BGEOMETRIC {
public:
    explicit D8_GEOMETRIC(D8_INTERFACE& owner) : owner_(owner) {}

    bool MustKeep() const override { return dynamic_; }
    void ReleaseBuffer() override { buffers_.Clear(); }
    const VERTEX_BUFFER_LIST* AcquireBuffer() override { return &buffers_; }
    const VERTEX_BUFFER_LIST& GetVertexBuffers() const override { return buffers_; }
    const GEOMETRIC_DESCRIPTION& GetDescription() const override { return description_; }
    // Dynamic unless isStatic; the layout becomes the geometric's.
    GCPTR<VERTEX_BUFFER4> CreateVertexBuffer(int contentType, const VERTEX_FORMAT& format, int count,
                                             int word, int isStatic) override;
    // A static source shares its buffers; a dynamic one's clone owns copies
    // (empty ones of write-only buffers).
    BGEOMETRIC* Clone() const override;
    void SetDescription(const GEOMETRIC_DESCRIPTION& description) override { description_ = description; }
    // Flag 0: dynamic. Faces give three vertices each (colours by position
    // index); without faces every three positions make a triangle. Indices
    // outside their arrays read zeros.
    void LoadDeprecatedGeometry(const DEPRECATED_GEOMETRY& geometry, int flag) override;

    bool IsDynamic() const { return dynamic_; }
    const VERTEX_FORMAT& GetLayout() const { return layout_; }

private:
    D8_INTERFACE& owner_;
    bool dynamic_ = false;
    VERTEX_FORMAT layout_;
    VERTEX_BUFFER_LIST buffers_;
    GEOMETRIC_DESCRIPTION description_;
};

}  // namespace RENDER
