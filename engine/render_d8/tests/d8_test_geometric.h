#pragma once

// A geometric for the renderer's tests and benchmarks (no test framework).

#include "render/device/render_interface.h"

// A geometric that holds the buffers and description it is given.
class TEST_GEOMETRIC : public RENDER::BGEOMETRIC {
public:
    bool MustKeep() const override { return false; }
    void ReleaseBuffer() override {}
    const RENDER::VERTEX_BUFFER_LIST* AcquireBuffer() override { return &buffers; }
    const RENDER::VERTEX_BUFFER_LIST& GetVertexBuffers() const override { return buffers; }
    const RENDER::GEOMETRIC_DESCRIPTION& GetDescription() const override { return description; }
    GCPTR<RENDER::VERTEX_BUFFER4> CreateVertexBuffer(int, const RENDER::VERTEX_FORMAT&, int, int,
                                                     int) override {
        return {};
    }
    RENDER::BGEOMETRIC* Clone() const override { return nullptr; }

    RENDER::VERTEX_BUFFER_LIST buffers;
    RENDER::GEOMETRIC_DESCRIPTION description;
};
