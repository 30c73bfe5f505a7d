/*
 * Probes the adapter, opens the device on it, carries the device through resets and presents
 * frames. Init must come first: it fills the capabilities and the mode lists without making a
 * device. Open then builds the present parameters for one mode, creates the device and chooses the
 * texture formats before sending the default states. ResetDevice rebuilds the same parameters
 * between a lost and a restored event. Results passed to Check become a RenderException when they
 * fail. The water and renormalisation flags are shared by the interfaces of the process.
 */
#include "render_d8/d8_interface.h"

#include <algorithm>

#include "console/output/console_output.h"
#include "core/base/debug_output.h"
#include "core/runtime/settings.h"
#include "platform/d8/gl_device.h"
#include "render/device/backlog.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_device_source.h"
#include "render_d8/d8_names.h"
#include "render_d8/d8_variables.h"
#include "render_d8/render_exception.h"
#include "render_d8/shaders/d8_phong_textures.h"
#include "render_d8/shaders/d8_shader_programs.h"

namespace RENDER {

namespace {

// This is the live switch, while waterAllowed keeps what the last Open decided. SetWaterEnabled
// may turn the first off and on again but leaves the second alone.
bool waterEnabled = false;
bool waterAllowed = false;
bool renormalizationNeeded = false;

// The display format of a mode's format, and the render-target format that
// matches a back buffer: 21, 22 -> 22; 23 -> 23; 24, 25 -> 24; 26, 30 -> 30.
D8::FORMAT MatchingFormat(D8::FORMAT format) {
    switch (format) {
        case D8::FMT_A8R8G8B8:
        case D8::FMT_X8R8G8B8:
            return D8::FMT_X8R8G8B8;
        case D8::FMT_R5G6B5:
            return D8::FMT_R5G6B5;
        case D8::FMT_X1R5G5B5:
        case D8::FMT_A1R5G5B5:
            return D8::FMT_X1R5G5B5;
        case D8::FMT_A4R4G4B4:
        case D8::FMT_X4R4G4B4:
            return D8::FMT_X4R4G4B4;
        default:
            // Init skips display modes that end here.
            return D8::FMT_UNKNOWN;
    }
}

[[noreturn]] void Raise(const CORE::STRING& message) {
    OXLIN_THROW(RenderException(message));
}

// The ATI cards whose normals need the renormalisation cube.
bool NeedsRenormalization(std::uint32_t vendor, std::uint32_t device) {
    return vendor == 0x1002 && (device == 0x514C || device == 0x4966 || device == 0x496E) &&
           CORE::GetBoolSetting("d8atirenorm", 1);
}

}  // namespace

// Water needs it asked, allowed by the last Open and shaders on the current
// renderer; otherwise it is off.
void SetWaterEnabled(bool on) {
    INTERFACE* current = GetInterface();
    if (!on || !waterAllowed || !current || !current->SupportsShaders()) {
        waterEnabled = false;
        return;
    }
    waterEnabled = true;
    current->LoadDDSTexture(ReflectionMapPath());
}

bool IsWaterEnabledFlag() {
    return waterEnabled;
}
bool IsWaterAllowed() {
    return waterAllowed;
}
bool IsRenormalizationNeeded() {
    return renormalizationNeeded;
}

// ---- life ----

D8_INTERFACE::D8_INTERFACE() : phongTextures_(std::make_unique<PHONG_TEXTURE_CACHE>()) {
    vertexColorFormat = kFrameBufferFormat;
    RegisterD8Variables();
}

// Resources and vertex buffers are told to let go while the device still exists; then the device
// goes, and the adapter that made it goes last. An interface that was probed but not opened has no
// device and sends no event.
D8_INTERFACE::~D8_INTERFACE() {
    waterEnabled = false;
    phongTextures_->Clear();
    if (device_) {
        UnloadBackloggedResources();
        D8DEVICELOST_EVENT lost{0};
        subscriber2<D8DEVICELOST_EVENT>::Send(lost);
    }
    ReleaseDeviceObjects();
    direct3D_.reset();
    UnregisterD8Variables();
}

void D8_INTERFACE::OnEvent(ENGINE_PREPARE_TO_FINALIZATION_EVENT*) {
    UnbindStageTextures();
    // The run's report of what reached the OpenGL device.
    D8::GL_PIPELINE_COUNTS counts;
    if (device_ && D8::GetGlPipelineCounts(*device_, counts))
        CONSOLE::PrintfInfo("d8: %llu draws on the device", static_cast<unsigned long long>(counts.draws));
}

void D8_INTERFACE::OnEvent(ENGINE_ENUMERATE_RESOURCES_EVENT*) {}

// Turns a failed result into a RenderException whose message names the call by the given text.
// Success passes through without effect.
void D8_INTERFACE::Check(D8::RESULT result, const char* call) const {
    if (D8::Failed(result)) {
        CORE::STRING text;
        text.Format("d8: failed to [%s]: %s\n", call, D3DErrorName(result).c_str());
        Raise(text);
    }
}

// ---- adapter probe ----

int D8_INTERFACE::CountVertexLights() const {
    // A negative count is replaced by the setting plus one: the default 0 gives 1 light and 3
    // gives 4. A setting of -5 would give -4 and is raised to 0.
    int count = deviceCaps_.maxActiveLights;
    if (count < 0)
        count = CORE::GetIntSetting("d8softlightsnum", 0) + 1;
    return std::max(count, 0);
}

bool D8_INTERFACE::CheckTextureFormat(D8::FORMAT adapterFormat, D8::FORMAT format) {
    return !D8::Failed(
        direct3D_->CheckDeviceFormat(adapter_, deviceType_, adapterFormat, 0, D8::RTYPE_TEXTURE, format));
}

// Answers 1 when the adapter can be used and 0 at the first thing that rules it out, in which case
// D8CreateInterface deletes the object. The adapter, capabilities, creation flags and modes found
// here are what Open works from.
int D8_INTERFACE::Init() {
    direct3D_ = CreateD8Direct3D();
    if (!direct3D_)
        return 0;
    D8::ADAPTER_IDENTIFIER identifier;
    if (D8::Failed(direct3D_->GetAdapterIdentifier(adapter_, 2, identifier)))
        return 0;
    vendorId_ = identifier.vendorId;
    deviceId_ = identifier.deviceId;
    // Each version word holds two 16-bit numbers. A high word of 0x0006000D and a low word of
    // 0x000A17DE read as 6.13.10.6110.
    name.Format("DirectX 8%s %s %d.%d.%d.%d (HAL, %d)", ".1", identifier.description.c_str(),
                static_cast<int>(identifier.driverVersionHigh >> 16),
                static_cast<int>(identifier.driverVersionHigh & 0xFFFF),
                static_cast<int>(identifier.driverVersionLow >> 16),
                static_cast<int>(identifier.driverVersionLow & 0xFFFF), static_cast<int>(adapter_));

    if (D8::Failed(direct3D_->GetDeviceCaps(adapter_, deviceType_, deviceCaps_)))
        return 0;
    const D8::CAPS& c = deviceCaps_;
    // The adapter must blend two textures at once, accept textures that are not square, keep
    // textures in one memory, and support alpha in textures and in Gouraud shading. Missing one of
    // these refuses it.
    if (c.maxSimultaneousTextures < 2 || (c.textureCaps & D8::PTEXTURECAPS_SQUAREONLY) ||
        (c.devCaps & D8::DEVCAPS_SEPARATETEXTUREMEMORIES) || !(c.textureCaps & D8::PTEXTURECAPS_ALPHA) ||
        !(c.shadeCaps & D8::PSHADECAPS_COLORGOURAUDRGB) || !(c.shadeCaps & D8::PSHADECAPS_ALPHAGOURAUDBLEND))
        return 0;

    const bool hardwareTL =
        !CORE::GetBoolSetting("d8softtl", 0) && (c.devCaps & D8::DEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    // A pure device needs hardware transform, so setting d8softtl turns off both. Setting d8xpure
    // turns off the pure device alone.
    const bool pure =
        !CORE::GetBoolSetting("d8xpure", 0) && (c.devCaps & D8::DEVCAPS_PUREDEVICE) && hardwareTL;
    creationFlags_ = hardwareTL ? D8::CREATE_HARDWARE_VERTEXPROCESSING : D8::CREATE_SOFTWARE_VERTEXPROCESSING;
    if (pure)
        creationFlags_ |= D8::CREATE_PUREDEVICE;
    // "d8xfpu" asked for a device that may change the processor's floating
    // point mode; GL never does, so the flag stays and the setting is a no-op.
    creationFlags_ |= D8::CREATE_FPU_PRESERVE;
    if (pure)
        name += " PURE";
    if (hardwareTL)
        name += " GPU";

    // Compression counts as present only if all three formats work; without it, Open forces 16-bit
    // textures.
    s3tc_ = CheckTextureFormat(D8::FMT_X8R8G8B8, D8::FMT_DXT1) &&
            CheckTextureFormat(D8::FMT_X8R8G8B8, D8::FMT_DXT3) &&
            CheckTextureFormat(D8::FMT_X8R8G8B8, D8::FMT_DXT5);
    alphaOnly_ = CheckTextureFormat(D8::FMT_X8R8G8B8, D8::FMT_A8);
    vertexLights_ = CountVertexLights();

    caps_ = CAPS();
    caps_.leading = 1;
    caps_.tripleBuffering = 0;
    caps_.vsync = 1;
    caps_.stencilBuffer = 1;
    caps_.lockableBackBuffer = 1;
    caps_.s3tc = s3tc_;
    caps_.reflectionsAndPhong = 1;
    caps_.glossiness = 1;
    caps_.maxTextureSize = static_cast<int>(std::min(c.maxTextureWidth, c.maxTextureHeight));
    caps_.maxTextureUnits = static_cast<int>(c.maxSimultaneousTextures);
    caps_.maxAnisotropy =
        (c.rasterCaps & D8::PRASTERCAPS_ANISOTROPY) ? static_cast<float>(c.maxAnisotropy) : 1.0f;
    // More than the caches hold is what the caches hold.
    caps_.maxVertexLights = std::min(CountVertexLights(), kLights);
    caps_.eyeDistanceFog = 0;
    caps_.filters.Clear();
    caps_.filters.Add(TEXTUREFILTER_LINEAR_MIPMAP_LINEAR);
    caps_.filters.Add(TEXTUREFILTER_LINEAR);

    canRenderWindowed_ = (c.caps2 & D8::CAPS2_CANRENDERWINDOWED) != 0;

    displayModes.Clear();
    deviceModes_.Clear();
    const std::uint32_t count = direct3D_->GetAdapterModeCount(adapter_);
    for (std::uint32_t i = 0; i < count; ++i) {
        D8::DISPLAYMODE mode;
        // A mode that cannot be read refuses the whole adapter, while a mode with an unusable
        // format below is merely left out.
        if (D8::Failed(direct3D_->EnumAdapterModes(adapter_, i, mode)))
            return 0;
        const D8::FORMAT display = MatchingFormat(mode.format);
        if (display == D8::FMT_UNKNOWN ||
            D8::Failed(direct3D_->CheckDeviceType(adapter_, deviceType_, display, mode.format, 0)))
            continue;
        int bits = 0;
        std::uint32_t a, r, g, b;
        GetItfPixelLayout(FormatToItf(mode.format), bits, a, r, g, b);
        deviceModes_.Add(mode);
        DISPLAY_MODE entry;
        entry.width = static_cast<int>(mode.width);
        entry.height = static_cast<int>(mode.height);
        entry.depth = bits;
        entry.refreshRate = static_cast<int>(mode.refreshRate);
        // Keeps the mode's place in deviceModes_, where Open looks it up. The link holds even if
        // the entries of displayModes are put in another order.
        entry.reserved = deviceModes_.Count() - 1;
        displayModes.Add(entry);
    }
    return 1;
}

int D8_INTERFACE::CanRenderWindowed() const {
    return canRenderWindowed_;
}

// ---- open ----

void D8_INTERFACE::ReleaseDeviceObjects() {
    // What was made from the device is released before the device itself. The adapter stays, since
    // the next Open creates its device from it.
    ReleaseProgramSets(*this);
    for (auto& texture : stageTextures_) texture.reset();
    renormalizeCube_.reset();
    reflectionCube_.reset();
    renderTarget_.reset();
    backBuffer_.reset();
    device_.reset();
}

// Takes the first candidate that the adapter offers as a depth surface and that also matches the
// target format, and sets stencilBits_ along with it. If stencil is wanted but D24S8 is refused,
// an accepted D32 gives 0 stencil bits. FMT_UNKNOWN means none fitted.
D8::FORMAT D8_INTERFACE::ChooseDepthStencilFormat(D8::FORMAT target) {
    struct CANDIDATE {
        D8::FORMAT format;
        int stencil;
    };
    CANDIDATE candidates[4];
    int count = 0;
    if (settings_.stencilBuffer)
        candidates[count++] = {D8::FMT_D24S8, 8};
    for (D8::FORMAT format : {D8::FMT_D32, D8::FMT_D24X8, D8::FMT_D16}) candidates[count++] = {format, 0};
    for (int i = 0; i < count; ++i) {
        if (D8::Failed(direct3D_->CheckDeviceFormat(adapter_, deviceType_, target, D8::USAGE_DEPTHSTENCIL,
                                                    D8::RTYPE_SURFACE, candidates[i].format)) ||
            D8::Failed(direct3D_->CheckDepthStencilMatch(adapter_, deviceType_, target, target,
                                                         candidates[i].format)))
            continue;
        stencilBits_ = candidates[i].stencil;
        return candidates[i].format;
    }
    return D8::FMT_UNKNOWN;
}

// Fills the parameters from nothing for both Open and ResetDevice, using modeIndex_ and settings_,
// which must be set by then. A negative modeIndex_ means a window.
void D8_INTERFACE::BuildPresentParameters(void* window) {
    parameters_ = D8::PRESENT_PARAMETERS();
    parameters_.backBufferCount = 1;
    parameters_.swapEffect = D8::SWAPEFFECT_DISCARD;
    parameters_.deviceWindow = window;
    parameters_.windowed = modeIndex_ < 0;
    // VSync in a window: the device waits for the display's refresh.
    if (parameters_.windowed && settings_.vsync)
        parameters_.swapEffect = D8::SWAPEFFECT_COPY_VSYNC;
    parameters_.enableAutoDepthStencil = 1;
    // Kept as a member because the frame-buffer reads and SetRenderTarget do their work only on a
    // lockable back buffer.
    lockableBackBuffer_ = settings_.lockableBackBuffer;
    if (lockableBackBuffer_)
        parameters_.flags = D8::PRESENTFLAG_LOCKABLE_BACKBUFFER;
    parameters_.fullScreenPresentationInterval = D8::PRESENT_INTERVAL_DEFAULT;
    if (parameters_.windowed) {
        D8::DISPLAYMODE desktop;
        Check(direct3D_->GetAdapterDisplayMode(adapter_, desktop),
              "pD3D->GetAdapterDisplayMode(Adapter, &dmode)");
        // A window takes the desktop's format, and the back buffer size stays 0, which Direct3D
        // reads as the size of the client area.
        parameters_.backBufferFormat = desktop.format;
        std::uint32_t width = 0, height = 0;
        direct3D_->GetClientSize(window, width, height);
        // Resize compares against these two numbers, so they have to be renewed at every reset or
        // the same size would cause another one.
        clientWidth_ = static_cast<int>(width);
        clientHeight_ = static_cast<int>(height);
    } else {
        const D8::DISPLAYMODE& mode = deviceModes_[modeIndex_];
        parameters_.backBufferWidth = mode.width;
        parameters_.backBufferHeight = mode.height;
        parameters_.backBufferFormat = mode.format;
        parameters_.fullScreenRefreshRateInHz = mode.refreshRate;
    }
    // Comes after both branches because the depth format is tested against the back buffer format
    // they set.
    parameters_.autoDepthStencilFormat = ChooseDepthStencilFormat(parameters_.backBufferFormat);
    if (parameters_.autoDepthStencilFormat == D8::FMT_UNKNOWN) {
        CORE::STRING text;
        text.Format("d8: cant find suitable depth/stencil format, Target=%d\n",
                    static_cast<int>(parameters_.backBufferFormat));
        Raise(text);
    }
}

// A 16-bit mode whose device cannot be made (or reset) with the chosen depth
// buffer tries once more with D16 and no stencil; other modes raise.
template <class CALL>
void D8_INTERFACE::WithDepthFallback(const char* text, CALL call) {
    try {
        Check(call(), text);
    } catch (const RenderException&) {
        if (parameters_.backBufferFormat != D8::FMT_R5G6B5)
            throw;
        // The callers' lambdas read parameters_ through this, so the second call sees the changed
        // format. If that fails too, Check raises.
        parameters_.autoDepthStencilFormat = D8::FMT_D16;
        stencilBits_ = 0;
        Check(call(), text);
    }
}

void D8_INTERFACE::CreateDeviceWithFallback() {
    WithDepthFallback(
        "pD3D->CreateDevice(Adapter, DevType, hWnd, dwDeviceCreationFlags, &PresentationParameters, "
        "&pD3DDeviceA)",
        [this] {
            return direct3D_->CreateDevice(adapter_, deviceType_, window_, creationFlags_, parameters_,
                                           device_);
        });
}

void D8_INTERFACE::ResetWithFallback() {
    WithDepthFallback("pD3DDevice->Reset( &PresentationParameters )",
                      [this] { return device_->Reset(parameters_); });
}

void D8_INTERFACE::TakeBackBuffer() {
    // Needed after each creation and each reset, as the former back buffer has been released by
    // then.
    Check(device_->GetBackBuffer(0, backBuffer_),
          "pD3DDevice->GetBackBuffer(0,D3DBACKBUFFER_TYPE_MONO,&pBackBufferA)");
}

void D8_INTERFACE::ChooseTextureFormats() {
    const D8::FORMAT backBuffer = parameters_.backBufferFormat;
    // The comparison relies on the order of the format numbers: 21 to 25 pass, which covers the
    // two 32-bit formats, R5G6B5 and the two 5-5-5 formats.
    if (backBuffer < D8::FMT_A8R8G8B8 || backBuffer > D8::FMT_A1R5G5B5) {
        CORE::STRING text;
        text.Format("d8: unknown BackBufferFormat [%s]", D3DFormatName(backBuffer).c_str());
        Raise(text);
    }
    // Format numbers from 23 up are the 16-bit back buffers; they bring 16-bit textures unless
    // d8tqmfb is 0. This must precede the choices below, which read force16Bit_.
    if (backBuffer >= D8::FMT_R5G6B5 && CORE::GetBoolSetting("d8tqmfb", 1))
        force16Bit_ = 1;

    // Answers the first format the adapter can use as a texture. With allow32 false the first
    // entry is passed over, which is the 32-bit one in the opaque and alpha lists: the opaque
    // search then starts at R5G6B5.
    auto first = [&](std::initializer_list<D8::FORMAT> formats, bool allow32) {
        for (D8::FORMAT format : formats) {
            if (!allow32 && format == *formats.begin())
                continue;
            if (CheckTextureFormat(backBuffer, format))
                return format;
        }
        return D8::FMT_UNKNOWN;
    };
    opaqueFormat_ = first({D8::FMT_X8R8G8B8, D8::FMT_R5G6B5, D8::FMT_X4R4G4B4}, !force16Bit_);
    if (opaqueFormat_ == D8::FMT_UNKNOWN) {
        CORE::STRING text;
        text.Format("d8: cant find suitable non-alpha texture format for [%s]\n",
                    D3DFormatName(backBuffer).c_str());
        Raise(text);
    }
    alphaFormat_ = first({D8::FMT_A8R8G8B8, D8::FMT_A4R4G4B4, D8::FMT_A1R5G5B5}, !force16Bit_);
    if (alphaFormat_ == D8::FMT_UNKNOWN) {
        CORE::STRING text;
        text.Format("d8: cant find suitable alpha texture format for [%s]\n",
                    D3DFormatName(backBuffer).c_str());
        Raise(text);
    }
    renderTargetFormat_ = MatchingFormat(backBuffer);
    if (!CheckTextureFormat(backBuffer, renderTargetFormat_)) {
        // A 32-bit back buffer may fall back to a 16-bit target because CopyBackBufferToTexture
        // converts downwards. From a 16-bit back buffer it copies raw, so without the matching
        // format there is nothing to fall back to.
        if (backBuffer != D8::FMT_A8R8G8B8 && backBuffer != D8::FMT_X8R8G8B8)
            Raise("d8: texture format matching backbuffer format is NOT supported, 16-bit mode");
        // Passes true because this list begins with a 16-bit format, which must not be skipped.
        renderTargetFormat_ = first({D8::FMT_R5G6B5, D8::FMT_X4R4G4B4}, true);
        if (renderTargetFormat_ == D8::FMT_UNKNOWN) {
            CORE::STRING text;
            text.Format("d8: cant find suitable [render target] texture format for [%s]\n",
                        D3DFormatName(backBuffer).c_str());
            Raise(text);
        }
    }
}

// Opens display mode modeIndex, or a window when it is negative, and takes default settings for
// null. The old device is released before the arguments are checked, so an exception for a bad
// index leaves the interface without a device. Otherwise it answers 1, as failures raise.
int D8_INTERFACE::Open(int modeIndex, void* window, SETTINGS* settings) {
    phongTextures_->Clear();
    ReleaseDeviceObjects();
    if (!direct3D_)
        Raise("d8: no adapter");
    settings_ = settings ? *settings : SETTINGS();
    if (modeIndex >= displayModes.Count())
        Raise("d8: no such display mode");
    // Translates the index from displayModes into one for deviceModes_, with -1 standing for a
    // window.
    modeIndex_ = modeIndex < 0 ? -1 : displayModes[modeIndex].reserved;
    window_ = window;
    BuildPresentParameters(window);
    pureDevice_ = (creationFlags_ & D8::CREATE_PUREDEVICE) != 0;
    CreateDeviceWithFallback();
    TakeBackBuffer();
    Check(device_->GetDeviceCaps(deviceCaps_), "pD3DDevice->GetDeviceCaps( &Caps )");
    // The low 16 bits hold the version as major and minor bytes: 0xFFFF0104 becomes 0x104, version
    // 1.4. Both kinds of shader need at least 0x101 below.
    pixelShaderVersion_ = deviceCaps_.pixelShaderVersion & 0xFFFF;
    vertexShaderVersion_ = deviceCaps_.vertexShaderVersion & 0xFFFF;

    waterEnabled = false;
    GetD8Variables().terrainZBias = 0;
    // The flag follows the device opened last, not any device seen before.
    renormalizationNeeded = false;
    if (pixelShaderVersion_ >= 0x101 && vertexShaderVersion_ >= 0x101) {
        if (NeedsRenormalization(vendorId_, deviceId_))
            renormalizationNeeded = true;
        if (CORE::GetBoolSetting("enablewater", 0))
            waterEnabled = true;
    }
    waterAllowed = waterEnabled;

    // Has to be set before ChooseTextureFormats, which may still turn it on for a 16-bit back
    // buffer.
    force16Bit_ = settings_.force16BitTextures || !s3tc_;
    // Counted again because deviceCaps_ now holds what the created device reports, not what the
    // adapter promised in Init.
    vertexLights_ = CountVertexLights();
    ChooseTextureFormats();
    // The smallest of the three wins: a device limit of 4096 x 4096 with a setting of 1024 gives
    // 1024.
    maxTextureSize_ = std::min({deviceCaps_.maxTextureWidth, deviceCaps_.maxTextureHeight,
                                static_cast<std::uint32_t>(settings_.maxTextureSize)});
    // The cached states belong to the former device, so they are dropped before the defaults are
    // sent to the new one.
    InvalidateCaches();
    SetDefaultStates();
    ApplyViewport();
    MakeWaterCubes();
    return 1;
}

// ---- present, reset, resize ----

void D8_INTERFACE::Present() {
    if (!device_)
        return;
    // A positive depth here means a scene is still open, and a frame should be presented after its
    // end.
    if (sceneDepth_ > 0)
        CORE::DebugBreak();
    UnbindStageTextures();
    if (GetD8Variables().deviceLost) {
        // Cleared before the reset so that one request causes one reset.
        GetD8Variables().deviceLost = 0;
        ResetDevice("USER_REQ_RESET");
    }
    const D8::RESULT result = device_->Present();
    // A lost device is reset only once it reports that it can be. Until then this Present leaves
    // it alone and a later one asks again. After the reset the frame is presented a second time,
    // and a failure then raises.
    if (result == D8::D8ERR_DEVICELOST && device_->TestCooperativeLevel() == D8::D8ERR_DEVICENOTRESET) {
        ResetDevice("DEVICE_LOST");
        Check(device_->Present(), "pD3DDevice->Present(NULL,NULL,NULL,NULL)");
    }
    frameTouched_ = 0;
}

// Lets go of programs, textures, cubes and vertex buffers first, because Direct3D refuses a reset
// while resources outside the managed pool or the back buffer are still held. After the reset the
// order turns round: the back buffer is taken, subscribers remake their buffers, and then
// resources and states return.
void D8_INTERFACE::ResetDevice(const CORE::STRING&) {
    ReleaseProgramSets(*this);
    UnbindStageTextures();
    reflectionCube_.reset();
    renormalizeCube_.reset();
    UnloadBackloggedResources();
    D8DEVICELOST_EVENT lost{0};
    subscriber2<D8DEVICELOST_EVENT>::Send(lost);

    backBuffer_.reset();
    BuildPresentParameters(window_);
    ResetWithFallback();
    TakeBackBuffer();

    D8DEVICELOST_EVENT restored{1};
    subscriber2<D8DEVICELOST_EVENT>::Send(restored);
    RecreateRecentResources();
    // A reset puts the device's states back to their defaults, so the cached values have to be
    // sent again.
    ResendCachedStates();
    ReapplyFrontEndStates();
    // The device's viewport went back to the whole buffer.
    ApplyViewport();
    MakeWaterCubes();
}

// Passes the front end's current values back through this interface's own setters, so the reset
// device gets them again. The getters still hold what was set before the reset.
void D8_INTERFACE::ReapplyFrontEndStates() {
    EnableFog(IsFogEnabled());
    SetWireframe(IsWireframe());
    EnableZBuffer(IsZBufferEnabled());
    EnableSunLight(IsSunLightEnabled());
    SetProjectionMatrix(&GetProjectionMatrix());
    SetViewMatrix(&GetViewMatrix());
    SetWorldMatrix(&GetWorldMatrix());
    SetSunLight(&GetSunLight());
    SetAmbientColor(RENDER::GetAmbientColor());
    SetRenderTarget(GetRenderTarget());
}

void D8_INTERFACE::Resize(const SCREEN_RECT* rect) {
    if (!backBuffer_ || !rect)
        return;
    // Compares sizes, not positions: a window moved from 100..740 to 300..940 is still 640 wide
    // and causes no reset.
    if (rect->right - rect->left != clientWidth_ || rect->bottom - rect->top != clientHeight_)
        ResetDevice("WINDOW_RESIZE");
    // While a texture is the render target its viewport is left alone.
    if (!renderTarget_)
        ApplyViewport();
}

}  // namespace RENDER
