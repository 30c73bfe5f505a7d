/*
 * Hands out an unlit shader and a triangle-list buffer through the caller's counted pointers, then
 * refills that buffer. The two makers come first: FillTriangleList takes the buffer by reference,
 * so a caller checks the pointer from MakeTriangleList for null before filling.
 */
#include "sky/sky_drawing.h"

#include <algorithm>

#include "render/frontend/render_frontend.h"

namespace SKY {

namespace {
constexpr int kAlwaysPasses = 8;  // depth compare: always
}  // namespace

RENDER::SHADER_UNIVERSAL* MakeUnlitShader(GCPTR<RENDER::SHADER>& shader, SKY_DEPTH depth) {
    // Emptied before anything can fail, so an early return leaves no older shader in the caller's
    // hands.
    shader = nullptr;
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    shader = renderer->CreateShader("UNIVERSAL", nullptr);
    auto* universal = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(shader.Get());
    if (universal == nullptr) {
        shader = nullptr;
        return nullptr;
    }
    RENDER::SHADER_OPTIONS& o = universal->options;
    o = RENDER::SHADER_OPTIONS();
    o.cull = 0, o.lighting = 0;
    if (depth == SKY_DEPTH::Ignored)
        o.depthWrite = 0, o.depthCompare = kAlwaysPasses;
    universal->OnOptionsChanged(o, 0);
    return universal;
}

void MakeTriangleList(GCPTR<RENDER::GEOMETRIC>& geometric, GCPTR<RENDER::VERTEX_BUFFER4>& buffer,
                      int vertices) {
    geometric = new RENDER::GEOMETRIC(nullptr, 1);
    buffer = geometric->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST, RENDER::MakeVertex2DFormat(),
                                           vertices, 1, 0);
    if (buffer)
        buffer->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
}

bool FillTriangleList(RENDER::VERTEX_BUFFER4& buffer, const RENDER::VERTEX2D* vertices, int count) {
    void* locked = buffer.Lock(1);
    if (locked == nullptr)
        return false;
    // The count is taken as given here: it must stay within the number of vertices the buffer was
    // created for.
    std::copy_n(vertices, count, static_cast<RENDER::VERTEX2D*>(locked));
    buffer.SetCount(count);
    buffer.Unlock();
    return true;
}

}  // namespace SKY
