/*
 * Loads each texture animation once per key and hands out copies that share the prototype's frames
 * but own their controllers. A request has its names normalised and checked, then goes through the
 * cache and the folders, loading on a miss; Create copies the prototype found. On drawing,
 * GetTexture lets the controllers set frameIndex and returns that frame's texture. Adding a frame
 * swaps in a new container, so copies made earlier keep their frames.
 */
#include "render/textures/texture_animation.h"

#include "bitmaps/codec_registry.h"
#include "console/output/performance_counters.h"
#include "core/base/engine_clock.h"
#include "core/containers/string_hash.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/picture_names.h"
#include "render/textures/texture_frames.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"

namespace {

// The prototypes by key, for the rest of the run.
struct PROTOTYPES {
    // The cache owns its prototypes. Clearing it ends the life of each reference FindPrototype
    // gave out, while copies go on with the container they share.
    CORE::STRING_HASH<TEXTURE_ANIMATION*> cache;
    int count = 0;

    ~PROTOTYPES() { Clear(); }
    void Clear() {
        cache.ForEach([](const CORE::STRING&, TEXTURE_ANIMATION* prototype) { delete prototype; });
        cache.Clear();
        count = 0;
    }
};

WAKEUP<PROTOTYPES, 0> prototypes;

PROTOTYPES& Prototypes() {
    return *prototypes;
}

// The cached prototype of key, or one loaded from folder and cached; null
// when a picture cannot be opened.
TEXTURE_ANIMATION* FindOrLoad(const CORE::STRING& key, const TEXTURE_ANIMATION_DESC& desc,
                              const CORE::STRING& folder) {
    if (TEXTURE_ANIMATION** cached = Prototypes().cache.Find(key))
        return *cached;
    auto* prototype = new TEXTURE_ANIMATION;
    try {
        TEXTURE_FRAMES::LoadPrototype(*prototype, desc, folder);
    } catch (const VFS::OpeningException&) {
        // A picture that cannot be opened lets the caller try the next folder; other errors travel
        // on. Either way the half-filled prototype is deleted first.
        delete prototype;
        return nullptr;
    } catch (...) {
        delete prototype;
        throw;
    }
    // The entry is made only after a complete load, so a failed request is tried afresh next time.
    Prototypes().cache.Insert(key, prototype);
    ++Prototypes().count;
    return prototype;
}

// An empty name counts as explicit so that it does not decide the matter: "x\c.tga" with no alpha
// is explicit, but with a bare "a.tga" it is not.
bool IsExplicit(const CORE::STRING& name) {
    return name.IsEmpty() || name.Find('\\') >= 0;
}

}  // namespace

CORE::STRING TEXTURE_ANIMATION_DESC::GetKey() const {
    CORE::STRING key = colorName.IsEmpty() ? CORE::STRING("(0xFFFFFFFF)") : colorName;
    if (!alphaName.IsEmpty())
        key = key + " " + alphaName;
    if (normalMap)
        key = key + " (NORMAL_MAP)";
    if (cubeMap)
        key = key + " (CUBE_MAP)";
    return key;
}

// ---- instances ----

TEXTURE_ANIMATION::TEXTURE_ANIMATION(const TEXTURE_ANIMATION& other)
    : desc(other.desc),
      frameIndex(other.frameIndex),
      frameCount(other.frameCount),
      container(other.container),
      lastUpdate(other.lastUpdate) {
    // Controllers are cloned, not shared, because each keeps its own clock. Adding at the tail
    // preserves their order.
    for (const TEXTURE_ANIMATION_CONTROLLER* controller : other.controllers)
        AddController(*controller, false);
}

TEXTURE_ANIMATION::~TEXTURE_ANIMATION() {
    RemoveAllControllers();
}

TEXTURE_ANIMATION* TEXTURE_ANIMATION::Clone(const TEXTURE_ANIMATION* other) {
    return other ? new TEXTURE_ANIMATION(*other) : nullptr;
}

TEXTURE_ANIMATION* TEXTURE_ANIMATION::Create(const TEXTURE_ANIMATION_DESC& desc) {
    return new TEXTURE_ANIMATION(FindPrototype(desc));
}

TEXTURE_ANIMATION& TEXTURE_ANIMATION::FindPrototype(const TEXTURE_ANIMATION_DESC& request) {
    TEXTURE_ANIMATION_DESC desc = request;
    // Normalising must come first: the name check knows only backslashes, and the cache key would
    // otherwise differ by letter case.
    desc.colorName = NormalizePathLower(desc.colorName);
    desc.alphaName = NormalizePathLower(desc.alphaName);
    PICTURE_NAMES::CheckNames(desc.colorName, desc.alphaName);
    if (IsExplicit(desc.colorName) && IsExplicit(desc.alphaName)) {
        if (TEXTURE_ANIMATION* found = FindOrLoad("!FCK\\" + desc.GetKey(), desc, ""))
            return *found;
        // Without this setting a failed explicit path ends here. With it the folders are stripped,
        // "x\c.tga" becoming "c.tga", and the search goes on below.
        if (!CORE::GetBoolSetting("xfck", 0))
            PICTURE_NAMES::RaiseNotFound(
                ".\\" + desc.colorName + " or " + ".\\" + desc.alphaName + ": cant open file (!FCK)", 94);
        desc.colorName = GetPathFileName(desc.colorName);
        desc.alphaName = GetPathFileName(desc.alphaName);
    }
    const CORE::ARRAY<CORE::STRING> folders = VFS::GetMapsSearchPaths();
    // The first folder that yields a prototype wins. The folder is part of the key, so equal names
    // in two folders stay separate entries.
    for (const CORE::STRING& folder : folders)
        if (TEXTURE_ANIMATION* found = FindOrLoad(folder + desc.GetKey(), desc, folder))
            return *found;
    PICTURE_NAMES::RaiseNotFound(desc.colorName + " or " + desc.alphaName + ": cant open file", 128);
}

