#pragma once

// RLIGHT: a light hung on a scene object. It owns one device light made by
// the current renderer from a light description ("VERTEX" from object
// files); while attached the light is in the active light list with the
// render object's world matrix. Read from "RLIGHT6" (26 bytes) and
// "RLIGHT10" (the same and a 16-bit count of further names, unused here)
// records.

#include <memory>

#include "render/device/render_interface.h"
#include "render/textures/texture_animation.h"
#include "scene/objects/render_object.h"

namespace VFS {
class ISTREAM;
}  // namespace VFS

class SCENE;

class RLIGHT : public ROBJECT {
public:
    // Takes ownership of the device light (may be null).
    RLIGHT(const CORE::STRING& objectName, RENDER::LIGHT* light);
    RLIGHT(const RLIGHT& other);
    ~RLIGHT() override;

    void Attach(SCENE* newScene, OBJECT* newOwner) override;
    void Detach() override;
    ROBJECT* Clone() const override { return new RLIGHT(*this); }
    const CORE::STRING& GetTypeName() const override;

    RENDER::LIGHT* GetDeviceLight() const { return light_; }
    // The picture the record names (a copy of its prototype), or null.
    TEXTURE_ANIMATION* GetTexture() const { return texture_.get(); }
    void SetTexture(TEXTURE_ANIMATION* texture) { texture_.reset(texture); }

private:
    RENDER::LIGHT* light_;
    std::unique_ptr<TEXTURE_ANIMATION> texture_;
};

// While it lives, the lights another scene showed in its last frame shine
// again where they stood: a scene drawn after that one (the world's objects
// scene after its main scene) is lit by the same flashes and lamps.
class SHOWN_LIGHTS_SCOPE {
public:
    explicit SHOWN_LIGHTS_SCOPE(const SCENE& shownBy);
    ~SHOWN_LIGHTS_SCOPE();
    SHOWN_LIGHTS_SCOPE(const SHOWN_LIGHTS_SCOPE&) = delete;
    SHOWN_LIGHTS_SCOPE& operator=(const SHOWN_LIGHTS_SCOPE&) = delete;

private:
    const SCENE& shownBy_;
};

// The light description of the first 26 bytes of an RLIGHT6/RLIGHT10 record
// (colour times intensity, "VERTEX"); the texture index at 22 goes to
// *textureIndex. Unknown letters give a point light and switches off.
RENDER::LIGHT_DESC DecodeLightRecord(const unsigned char* record, int* textureIndex);
// Reads a light record of the given size (26 or 28 bytes).
RLIGHT* ReadLightRecord(VFS::ISTREAM& stream, int size);
