/*
 * Turns the modes and capabilities of the registered renders into the lists and check boxes of the
 * video page, and the user's choices back into stored settings. Filling runs downwards from render
 * to resolution, depth and refresh rate; each step reads the selection above it, and the last one
 * settles currentMode_, an index into the render's modes. A selection reruns the steps below it
 * and marks the page changed. Choices stay in the controls until Store writes them through the
 * references given at construction, although filling the options already limits the settings to
 * the render's capabilities.
 */
#include "setup/video_page.h"

#include <algorithm>
#include <cstdlib>

#include "console/output/render_reports.h"

namespace SETUP_DIALOG {

namespace {

CORE::STRING Number(int value) {
    CORE::STRING text;
    text.Format("%d", value);
    return text;
}

// Cuts off the fraction, so 2.5 gives "2.00". The small addition keeps a value just under a whole
// number, such as 1.999995, from dropping to "1.00".
CORE::STRING AnisotropyText(float value) {
    CORE::STRING text;
    text.Format("%d.00", static_cast<int>(value + 0.00001f));
    return text;
}

// The text serves both as the list entry and as the key for finding the stored size, so both uses
// must go through this function.
CORE::STRING TextureSizeText(int size) {
    CORE::STRING text;
    text.Format("%d x %d", size, size);
    return text;
}

// Adds "%d" for every value from first down to last.
void AddCountdown(COMBO& list, int first, int last) {
    // Adds nothing when first is below last, as with a capability of 0 counted down to 1.
    for (int value = first; value >= last; --value) list.Add(Number(value));
}

// Relies on atoi stopping at the first character that is not a digit, so "256 x 256" gives 256.
// Without a selection the fallback comes back.
int SelectedNumber(const COMBO& list, int fallback) {
    return list.selection >= 0 ? std::atoi(list.Selected().c_str()) : fallback;
}

}  // namespace

// The name, mode index and settings are bound by reference and written by Store, so they must
// outlive the page. The page adds itself to the page list here, and callers need not do so.
RENDER_SELECT2::RENDER_SELECT2(CORE::STRING& renderName, int& modeIndex, RENDER::SETTINGS& settings)
    : renderName_(renderName), modeIndex_(modeIndex), settings_(settings) {
    AddPage(GCPTR<PROPERTY_PAGE>(this));
}

// One index serves both lists because FillRender adds the names in the order of the render
// entries. The result is null when no render is selected, and callers have to check for that.
const RENDER::INTERFACE_ENTRY* RENDER_SELECT2::SelectedRender() const {
    const RENDER::INTERFACE_LIST& list = RENDER::GetInterfaceEntries();
    return renderNames.selection >= 0 && renderNames.selection < list.Count() ? list[renderNames.selection]
                                                                              : nullptr;
}

void RENDER_SELECT2::Fill() {
    const RENDER::INTERFACE_LIST& list = RENDER::GetInterfaceEntries();
    // A stored name that is not in the list leaves 0, so the first render is shown.
    int renderIndex = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->name == renderName_) {
            renderIndex = i;
            break;
        }
    FillRender(renderIndex, modeIndex_, modeIndex_ == -1);
}

// The render selection must be set before SelectedRender is called, and windowMode before the
// lists are filled, because the last filling step reads it to enable or disable them.
void RENDER_SELECT2::FillRender(int renderIndex, int modeIndex, int windowModeOn) {
    renderNames.Clear();
    for (const RENDER::INTERFACE_ENTRY* entry : RENDER::GetInterfaceEntries()) renderNames.Add(entry->name);
    renderNames.selection = renderNames.Count() > 0 ? renderIndex : -1;
    windowMode.checked = windowModeOn;
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    // An index outside the render's modes, including the -1 of window mode, becomes -1. The lists
    // then take their first entries, and FillRefreshRates sets currentMode_ to the mode they show.
    currentMode_ = render != nullptr && modeIndex >= 0 && modeIndex < render->modes.Count() ? modeIndex : -1;
    FillResolutions();
    FillOptions();
}