void TEXTURE_ANIMATION::ClearPrototypes() {
    Prototypes().Clear();
}

int TEXTURE_ANIMATION::GetPrototypeCount() {
    return Prototypes().count;
}

RENDER::TEXTURE* TEXTURE_ANIMATION::GetTexture(int force) {
    if (!container)
        return nullptr;
    if (frameCount == 1)
        return container->textures[0].Get();
    if (frameCount <= 0)
        return nullptr;
    const int frame = g_EngineClock.updateCount;
    // Several calls within one engine update run the controllers once, unless the index is out of
    // range or the caller forces it.
    if (frame != lastUpdate || frameIndex < 0 || frameIndex >= frameCount || force) {
        CONSOLE::PERF_SCOPE timing(CONSOLE::GetPerfCounter(CONSOLE::PERF_TEXTURE_ANIMATION_PC));
        for (CONTROLLERS::NODE* node = controllers.First(); node != nullptr; node = node->Next()) {
            // A controller that answers 0 is finished and removed. The loop must stop there
            // because its node is gone; the controllers after it wait for the next run.
            if (!node->value->Process(*this)) {
                RemoveController(node);
                break;
            }
        }
        lastUpdate = frame;
    }
    // Controllers may leave any index behind, so it is checked again before use.
    if (frameIndex < 0 || frameIndex >= frameCount)
        return nullptr;
    return container->textures[frameIndex].Get();
}

// The caller keeps its own controller; the returned clone belongs to the animation.
TEXTURE_ANIMATION_CONTROLLER* TEXTURE_ANIMATION::AddController(const TEXTURE_ANIMATION_CONTROLLER& controller,
                                                               bool atHead) {
    TEXTURE_ANIMATION_CONTROLLER* clone = controller.Clone();
    controllers.InsertBefore(atHead ? controllers.First() : nullptr, clone);
    clone->attached = 1;
    clone->Attach(*this);
    return clone;
}

void TEXTURE_ANIMATION::RemoveController(CONTROLLERS::NODE* node) {
    TEXTURE_ANIMATION_CONTROLLER* controller = node->value;
    if (controller->attached) {
        // The callbacks run while the controller is still in the list, so the node is deleted
        // last.
        controller->OnDetach(*this);
        if (controller->listener)
            controller->listener->OnControllerDetached(controller, *this);
    }
    controllers.DeleteNode(node);
}

int TEXTURE_ANIMATION::RemoveAllControllers() {
    int count = 0;
    // The head is fetched anew each round because the removal has just deleted the old one.
    while (!controllers.IsEmpty()) {
        RemoveController(controllers.First());
        ++count;
    }
    return count;
}

// Replaces the container by a copy holding the same textures, so a change to it does not reach the
// animations that share the old one.
TEXTURE_ANIMATION_CONTAINER* TEXTURE_ANIMATION::CopyContainer() {
    auto* copy = new TEXTURE_ANIMATION_CONTAINER;
    if (container)
        copy->textures = container->textures;
    container = copy;
    return copy;
}

void TEXTURE_ANIMATION::AddFramePixels(const FRAME_PIXELS& frame) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    // With no renderer, or fewer pixels than width times height, the frame is dropped silently and
    // frameCount stays as it was.
    if (!renderer || frame.pixels.Count() < frame.width * frame.height)
        return;
    GCPTR<RENDER::TEXTURE> texture(renderer->CreateTexture());
    texture->hasAlpha = frame.hasAlpha;
    texture->Load32(frame.pixels.data(), frame.width, frame.height);
    AddFrameTexture(texture.Get());
}

void TEXTURE_ANIMATION::AddFrameTexture(RENDER::TEXTURE* texture) {
    CopyContainer()->textures.Add(GCPTR<RENDER::TEXTURE>(texture));
    frameCount = container->textures.Count();
}

// ---- the frame controller ----

int TA_STDCONTROLLER::Process(TEXTURE_ANIMATION& animation) {
    const int n = animation.frameCount;
    if (n <= 1) {
        animation.frameIndex = 0;
        return 1;
    }
    // The range is the playing time of all frames, so it is set again when their number changes: 5
    // frames at rate 10 give 0.5 seconds.
    if (n != seenCount) {
        seenCount = n;
        SetRange(0.0, n / frameRate);
    }
    double t;
    GetTime(t);
    // The frame under the local time, clamped (a frame rate read as NaN or
    // infinity gives frame 0 or the last one, never an undefined conversion).
    const double position = n * (t - t0) * inverseLength;
    // For 5 frames over 0.5 seconds, a time of 0.25 gives position 2.5 and frame 2, while 0.5
    // gives 5 and is held at frame 4. NaN fails the first comparison, so it never reaches the
    // cast.
    animation.frameIndex = position >= 1.0 ? (position < n ? static_cast<int>(position) : n - 1) : 0;
    return 1;
}

TEXTURE_ANIMATION_CONTROLLER* TA_STDCONTROLLER::Clone() const {
    auto* copy = new TA_STDCONTROLLER(*this);
    // The copy belongs to no animation until AddController marks it, and its clock restarts so
    // that it does not carry on from the original's start.
    copy->attached = 0;
    copy->RestartClock();
    return copy;
}

const CORE::STRING& TA_STDCONTROLLER::GetTypeName() const {
    static const CORE::STRING name("TA_STDCONTROLLER");
    return name;
}
