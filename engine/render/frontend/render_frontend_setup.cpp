// The front-end plugs itself into the setup pages (setup/render_setup.h):
// they see the candidate renderers as entries, choose one through Setup and
// stop it through Shutdown.

#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"

namespace RENDER {

namespace {

// The entries of the candidates, rebuilt at every request.
const INTERFACE_LIST* DescribeInterfaces() {
    static CORE::ARRAY<INTERFACE_ENTRY> entries;
    static INTERFACE_LIST list;
    const CORE::ARRAY<INTERFACE*>& renderers = GetInterfaceList();
    list.Clear();
    entries.Clear();
    entries.Resize(renderers.Count());
    for (int i = 0; i < renderers.Count(); ++i) {
        INTERFACE& renderer = *renderers[i];
        INTERFACE_ENTRY& entry = entries[i];
        entry.name = renderer.name;
        entry.modes = renderer.displayModes;
        renderer.GetCaps(entry.caps);
        entry.supportsReflectionsAndLightmaps = renderer.SupportsReflectionsAndLightmaps();
        list.Add(&entry);
    }
    return &list;
}

int SelectRenderer(const CORE::STRING& name, int modeIndex, void* window, const SETTINGS& settings) {
    Setup(name, modeIndex, window, settings);
    return 1;
}

class FRONTEND_SETUP_HOOKS {
public:
    FRONTEND_SETUP_HOOKS() {
        SETUP_HOOKS hooks;
        hooks.getInterfaceList = &DescribeInterfaces;
        hooks.selectRenderMode = &SelectRenderer;
        hooks.shutdownRenderSetup = &Shutdown;
        previous_ = SetSetupHooks(hooks);
    }
    FRONTEND_SETUP_HOOKS(const FRONTEND_SETUP_HOOKS&) = delete;
    FRONTEND_SETUP_HOOKS& operator=(const FRONTEND_SETUP_HOOKS&) = delete;
    ~FRONTEND_SETUP_HOOKS() { SetSetupHooks(previous_); }

private:
    SETUP_HOOKS previous_;
};

WAKEUP<FRONTEND_SETUP_HOOKS, 0> g_setupHooks;

}  // namespace

}  // namespace RENDER