void RENDER_SELECT2::FillResolutions() {
    resolutions.Clear();
    resolutionWidths_.Clear();
    resolutionHeights_.Clear();
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    if (render != nullptr) {
        // Holds one mode for each distinct width and height; its depth and refresh rate are not
        // used.
        CORE::ARRAY<RENDER::DISPLAY_MODE> sizes;
        for (const RENDER::DISPLAY_MODE& mode : render->modes) {
            const bool known = std::any_of(sizes.begin(), sizes.end(), [&](const RENDER::DISPLAY_MODE& size) {
                return size.width == mode.width && size.height == mode.height;
            });
            if (!known)
                sizes.Add(mode);
        }
        // Puts the widest first and breaks ties by height, so 1024x768 comes before 1024x600. The
        // width and height arrays are filled in this same order, which lets a list index address
        // them.
        std::sort(sizes.begin(), sizes.end(),
                  [](const RENDER::DISPLAY_MODE& a, const RENDER::DISPLAY_MODE& b) {
                      return a.width != b.width ? a.width > b.width : a.height > b.height;
                  });
        for (const RENDER::DISPLAY_MODE& size : sizes) {
            CORE::STRING text;
            text.Format("%dx%d", size.width, size.height);
            resolutions.Add(text);
            resolutionWidths_.Add(size.width);
            resolutionHeights_.Add(size.height);
        }
        // The largest size is the default, replaced below by the size of the current mode if there
        // is one.
        resolutions.selection = resolutions.Count() > 0 ? 0 : -1;
        if (currentMode_ >= 0) {
            const RENDER::DISPLAY_MODE& current = render->modes[currentMode_];
            for (int i = 0; i < resolutions.Count(); ++i)
                if (resolutionWidths_[i] == current.width && resolutionHeights_[i] == current.height)
                    resolutions.selection = i;
        }
    }
    // Called even without a render, so that the lists further down are cleared as well.
    FillDepths();
}

void RENDER_SELECT2::FillDepths() {
    depths.Clear();
    depthValues_.Clear();
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    if (render != nullptr && resolutions.selection >= 0) {
        const int width = resolutionWidths_[resolutions.selection];
        const int height = resolutionHeights_[resolutions.selection];
        for (const RENDER::DISPLAY_MODE& mode : render->modes)
            if (mode.width == width && mode.height == height &&
                std::find(depthValues_.begin(), depthValues_.end(), mode.depth) == depthValues_.end())
                depthValues_.Add(mode.depth);
        std::sort(depthValues_.begin(), depthValues_.end(), [](int a, int b) { return a > b; });
        for (int depth : depthValues_) depths.Add(Number(depth));
        // currentMode_ may still be the mode from before a new resolution was chosen, which keeps
        // its depth if the new size offers it. Going from 1024x768 with 32 bits to a size with
        // only 16 finds no match and takes entry 0, the deepest. The -1 matches no depth.
        const int currentDepth = currentMode_ >= 0 ? render->modes[currentMode_].depth : -1;
        const auto found = std::find(depthValues_.begin(), depthValues_.end(), currentDepth);
        depths.selection = found != depthValues_.end() ? static_cast<int>(found - depthValues_.begin())
                                                       : (depths.Count() > 0 ? 0 : -1);
    }
    FillRefreshRates();
}

// refreshModes_ keeps mode indices instead of rates, in list order, so a list entry leads straight
// to its mode. With 60 Hz as mode 1 and 85 Hz as mode 2 it holds 2, 1 and the list shows 85, 60.
void RENDER_SELECT2::FillRefreshRates() {
    refreshRates.Clear();
    refreshModes_.Clear();
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    if (render != nullptr && depths.selection >= 0) {
        const int width = resolutionWidths_[resolutions.selection];
        const int height = resolutionHeights_[resolutions.selection];
        const int depth = depthValues_[depths.selection];
        for (int i = 0; i < render->modes.Count(); ++i) {
            const RENDER::DISPLAY_MODE& mode = render->modes[i];
            if (mode.width == width && mode.height == height && mode.depth == depth)
                refreshModes_.Add(i);
        }
        // The stable sort leaves modes with equal rates in the order the render lists them.
        std::stable_sort(refreshModes_.begin(), refreshModes_.end(), [render](int a, int b) {
            return render->modes[a].refreshRate > render->modes[b].refreshRate;
        });
        for (int mode : refreshModes_) refreshRates.Add(Number(render->modes[mode].refreshRate));
        // The current mode is found only if it has the selected size and depth; otherwise the
        // highest rate is taken.
        const auto found = std::find(refreshModes_.begin(), refreshModes_.end(), currentMode_);
        refreshRates.selection = found != refreshModes_.end()
                                     ? static_cast<int>(found - refreshModes_.begin())
                                     : (refreshRates.Count() > 0 ? 0 : -1);
    }
    // From here on currentMode_ agrees with all three selections, or is -1 when there is no mode
    // to show.
    currentMode_ = refreshRates.selection >= 0 ? refreshModes_[refreshRates.selection] : -1;
    UpdateModeListsEnabled();
}

