// The console's render reports (render_name, render_state, render_caps) read
// the front-end while a renderer runs: from its initialization to the
// preparation of its finalization.

#include <algorithm>
#include <climits>

#include "console/output/render_reports.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"

namespace RENDER {

namespace {

// The switches and limits that the settings and the capabilities share.
template <class RECORD>
CONSOLE::RENDER_SWITCHES Switches(const RECORD& s) {
    // Works for SETTINGS and CAPS alike because the fields copied here have the same names in
    // both. A field that only one of them has must be filled by the caller, as Requested does.
    CONSOLE::RENDER_SWITCHES r;
    r.tripleBuffering = s.tripleBuffering;
    r.vsync = s.vsync;
    r.stencilBuffer = s.stencilBuffer;
    r.lockableBackBuffer = s.lockableBackBuffer;
    r.s3tc = s.s3tc;
    r.phongAndReflections = s.reflectionsAndPhong;
    r.glossiness = s.glossiness;
    r.maxTextureSize = s.maxTextureSize;
    r.maxTextureUnits = s.maxTextureUnits;
    r.maxAnisotropy = s.maxAnisotropy;
    r.eyeDistanceFog = s.eyeDistanceFog;
    r.maxVertexLights = s.maxVertexLights;
    return r;
}

CONSOLE::RENDER_SWITCHES Requested(const SETTINGS& s) {
    CONSOLE::RENDER_SWITCHES r = Switches(s);
    // The filter and the 16-bit switch are taken from the settings only, so the device's column in
    // the caps report keeps their default values.
    r.textureFilter = s.textureFilter;
    r.force16BitTextures = s.force16BitTextures;
    return r;
}

// Acts as the console's information source between the two events. It remembers the source that it
// displaced and puts it back on leaving, so installations have to be undone in reverse order.
class RENDER_REPORTS : public CONSOLE::RENDER_INFO_SOURCE,
                       public subscriber2<RENDER_INITIALIZATION_EVENT>,
                       public subscriber2<ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
public:
    RENDER_REPORTS() = default;
    RENDER_REPORTS(const RENDER_REPORTS&) = delete;
    RENDER_REPORTS& operator=(const RENDER_REPORTS&) = delete;
    ~RENDER_REPORTS() override { Leave(); }

    void OnEvent(RENDER_INITIALIZATION_EVENT*) override {
        // A second initialization without a finalization in between must not install again:
        // previous_ would then point to this object, and Leave would restore it instead of the
        // earlier source.
        if (!installed_)
            previous_ = CONSOLE::SetRenderInfoSource(this);
        installed_ = true;
    }
    void OnEvent(ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { Leave(); }

    CORE::STRING GetRenderName() override {
        // Without a renderer the name is an empty string.
        return GetInterface() != nullptr ? GetInterface()->name : CORE::STRING();
    }

    void GetCapsReport(CONSOLE::RENDER_CAPS_REPORT& out) override {
        INTERFACE* renderer = GetInterface();
        // The report is left as the caller passed it when no renderer is current.
        if (renderer == nullptr)
            return;
        out.interfaceName = renderer->name;
        out.displayMode = GetModeIndex();
        const PIXEL_FORMAT& pixels = GetPixelFormat();
        out.alphaBits = pixels.alphaBits;
        out.redBits = pixels.redBits;
        out.greenBits = pixels.greenBits;
        out.blueBits = pixels.blueBits;
        out.depthBits = pixels.depthBits;
        out.stencilBits = pixels.stencilBits;
        // The two columns set what was asked for beside what the device can do; they may differ,
        // for instance in the number of vertex lights.
        out.requested = Requested(GetSettings());
        out.device = Switches(GetCaps());
        out.supportsReflectionsAndLightmaps = renderer->SupportsReflectionsAndLightmaps();
        out.supportsGlossMaps = renderer->SupportsGlossMaps();
        out.supportsS3TC = renderer->SupportsS3TC();
        out.supportsQuads = renderer->SupportsQuads();
        VECTOR3 center;
        renderer->GetPixelCenterOffset(center);
        out.pixelCenterX = center.x;
        out.pixelCenterY = center.y;
        // These limits come straight from the renderer, separately from the copies inside the
        // device column.
        out.maxVertexLights = renderer->GetMaxVertexLights();
        out.maxTextureSize = renderer->GetMaxTextureSize();
        out.maxTextureAspect = renderer->GetMaxTextureAspect();
        out.vertexColorFormat = GetItfName(GetVertexColorFormat());
    }

    void EnumerateResources(int& count, int& videoMemoryBytes) override {
        ENGINE_ENUMERATE_RESOURCES_EVENT census;
        subscriber2<ENGINE_ENUMERATE_RESOURCES_EVENT>::Send(census);
        // The census starts at zero and the subscribers add to it; its result is then added to the
        // caller's numbers, which must therefore be initialized.
        count += census.count;
        // The sum is formed in 64 bits and capped before it is narrowed: 2000000000 plus 500000000
        // bytes reports 2147483647 instead of overflowing.
        videoMemoryBytes = static_cast<int>(std::min<long long>(videoMemoryBytes + census.bytes, INT_MAX));
    }

private:
    void Leave() {
        // Leave can run twice, at the finalization event and again in the destructor. The flag
        // makes the second run harmless, so it cannot undo a source that someone installed in the
        // meantime.
        if (installed_)
            CONSOLE::SetRenderInfoSource(previous_);
        installed_ = false;
    }

    bool installed_ = false;
    CONSOLE::RENDER_INFO_SOURCE* previous_ = nullptr;
};

WAKEUP<RENDER_REPORTS, 0> g_reports;

}  // namespace

}  // namespace RENDER
