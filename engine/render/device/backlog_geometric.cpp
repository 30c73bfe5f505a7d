/*
 * Makes a device geometric from its source on first need, and later drops or remakes its device
 * data. Drawing goes through GetDeviceGeometric, so a draw can itself trigger the load. Unload,
 * Recreate and Render treat a geometric with a storage name differently, because its object
 * outlives its buffers.
 */
#include "render/device/backlog_geometric.h"

#include "core/base/debug_output.h"
#include "render/frontend/render_frontend.h"

namespace RENDER {

GEOMETRIC::GEOMETRIC(GEOMETRIC_BACKLOG* source, int loadNow) : BACKLOGGED_RESOURCE(source) {
    if (source == nullptr) {
        if (INTERFACE* renderer = GetInterface())
            device_ = renderer->CreateGeometric();
    } else if (loadNow) {
        GetDeviceGeometric();
    }
}

BGEOMETRIC* GEOMETRIC::GetDeviceGeometric() {
    Touch();
    INTERFACE* renderer = GetInterface();
    if (device_ == nullptr && Source() != nullptr && renderer != nullptr) {
        device_ = renderer->CreateGeometric();
        Source()->Fill(device_);
        Account();
    }
    return device_;
}

GCPTR<VERTEX_BUFFER4> GEOMETRIC::CreateVertexBuffer(int contentType, const VERTEX_FORMAT& format, int count,
                                                    int word, int isStatic) {
    if (device_ == nullptr)
        return nullptr;
    GCPTR<VERTEX_BUFFER4> buffer = device_->CreateVertexBuffer(contentType, format, count, word, isStatic);
    Account();
    return buffer;
}

int GEOMETRIC::Render(SHADER* shader) {
    BGEOMETRIC* device = GetDeviceGeometric();
    INTERFACE* renderer = GetInterface();
    if (device == nullptr || renderer == nullptr)
        return 0;
    // After Unload a named geometric still has a non-null device_ but no buffers, so they are
    // fetched again before the draw.
    if (HasStorageName(*device))
        device->AcquireBuffer();
    return renderer->RenderGeometric(device, shader);
}

void GEOMETRIC::OnRenderFinalization() {
    if (Source() != nullptr)
        Source()->Notify();
}

void GEOMETRIC::Unload() {
    if (device_ == nullptr)
        return;
    // device_ itself holds one reference, so a count above 1 means another holder exists.
    if (device_->GetRefCount() > 1) {
        // Somebody still draws with it: tell the source and a watching debugger.
        if (Source() != nullptr)
            Source()->Notify();
        CORE::DebugBreak();
    }
    // With a storage name only the buffers go. Otherwise the object is released, unless it has no
    // source and MustKeep says its data could not be reloaded.
    if (HasStorageName(*device_))
        device_->ReleaseBuffer();
    else if (!(Source() == nullptr && device_->MustKeep()))
        device_.Release();
    Account();
}

bool GEOMETRIC::Recreate() {
    if (device_ == nullptr)
        return GetDeviceGeometric() != nullptr;
    if (HasStorageName(*device_))
        return device_->AcquireBuffer() != nullptr;
    // An unnamed geometric that still has its device object is not rebuilt here.
    return false;
}

int GEOMETRIC::GetDeviceSize() const {
    if (device_ == nullptr)
        return 0;
    int size = 0;
    for (const GCPTR<VERTEX_BUFFER4>& buffer : device_->GetVertexBuffers()) size += buffer->GetSize();
    return size;
}

}  // namespace RENDER
