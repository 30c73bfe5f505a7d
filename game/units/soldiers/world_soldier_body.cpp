/*
 * Shows a soldier's model in the scene and gives out its animation tracks and its world object.
 * Building the body loads the model, shows it and gathers its tracks, in that order; placing,
 * animating and gun fitting then all work on that one model. A failed load is logged and leaves an
 * object without a model, so the object pointer is never null but the model inside it may be, and
 * the methods that need the model test for that first.
 */
#include "units/soldiers/world_soldier_body.h"

#include <string>
#include <vector>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/game_texts.h"
#include "planes/weapons/gun_model_parts.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"
#include "units/soldiers/soldier_types.h"
#include "units/unit_model_files.h"
#include "world/objects/interface_object.h"

namespace AI {

namespace {

struct MODEL final : INTERFACE_OBJECT {
    explicit MODEL(const char* name) : INTERFACE_OBJECT(name, nullptr, 0, nullptr) {}
    MODEL() : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false) {}
};

class TRACKS final : public SOLDIER_ANIMATION_TRACKS {
public:
    // Keeps bare pointers to controllers of the model, so they are good only as long as the model
    // is. The cast drops controllers that match the name pattern but are not animations.
    void Collect(OBJECT& model) {
        OBJECT::CONTROLLERS found;
        model.CollectControllers("C_PRS*", found);
        for (OBJECT_CONTROLLER* controller : found)
            if (auto* animation = dynamic_cast<OBJECT_ANIMATION*>(controller)) {
                // Kept when it reaches an end: the walk runs it again.
                animation->SetKeepAlive(1);
                animations_.push_back(animation);
            }
    }
    bool Empty() const { return animations_.empty(); }
    // The first track answers for all of them, since SetTime and SetRate give every track the same
    // value.
    double Time() const override { return animations_.empty() ? 0.0 : animations_.front()->GetTime(); }
    void SetTime(double time) override {
        for (OBJECT_ANIMATION* a : animations_) a->SetTime(time);
    }
    void SetRate(double rate) override {
        for (OBJECT_ANIMATION* a : animations_) a->Play(static_cast<float>(rate));
    }

private:
    std::vector<OBJECT_ANIMATION*> animations_;
};

// A number of 0 or less, or one without a text, gives an empty string; a std::string must not be
// built from a null pointer.
std::string Text(std::int32_t number) {
    const char* text = number > 0 ? GAME::GameText(number) : nullptr;
    return text != nullptr ? text : "";
}

class WORLD_SOLDIER_BODY final : public SOLDIER_BODY {
public:
    WORLD_SOLDIER_BODY(const char* modelName, const SOLDIER_TYPE_RECORD& record)
        : fireModelText_(record.MuzzleFireModel()), fireNodesText_(record.MuzzleFireNodes()) {
        try {
            model_ = std::make_unique<MODEL>(modelName);
        } catch (const CORE::Exception& failure) {
            DebugLogPrintf(nullptr, "Soldier model %s not loaded: %s\n", modelName, failure.what());
            model_ = std::make_unique<MODEL>();
        }
        if (model_->Model() != nullptr) {
            model_->Show();
            tracks_.Collect(*model_->Model());
        }
    }
    ~WORLD_SOLDIER_BODY() override {
        if (model_->IsShown())
            model_->Hide(false);
    }
    void Place(const VECTOR3& position, const VECTOR3& forward, const VECTOR3& up) override {
        if (model_->Model() != nullptr)
            model_->Model()->SetLocalMatrix(
                INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{position, forward, up}));
    }
    // Null means there is nothing to animate, either for want of a model or of matching tracks.
    // Otherwise the pointer leads into this body and dies with it.
    SOLDIER_ANIMATION_TRACKS* Tracks() override { return tracks_.Empty() ? nullptr : &tracks_; }
    INTERFACE_OBJECT* Object() override { return model_->Model() != nullptr ? model_.get() : nullptr; }
    // The type's muzzle-fire nodes get a copy of its muzzle fire, shown
    // while the gun fires.
    void AttachGun(GUNBASE& gun) override {
        if (model_->Model() == nullptr)
            return;
        PLANES::GUN_PART_NAMES names;
        names.fire = Text(fireNodesText_);
        // Copied to a local so that the lambda captures the number and not this body.
        const std::int32_t fireModel = fireModelText_;
        PLANES::AttachGunParts(*model_->Model(), gun, names,
                               [fireModel] { return LoadUnitModelText(fireModel, "Soldier muzzle fire"); });
    }

private:
    std::int32_t fireModelText_, fireNodesText_;
    std::unique_ptr<MODEL> model_;
    // Declared after the model and so destroyed before it, as its pointers lead to the model's
    // controllers.
    TRACKS tracks_;
};

}  // namespace

std::unique_ptr<SOLDIER_BODY> MakeWorldSoldierBody(const SOLDIER_TYPE& type) {
    const char* modelName = GAME::GameText(type.Record().ModelText());
    return std::make_unique<WORLD_SOLDIER_BODY>(modelName != nullptr ? modelName : "", type.Record());
}

}  // namespace AI
