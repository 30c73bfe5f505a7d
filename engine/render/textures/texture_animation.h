#pragma once

// Texture animations: how everything drawn reaches its textures. An animation
// names its pictures (TEXTURE_ANIMATION_DESC), shares a container of device
// textures (one per frame) and owns controllers that choose the current frame
// (TA_STDCONTROLLER plays the frames at a frame rate).
//
// Animations are made from prototypes: the first request for a description
// loads its pictures into a prototype kept until ClearPrototypes; later
// requests copy it (sharing the container, cloning the controllers).
//
//     TEXTURE_ANIMATION_DESC desc;
//     desc.colorName = "gun.tga";
//     std::unique_ptr<TEXTURE_ANIMATION> animation(TEXTURE_ANIMATION::Create(desc));
//     RENDER::TEXTURE* texture = animation->GetTexture(0);
//
// Pictures are searched in the map search folders; a name with a backslash is
// an explicit path. Names are data: "..", a leading separator, a drive
// letter or a "!" device prefix are refused as missing files.

#include <cstdint>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/runtime/controller.h"
#include "core/runtime/events.h"
#include "core/runtime/period_controller.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/device/render_interface.h"

class TEXTURE_ANIMATION;

struct TEXTURE_ANIMATION_DESC {
    int normalMap = 0;
    int cubeMap = 0;
    CORE::STRING colorName;  // may be empty
    CORE::STRING alphaName;  // may be empty
    // 0: alpha frames must have the colour frames' size; 1: resampled to it.
    int alphaScaling = 0;

    // The colour name or "(0xFFFFFFFF)", then " " and the alpha name when
    // there is one, then " (NORMAL_MAP)" and " (CUBE_MAP)" by the switches.
    CORE::STRING GetKey() const;
};

// The device textures of an animation, one per frame; shared by the copies
// of a prototype and changed only by copying.
class TEXTURE_ANIMATION_CONTAINER : public REFERENCEABLE {
public:
    CORE::ARRAY<GCPTR<RENDER::TEXTURE>> textures;
};

using TEXTURE_ANIMATION_CONTROLLER = CONTROLLER<TEXTURE_ANIMATION, EMPTYCONTROLLERPROCESSEXID>;

// 32-bit ARGB pixels of one frame for AddFramePixels.
struct FRAME_PIXELS {
    CORE::ARRAY<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    int hasAlpha = 0;
};

class TEXTURE_ANIMATION {
public:
    using CONTROLLERS = CORE::LIST<TEXTURE_ANIMATION_CONTROLLER*>;

    // No controllers, empty names, no container.
    TEXTURE_ANIMATION() = default;
    // Shares the container, clones the controllers.
    TEXTURE_ANIMATION(const TEXTURE_ANIMATION& other);
    TEXTURE_ANIMATION& operator=(const TEXTURE_ANIMATION&) = delete;
    // Releases the controllers.
    ~TEXTURE_ANIMATION();

    // A copy of the description's prototype (found or loaded).
    static TEXTURE_ANIMATION* Create(const TEXTURE_ANIMATION_DESC& desc);
    // The prototype of the description, loaded on first request. Missing
    // pictures raise VFS::FileNotFoundException "<colour> or <alpha>: cant
    // open file"; unsuitable formats and mismatched sizes are fatal errors.
    static TEXTURE_ANIMATION& FindPrototype(const TEXTURE_ANIMATION_DESC& desc);
    // Destroys every prototype.
    static void ClearPrototypes();
    static int GetPrototypeCount();
    // A new copy, null for null.
    static TEXTURE_ANIMATION* Clone(const TEXTURE_ANIMATION* other);

    // The current frame's texture, or null without frames. Runs the
    // controllers (at most once per engine frame unless forced, never for a
    // single frame); the first answering 0 is removed and ends the run.
    RENDER::TEXTURE* GetTexture(int force);

    // Adds a clone of the controller at the head or the tail, attached;
    // answers the clone.
    TEXTURE_ANIMATION_CONTROLLER* AddController(const TEXTURE_ANIMATION_CONTROLLER& controller, bool atHead);
    // An attached controller gets OnDetach and its listener's call, then it
    // is deleted.
    void RemoveController(CONTROLLERS::NODE* node);
    int RemoveAllControllers();

    // Appends a texture made from the pixels, or a given texture, to a copy of
    // the container (the prototype's container is not changed).
    void AddFramePixels(const FRAME_PIXELS& frame);
    void AddFrameTexture(RENDER::TEXTURE* texture);

    CONTROLLERS controllers;
    TEXTURE_ANIMATION_DESC desc;
    int frameIndex = 0;
    int frameCount = 0;
    GCPTR<TEXTURE_ANIMATION_CONTAINER> container;
    int lastUpdate = -1;

private:
    // A copy of the container to change (an empty one when there is none).
    TEXTURE_ANIMATION_CONTAINER* CopyContainer();
};

// Plays the frames at a frame rate through its period clock: the range is
// (0, frames / rate); the after type loops, bounces or holds the last frame.
class TA_STDCONTROLLER : public TEXTURE_ANIMATION_CONTROLLER, public PERIOD_CONTROLLER {
public:
    TA_STDCONTROLLER() = default;
    explicit TA_STDCONTROLLER(float framesPerSecond) : frameRate(framesPerSecond) {}

    // Sets the animation's frame index; always answers 1.
    int Process(TEXTURE_ANIMATION& animation) override;
    // A copy whose clock starts now.
    TEXTURE_ANIMATION_CONTROLLER* Clone() const override;
    const CORE::STRING& GetTypeName() const override;
    int GetTypeId() const override { return -1; }

    float frameRate = 1.0f;
    int seenCount = -1;  // the frame count the range was computed for
};