void RENDER_SELECT2::UpdateModeListsEnabled() {
    for (COMBO* list : {&resolutions, &depths, &refreshRates})
        list->enabled = list->Count() > 1 && !windowMode.checked;
}

void RENDER_SELECT2::FillOptions() {
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    const RENDER::CAPS caps = render != nullptr ? render->caps : RENDER::CAPS();
    // Changes the bound settings while filling, before any Store. It has to come before the lists,
    // which look up the limited values among their entries.
    settings_.ClampToCaps(caps);
    // Glossiness depends on reflections, so it is dropped with them even if the render supports
    // it.
    if (!settings_.reflectionsAndPhong)
        settings_.glossiness = 0;

    textureSizes.Clear();
    // A maximum of 2048 gives ten entries down to 4. Below 4 the list stays empty, and Store then
    // keeps the stored size.
    for (int size = caps.maxTextureSize; size >= 4; size /= 2) textureSizes.Add(TextureSizeText(size));
    textureSizes.SelectOrFirst(TextureSizeText(settings_.maxTextureSize));

    anisotropies.Clear();
    for (int level = static_cast<int>(caps.maxAnisotropy + 0.00001f); level >= 1; --level)
        anisotropies.Add(AnisotropyText(static_cast<float>(level)));
    anisotropies.SelectOrFirst(AnisotropyText(settings_.maxAnisotropy));

    filters.Clear();
    // The entries follow the order of caps.filters, because Store uses the selected index to pick
    // the filter from there.
    for (int filter : caps.filters) filters.Add(CONSOLE::TextureFilterName(filter));
    filters.SelectOrFirst(CONSOLE::TextureFilterName(settings_.textureFilter));

    textureUnits.Clear();
    AddCountdown(textureUnits, caps.maxTextureUnits, 1);
    textureUnits.SelectOrFirst(Number(settings_.maxTextureUnits));
    vertexLights.Clear();
    AddCountdown(vertexLights, caps.maxVertexLights, 1);
    vertexLights.SelectOrFirst(Number(settings_.maxVertexLights));

    // Takes the checked state as the box shows it, so callers negate the setting for the boxes
    // that turn something off.
    const auto show = [](CHECK& box, int checked, int enabled) {
        box.checked = checked != 0;
        box.enabled = enabled != 0;
    };
    show(noReflections, !settings_.reflectionsAndPhong, caps.reflectionsAndPhong);
    show(noGlossiness, !settings_.glossiness, caps.glossiness);
    show(noVSync, !settings_.vsync, caps.vsync);
    show(noS3TC, !settings_.s3tc, caps.s3tc);
    show(tripleBuffering, settings_.tripleBuffering, caps.tripleBuffering);
    show(noStencil, !settings_.stencilBuffer, caps.stencilBuffer);
    show(noBackBufferLocks, !settings_.lockableBackBuffer, caps.lockableBackBuffer);
    show(force16Bit, settings_.force16BitTextures, 1);
    show(eyeDistanceFog, settings_.eyeDistanceFog, caps.eyeDistanceFog);
}

void RENDER_SELECT2::SelectRender(int index) {
    if (index < 0 || index >= renderNames.Count())
        return;
    // Starts at the new render's first mode with window mode off, as the old mode index means
    // nothing in another render's list.
    FillRender(index, 0, 0);
    MarkChanged();
}

void RENDER_SELECT2::SelectResolution(int index) {
    if (index < 0 || index >= resolutions.Count())
        return;
    resolutions.selection = index;
    // currentMode_ still holds the old mode here, which lets the refill keep its depth and, if the
    // very same mode is listed, its rate.
    FillDepths();
    MarkChanged();
}

