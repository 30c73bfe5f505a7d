#pragma once

// The renderer-independent geometric: a backlogged resource that makes its
// device geometric (RENDER::BGEOMETRIC) from its source only when somebody
// needs it. A geometric made without a source gets its device geometric at
// once and is filled directly by its owner (the 2D geometric); once its
// device data are dropped it cannot be drawn again.

#include "render/device/backlog.h"
#include "render/device/render_interface.h"

namespace RENDER {

class GEOMETRIC : public REFERENCEABLE, public BACKLOGGED_RESOURCE {
public:
    // Without a source the device geometric is made now; with one, only when
    // loadNow is set (else on first use).
    GEOMETRIC(GEOMETRIC_BACKLOG* source, int loadNow);

    // Used now; makes the device geometric from the source when there is
    // none. Null without source and device geometric (or without renderer).
    BGEOMETRIC* GetDeviceGeometric();
    // A new vertex buffer of the device geometric, accounted (null without
    // a device geometric).
    GCPTR<VERTEX_BUFFER4> CreateVertexBuffer(int contentType, const VERTEX_FORMAT& format, int count,
                                             int word, int isStatic);
    // Draws with the shader through the current renderer; 0 when there is
    // nothing to draw.
    int Render(SHADER* shader);

    void OnRenderFinalization() override;
    void Unload() override;
    bool Recreate() override;
    // The sum of the device geometric's vertex-buffer sizes.
    int GetDeviceSize() const override;

private:
    GEOMETRIC_BACKLOG* Source() const { return static_cast<GEOMETRIC_BACKLOG*>(GetSource()); }
    static bool HasStorageName(const BGEOMETRIC& geometric) {
        return !geometric.GetDescription().storageName.IsEmpty();
    }

    GCPTR<BGEOMETRIC> device_;
};

}  // namespace RENDER
