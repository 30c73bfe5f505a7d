/*
 * Reads light records into render objects and keeps their device lights in the active list while
 * they are attached. A record is decoded to a description, the current renderer makes the device
 * light, and RLIGHT holds a reference to it until destruction. Attach and Detach put that light in
 * the list and take it out again, and SHOWN_LIGHTS_SCOPE does the same for the lights a scene kept
 * from its last frame.
 */
#include "scene/view/light.h"

#include "core/runtime/wakeup.h"
#include "render/frontend/active_lights.h"
#include "render/frontend/render_frontend.h"
#include "render/records/record_reading.h"
#include "scene/records/record_factory.h"
#include "scene/view/scene.h"
#include "vfs/streams/stream_records.h"

RLIGHT::RLIGHT(const CORE::STRING& objectName, RENDER::LIGHT* light) : ROBJECT(objectName), light_(light) {
    if (light_ != nullptr)
        light_->AddRef();
}

// The copy gets its own device light and picture, so two attached copies register two separate
// lights.
RLIGHT::RLIGHT(const RLIGHT& other)
    : ROBJECT(other),
      light_(other.light_ != nullptr ? other.light_->Clone() : nullptr),
      texture_(TEXTURE_ANIMATION::Clone(other.texture_.get())) {
    if (light_ != nullptr)
        light_->AddRef();
}

RLIGHT::~RLIGHT() {
    if (light_ != nullptr)
        light_->Release();
}

// worldMatrix must be current before this call, since the light is registered with it;
// SCENE::Visit computes it just before attaching.
void RLIGHT::Attach(SCENE* newScene, OBJECT* newOwner) {
    ROBJECT::Attach(newScene, newOwner);
    if (light_ != nullptr)
        LIGHTS::Register(light_, worldMatrix);
}

void RLIGHT::Detach() {
    if (light_ != nullptr)
        LIGHTS::Unregister(light_);
    ROBJECT::Detach();
}

SHOWN_LIGHTS_SCOPE::SHOWN_LIGHTS_SCOPE(const SCENE& shownBy) : shownBy_(shownBy) {
    for (const SCENE::SHOWN_LIGHT& shown : shownBy_.GetShownLights())
        LIGHTS::Register(shown.light, shown.matrix);
}

// Walks the scene's list again instead of a saved copy, so that scene must not render while the
// scope lives, or other lights would be unregistered than were registered.
SHOWN_LIGHTS_SCOPE::~SHOWN_LIGHTS_SCOPE() {
    for (const SCENE::SHOWN_LIGHT& shown : shownBy_.GetShownLights()) LIGHTS::Unregister(shown.light);
}

// Lights read from RLIGHT10 records answer this name too.
const CORE::STRING& RLIGHT::GetTypeName() const {
    static const CORE::STRING name("RLIGHT6");
    return name;
}

RENDER::LIGHT_DESC DecodeLightRecord(const unsigned char* record, int* textureIndex) {
    RENDER::LIGHT_DESC desc;
    desc.type = record[0] == 'D' ? 1 : record[0] == 'S' ? 2 : 0;
    desc.attenuation = record[1] == 'I' ? 1 : 0;
    desc.secondSwitch = record[2] == 'C' ? 1 : 0;
    desc.lightClass = "VERTEX";
    desc.size = SCENE_RECORDS::LoadLEFloat(record + 3);
    const float intensity = SCENE_RECORDS::LoadLEFloat(record + 10);
    // A byte of 51 with intensity 2 gives 51 / 255 * 2 = 0.4; nothing is clamped, so strong lights
    // exceed 1.
    desc.color = VECTOR3{record[7] / 255.0f * intensity, record[8] / 255.0f * intensity,
                         record[9] / 255.0f * intensity};
    desc.secondColor = VECTOR3{0.0f, 0.0f, 0.0f};
    desc.coneAngle1 = SCENE_RECORDS::LoadLEFloat(record + 14);
    desc.coneAngle2 = SCENE_RECORDS::LoadLEFloat(record + 18);
    *textureIndex = CORE::LoadLEInt32(record + 22);
    return desc;
}

// size may be at most 28, the length of the buffer; bytes 26 and 27 are read but not decoded.
RLIGHT* ReadLightRecord(VFS::ISTREAM& stream, int size) {
    unsigned char record[28] = {};
    CORE::StoreLEInt32(record + 22, -1);
    stream.ReadExactly(record, size);
    int textureIndex = -1;
    const RENDER::LIGHT_DESC desc = DecodeLightRecord(record, &textureIndex);
    std::unique_ptr<TEXTURE_ANIMATION> texture;
    if (textureIndex != -1) {
        TEXTURE_ANIMATION_DESC picture;
        picture.colorName = stream.ReadPoolString(textureIndex);
        texture.reset(TEXTURE_ANIMATION::Clone(&TEXTURE_ANIMATION::FindPrototype(picture)));
    }
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    // The pointer keeps the new light alive until RLIGHT has added its own reference; without a
    // renderer the object is still made, with a null light.
    GCPTR<RENDER::LIGHT> light = renderer != nullptr ? renderer->CreateLight(desc) : nullptr;
    auto* robject = new RLIGHT(VFS::GetEntryName(stream), light.Get());
    robject->SetTexture(texture.release());
    return robject;
}

namespace REGISTRY {

class LIGHT_FACTORY6 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RLIGHT6"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        return ReadLightRecord(*stream, RecordSize());
    }

protected:
    // The record length is all that differs between the two factories.
    virtual int RecordSize() const { return 26; }
};

class LIGHT_FACTORY10 : public LIGHT_FACTORY6 {
public:
    CORE::STRING GetClassName() const override { return "RLIGHT10"; }

protected:
    int RecordSize() const override { return 28; }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::LIGHT_FACTORY6, 0> lightFactory6;
WAKEUP<REGISTRY::LIGHT_FACTORY10, 0> lightFactory10;
}  // namespace
