/*
 * Creates, clones and fills the vertex buffers of a geometric. Deprecated geometry, which indexes
 * each attribute separately, is unrolled into plain triangles with one interleaved vertex per
 * corner. dynamic_ and layout_ record how buffers were last made, and Clone relies on them when it
 * shares a buffer or makes a new one.
 */
#include "render_d8/geometry/d8_geometric.h"

#include <cstring>

namespace RENDER {

// The unnamed int is ignored: buffers made here are write-only whatever it says.
GCPTR<VERTEX_BUFFER4> D8_GEOMETRIC::CreateVertexBuffer(int contentType, const VERTEX_FORMAT& format,
                                                       int count, int, int isStatic) {
    dynamic_ = isStatic == 0;
    layout_ = format;
    GCPTR<VERTEX_BUFFER4> buffer = CreateD8VertexBuffer(owner_, contentType, format, count, dynamic_, true);
    buffers_.Add(buffer);
    return buffer;
}

BGEOMETRIC* D8_GEOMETRIC::Clone() const {
    auto* clone = new D8_GEOMETRIC(owner_);
    clone->dynamic_ = dynamic_;
    clone->layout_ = layout_;
    clone->description_ = description_;
    // With a shared buffer the description is all the clone gets; its own buffer list stays empty.
    if (description_.sharedBuffer)
        return clone;
    for (int i = 0; i < buffers_.Count(); ++i) {
        auto* source = dynamic_cast<D8_VERTEX_BUFFER*>(buffers_[i].Get());
        // Static buffers and those of another class are shared with the clone. Dynamic ones are
        // made anew, so refilling one geometric does not change the other.
        if (!dynamic_ || !source) {
            clone->buffers_.Add(buffers_[i]);
            continue;
        }
        GCPTR<VERTEX_BUFFER4> copy =
            CreateD8VertexBuffer(owner_, source->GetKind(), layout_, source->GetCapacity(),
                                 source->IsDynamic(), source->IsWriteOnly());
        auto& target = static_cast<D8_VERTEX_BUFFER&>(*copy);
        // A write-only buffer is not read back, so its copy starts with no vertices and has to be
        // filled by its user.
        target.SetCount(source->IsWriteOnly() ? 0 : source->GetCount());
        if (!source->IsWriteOnly() && source->IsValid() && source->GetCount() > 0) {
            void* to = target.Lock(1);
            if (to)
                std::memcpy(to, source->Data(),
                            static_cast<size_t>(source->GetCapacity()) *
                                static_cast<size_t>(source->GetVertexSize()));
            target.Unlock();
        }
        clone->buffers_.Add(copy);
    }
    return clone;
}

namespace {

template <class T>
const T* At(const CORE::ARRAY<T>& array, int index) {
    return index >= 0 && index < array.Count() ? &array[index] : nullptr;
}

}  // namespace

void D8_GEOMETRIC::LoadDeprecatedGeometry(const DEPRECATED_GEOMETRY& geometry, int flag) {
    dynamic_ = flag == 0;
    const bool faces = geometry.faces.Count() > 0;
    // Without faces, three positions in a row form a triangle and a remainder is dropped: 10
    // positions give 3 triangles and 9 vertices.
    const int triangles = faces ? geometry.faces.Count() : geometry.positions.Count() / 3;
    const int vertices = 3 * triangles;
    const bool normals = geometry.normals.Count() > 0;
    const bool colors = geometry.colors.Count() > 0;
    const bool coordinates = geometry.coordinates.Count() > 0;

    VERTEX_FORMAT layout;
    // Positions take the first 12 bytes. With all attributes, normals start at 12, colours at 24
    // and coordinates at 28, and a vertex has 36 bytes. Without normals, colours move to 12,
    // coordinates to 16 and the size falls to 24.
    int offset = 12;
    if (normals) {
        layout.SetGroup(16, offset, 2);
        offset += 12;
    }
    const int colorOffset = offset;
    if (colors) {
        layout.SetGroup(VERTEX_FORMAT::kColor0, offset, 3);
        offset += 4;
    }
    const int coordinateOffset = offset;
    if (coordinates) {
        layout.SetGroup(VERTEX_FORMAT::kTexture0, offset, 1);
        offset += 8;
    }
    layout.bytes[0] = static_cast<std::uint8_t>(offset);
    layout_ = layout;

    // One buffer slot: a loaded geometric replaces it, a too small one is
    // made again, a large enough one of the same layout is reused.
    GCPTR<VERTEX_BUFFER4> buffer = buffers_.Count() > 0 ? buffers_[0] : GCPTR<VERTEX_BUFFER4>();
    if (flag != 0 ||
        (buffer && (buffer->GetCapacity() < vertices ||
                    std::memcmp(buffer->GetFormat().bytes, layout.bytes, sizeof layout.bytes) != 0)))
        buffer = nullptr;
    // The local pointer still holds a buffer to be reused, so clearing the list does not release
    // it. With no vertices the geometric ends up without a buffer.
    buffers_.Clear();
    if (vertices <= 0)
        return;
    if (!buffer)
        buffer = CreateD8VertexBuffer(owner_, 1, layout, vertices, dynamic_, true);
    buffers_.Add(buffer);
    buffer->SetCount(vertices);
    auto* out = static_cast<std::uint8_t*>(buffer->Lock(1));
    if (!out)
        return;
    // Clears the vertex first, so an index out of range leaves zeros instead of stale bytes.
    // Colours have no index of their own and use the position's.
    const auto put = [&](int vertex, int position, int normal, int coordinate) {
        std::uint8_t* to = out + static_cast<size_t>(vertex) * static_cast<size_t>(offset);
        std::memset(to, 0, static_cast<size_t>(offset));
        if (const VECTOR3* p = At(geometry.positions, position))
            std::memcpy(to, p, 12);
        if (normals)
            if (const VECTOR3* n = At(geometry.normals, normal))
                std::memcpy(to + 12, n, 12);
        if (colors)
            if (const std::uint32_t* c = At(geometry.colors, position))
                std::memcpy(to + colorOffset, c, 4);
        // Coordinates are a flat list of pairs: coordinate 3 reads elements 6 and 7 and needs a
        // count of at least 8.
        if (coordinates && coordinate >= 0 && 2 * coordinate + 1 < geometry.coordinates.Count())
            std::memcpy(to + coordinateOffset, &geometry.coordinates[2 * coordinate], 8);
    };
    for (int t = 0; t < triangles; ++t)
        for (int j = 0; j < 3; ++j) {
            const int vertex = 3 * t + j;
            if (faces) {
                const DEPRECATED_GEOMETRY::FACE& face = geometry.faces[t];
                put(vertex, face.positions[j], face.normals[j], face.coordinates[j]);
            } else {
                put(vertex, vertex, vertex, vertex);
            }
        }
    buffer->Unlock();
}

}  // namespace RENDER
