#pragma once

// Vertex buffers of the Direct3D 8 renderer. A buffer keeps its vertices in
// memory (the CPU copy the device draws from); a lock hands out that copy and
// the unlock makes it current. The layout helpers turn the engine's 40-byte
// vertex format into the device's flexible vertex format (FVF) and size, and
// DrawVertexSegments draws segments of a buffer with the primitive table.
//
//     GCPTR<VERTEX_BUFFER4> vb = CreateD8VertexBuffer(d8, 1, format, 300, true, true);
//     std::memcpy(vb->Lock(1), vertices, 300 * 24);
//     vb->Unlock();

#include <cstdint>
#include <vector>

#include "platform/d8/d8_types.h"
#include "render/device/render_interface.h"
#include "render_d8/d8_events.h"

namespace RENDER {

class D8_INTERFACE;

// FVF and vertex size of a layout (entry offsets are not read).
std::uint32_t MakeFvfFromLayout(const VERTEX_FORMAT& layout, int& vertexSize);
// The particle vertex: position, colour at 12, one coordinate pair at 16.
VERTEX_FORMAT MakeParticleLayout();

// The device primitive and its count for n vertices of a primitive kind.
// Kind 6 is a quad list: two triangles per four vertices, drawn through an
// index pattern, so n / 2 primitives of whole quads only.
struct PRIMITIVE_DRAW {
    D8::PRIMITIVETYPE type = D8::PT_TRIANGLELIST;
    int count = 0;
};
PRIMITIVE_DRAW GetPrimitiveDraw(int kind, int vertices);

class D8_VERTEX_BUFFER : public VERTEX_BUFFER4, public subscriber2<D8DEVICELOST_EVENT> {
public:
    D8_VERTEX_BUFFER(D8_INTERFACE& owner, int kind, const VERTEX_FORMAT& layout, int capacity, bool dynamic,
                     bool writeOnly);
    ~D8_VERTEX_BUFFER() override;

    const VERTEX_FORMAT& GetFormat() const override { return layout_; }
    int GetCapacity() const override { return capacity_; }
    void Restore() override;
    int GetSize() const override { return capacity_ * vertexSize_; }
    void* LockAll() override { return Lock(0); }
    void UnlockAll() override { Unlock(); }
    void* Lock(int discard) override;
    void Unlock() override;
    void SetPrimitiveKind(int kind) override { kind_ = kind; }
    void SetCount(int count) override { count_ = count; }
    bool IsValid() const override { return valid_; }

    int GetKind() const { return kind_; }
    int GetCount() const { return count_; }
    int GetVertexSize() const { return vertexSize_; }
    std::uint32_t GetFvf() const { return fvf_; }
    bool IsDynamic() const { return dynamic_; }
    bool IsWriteOnly() const { return writeOnly_; }
    bool IsLocked() const { return locked_; }
    const std::uint8_t* Data() const { return data_.data(); }
    // The frame in which the buffer was last drawn (-1: never).
    int lastFrame = -1;

    // Value 0: a buffer locked now is fatal, else its data go; value 1: a
    // dynamic buffer comes back empty, a static one stays invalid.
    void OnEvent(D8DEVICELOST_EVENT* event) override;

private:
    void Allocate();

    VERTEX_FORMAT layout_;
    int kind_;
    int capacity_;
    int count_;
    int vertexSize_ = 0;
    std::uint32_t fvf_ = 0;
    bool dynamic_;
    bool writeOnly_;
    bool valid_ = false;
    bool locked_ = false;
    bool written_ = false;
    std::vector<std::uint8_t> data_;
};

// A buffer of the interface; null capacity or layout makes none.
GCPTR<VERTEX_BUFFER4> CreateD8VertexBuffer(D8_INTERFACE& owner, int kind, const VERTEX_FORMAT& layout,
                                           int capacity, bool dynamic, bool writeOnly);

// Draws the segments in order, stopping at the first of count 0; answers the
// primitives drawn. Nothing when "kludge_nor8" is on or the buffer is invalid.
int DrawVertexSegments(D8_INTERFACE& owner, D8_VERTEX_BUFFER& buffer, const VERTEX_SEGMENT* segments,
                       int segmentCount);

}  // namespace RENDER
