/*
 * Gives trains their sound and their picture. Sounds hang on one OWNER per train, made at its
 * first sound and kept until TrainGone; pictures are one CAR_MODEL per car, kept from CarShown to
 * CarHidden. Both maps are keyed by address, so a train or car has to be taken out before it is
 * freed. CarPlaced alone turns a car's pose into a matrix, and showing and wrecking both go
 * through it.
 */
#include "units/trains/world_train_world.h"

#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "scene/objects/scene_object.h"
#include "sound/sound_sources.h"
#include "units/trains/train.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"

namespace AI {

namespace {

constexpr int kNoSound = 255;
constexpr int kSoundFlags = GAME::SOUND::SOURCE_DYNAMIC | GAME::SOUND::kDoppler;

}  // namespace

class WORLD_TRAIN_WORLD::OWNER final : public GAME::SOUND::OBJECT {
public:
    // The train is held by reference and its centre passed by address, so the train has to outlive
    // this object.
    explicit OWNER(TRAIN& train) : GAME::SOUND::OBJECT(&train.centre), train_(train) {}
    // In this body the object is still an OWNER, so a removal reported from here reaches the
    // override below, not just the base class.
    ~OWNER() override { GAME::SOUND::DeleteObjectSources(this); }
    VECTOR3 GetVelocity() override { return train_.velocity; }
    void OnSourceRemoved(GAME::SOUND::SOURCE* source) override {
        GAME::SOUND::OBJECT::OnSourceRemoved(source);
        if (!leaving)
            train_.SoundEnded(source->tag);
    }
    // Set before an owner is destroyed, so that the removal of its last sources does not call
    // SoundEnded on a train that is itself going.
    bool leaving = false;

private:
    TRAIN& train_;
};

class WORLD_TRAIN_WORLD::CAR_MODEL final : public INTERFACE_OBJECT {
public:
    explicit CAR_MODEL(const char* modelName) : INTERFACE_OBJECT(modelName, nullptr, 0, nullptr) {}
    int GetObjectType() const override { return RAILCAR::kObjectType; }
};

WORLD_TRAIN_WORLD::WORLD_TRAIN_WORLD() = default;
WORLD_TRAIN_WORLD::~WORLD_TRAIN_WORLD() {
    for (auto& [train, owner] : owners_) owner->leaving = true;
}

bool WORLD_TRAIN_WORLD::StartSound(TRAIN& train, int sound) {
    std::unique_ptr<OWNER>& owner = owners_[&train];
    if (owner == nullptr)
        owner = std::make_unique<OWNER>(train);
    return GAME::SOUND::CreateSource(owner.get(), sound, sound, kSoundFlags, 0, nullptr) == 1;
}

void WORLD_TRAIN_WORLD::StopSound(TRAIN& train, int sound) {
    const auto it = owners_.find(&train);
    if (it == owners_.end())
        return;
    for (GAME::SOUND::SOURCE* source = GAME::SOUND::FirstSource(); source != nullptr;) {
        // Taken before the delete, after which the source can no longer be asked for its
        // successor.
        GAME::SOUND::SOURCE* next = source->next;
        if (source->owner == it->second.get() && source->tag == sound)
            GAME::SOUND::DeleteSource(source);
        source = next;
    }
}

void WORLD_TRAIN_WORLD::StartPlume(RAILCAR& car) {
    // With a FrontLength of 10 the plume starts at (0, 6, 4) in the car's frame, 4 units short of
    // the front and 4 up.
    const VECTOR3 top = car.PointToWorld(VECTOR3{0, car.Record().FrontLength() - 4.0f, 4.0f});
    OXLIN_INTERFACE::StartEffect(kPlumeEffect, top, kNoSound);
}

void WORLD_TRAIN_WORLD::StartWreck(RAILCAR& car, int effect, int /*size*/, int /*smoke*/) {
    OXLIN_INTERFACE::StartEffect(effect, car.at, kNoSound);
}

void WORLD_TRAIN_WORLD::CarShown(RAILCAR& car) {
    const char* name = GAME::GameText(car.Record().ModelText());
    if (name == nullptr || name[0] == '\0')
        return;
    auto model = std::make_unique<CAR_MODEL>(name);
    if (model->Model() == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Rail car %s: no model \"%s\"\n", car.Name(), name);
        return;
    }
    car.worldObject = model.get();
    // Stored first because CarPlaced finds the model through the map; shown last so that it
    // appears at its place on the line.
    models_[&car] = std::move(model);
    CarPlaced(car);
    models_[&car]->Show();
}

void WORLD_TRAIN_WORLD::CarPlaced(RAILCAR& car) {
    const auto it = models_.find(&car);
    if (it == models_.end() || it->second->Model() == nullptr)
        return;
    const OBJECT_PLACEMENT placement{car.at, car.forward, car.up};
    const MATRIX4 matrix = INTERFACE_OBJECT::PlacementMatrix(placement);
    it->second->Model()->SetLocalMatrix(matrix);
    // The wreck gets the same matrix, so switching between the two models does not move the car.
    if (OBJECT* wreck = it->second->AttachedModel(); wreck != nullptr)
        wreck->SetLocalMatrix(matrix);
}

// The wreck's model is loaded at the first wrecking and then kept, so later calls only switch.
// Without a wreck name or a loadable file the car keeps its normal model.
void WORLD_TRAIN_WORLD::CarWrecked(RAILCAR& car, bool wreck) {
    const auto it = models_.find(&car);
    if (it == models_.end())
        return;
    if (wreck && it->second->AttachedModel() == nullptr) {
        const char* name = GAME::GameText(car.Record().WreckModelText());
        if (name == nullptr || name[0] == '\0' || it->second->LoadAttachedModel(name, nullptr) == nullptr)
            return;
        CarPlaced(car);
    }
    if (it->second->AttachedModel() != nullptr)
        it->second->SwitchToAttachedModel(wreck);
}

void WORLD_TRAIN_WORLD::CarHidden(RAILCAR& car) {
    const auto it = models_.find(&car);
    if (it == models_.end())
        return;
    it->second->Hide(false);
    // Cleared before the erase, which frees the object it points to.
    car.worldObject = nullptr;
    models_.erase(it);
}

void WORLD_TRAIN_WORLD::TrainGone(TRAIN& train) {
    const auto it = owners_.find(&train);
    if (it == owners_.end())
        return;
    it->second->leaving = true;
    owners_.erase(it);
}

}  // namespace AI