void RENDER_SELECT2::SelectDepth(int index) {
    if (index < 0 || index >= depths.Count())
        return;
    depths.selection = index;
    // Only the rates depend on the depth, so the resolutions and depths stay as they are.
    FillRefreshRates();
    MarkChanged();
}

void RENDER_SELECT2::SelectRefresh(int index) {
    if (index < 0 || index >= refreshRates.Count())
        return;
    refreshRates.selection = index;
    // Nothing hangs below the refresh rate, so the mode is taken directly without filling a list
    // again.
    currentMode_ = refreshModes_[index];
    MarkChanged();
}

// Leaves currentMode_ alone, so unchecking the box brings back the mode that was selected before.
void RENDER_SELECT2::SetWindowMode(int checked) {
    windowMode.checked = checked != 0;
    UpdateModeListsEnabled();
    MarkChanged();
}

void RENDER_SELECT2::SetDisableReflections(int checked) {
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    const bool supported = render != nullptr && render->caps.reflectionsAndPhong;
    noReflections.checked = checked != 0;
    if (supported) {
        // Both boxes move together: allowing reflections again also unchecks noGlossiness, even if
        // it had been checked separately before.
        noGlossiness.checked = noReflections.checked;
        noGlossiness.enabled = !noReflections.checked && render->caps.glossiness;
    } else {
        // Without reflections there is no glossiness either, so its box stays checked and disabled
        // whichever way the reflections box is set.
        noGlossiness.checked = 1;
        noGlossiness.enabled = 0;
    }
    MarkChanged();
}

// Touches no other box, so the reflections box goes through SetDisableReflections, which also
// updates glossiness.
void RENDER_SELECT2::SetCheck(CHECK& box, int checked) {
    box.checked = checked != 0;
    MarkChanged();
}

// Meant for lists on which no other list depends. The mode lists have their own Select methods,
// because those must refill the lists below and update currentMode_.
void RENDER_SELECT2::SelectItem(COMBO& list, int index) {
    if (index < 0 || index >= list.Count())
        return;
    list.selection = index;
    MarkChanged();
}

void RENDER_SELECT2::Store() {
    const RENDER::INTERFACE_ENTRY* render = SelectedRender();
    renderName_ = renderNames.Selected();
    // Window mode is stored as -1 in place of the mode index, whatever the lists show.
    modeIndex_ = windowMode.checked ? -1 : currentMode_;

    RENDER::SETTINGS& s = settings_;
    s.tripleBuffering = tripleBuffering.checked;
    s.vsync = !noVSync.checked;
    s.stencilBuffer = !noStencil.checked;
    s.lockableBackBuffer = !noBackBufferLocks.checked;
    s.s3tc = !noS3TC.checked;
    s.reflectionsAndPhong = !noReflections.checked;
    s.glossiness = !noGlossiness.checked;
    s.eyeDistanceFog = eyeDistanceFog.checked;
    s.force16BitTextures = force16Bit.checked;
    // An empty list has no selection, so the value stored before is kept. The same holds for the
    // units, lights and anisotropy.
    s.maxTextureSize = SelectedNumber(textureSizes, s.maxTextureSize);
    if (anisotropies.selection >= 0)
        s.maxAnisotropy = static_cast<float>(std::atof(anisotropies.Selected().c_str()));
    s.maxTextureUnits = SelectedNumber(textureUnits, s.maxTextureUnits);
    s.maxVertexLights = SelectedNumber(vertexLights, s.maxVertexLights);
    // The filter is looked up by its position in the capabilities and not by its displayed name;
    // without a render or a selection the stored one stays.
    if (render != nullptr && filters.selection >= 0 && filters.selection < render->caps.filters.Count())
        s.textureFilter = render->caps.filters[filters.selection];

    // These calls return references to the render's own switches, so they are set here from the
    // values just stored. Four texture units give 3 as the highest stage, and the lower bound
    // keeps it at 0 when there are no units.
    RENDER::GlossMapsOff() = !s.glossiness;
    RENDER::PhongOff() = !s.reflectionsAndPhong;
    RENDER::HighestTextureStage() = std::max(s.maxTextureUnits - 1, 0);
}

}  // namespace SETUP_DIALOG
