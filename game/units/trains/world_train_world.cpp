#include "units/trains/world_train_world.h"

#include "sound/sound_sources.h"
#include "units/trains/train.h"
#include "world/engine_effects.h"

namespace AI {

namespace {

constexpr int kNoSound = 255;
constexpr int kSoundFlags = GAME::SOUND::SOURCE_DYNAMIC | GAME::SOUND::kDoppler;

}  // namespace

class WORLD_TRAIN_WORLD::OWNER final : public GAME::SOUND::OBJECT {
public:
    explicit OWNER(TRAIN& train) : GAME::SOUND::OBJECT(&train.centre), train_(train) {}
    ~OWNER() override { GAME::SOUND::DeleteObjectSources(this); }
    VECTOR3 GetVelocity() override { return train_.velocity; }
    void OnSourceRemoved(GAME::SOUND::SOURCE* source) override {
        GAME::SOUND::OBJECT::OnSourceRemoved(source);
        if (!leaving)
            train_.SoundEnded(source->tag);
    }
    bool leaving = false;

private:
    TRAIN& train_;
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
        GAME::SOUND::SOURCE* next = source->next;
        if (source->owner == it->second.get() && source->tag == sound)
            GAME::SOUND::DeleteSource(source);
        source = next;
    }
}

void WORLD_TRAIN_WORLD::StartPlume(RAILCAR& car) {
    const VECTOR3 top = car.PointToWorld(VECTOR3{0, car.Record().FrontLength() - 4.0f, 4.0f});
    OXLIN_INTERFACE::StartEffect(kPlumeEffect, top, kNoSound);
}

void WORLD_TRAIN_WORLD::StartWreck(RAILCAR& car, int effect, int /*size*/, int /*smoke*/) {
    OXLIN_INTERFACE::StartEffect(effect, car.at, kNoSound);
}

void WORLD_TRAIN_WORLD::TrainGone(TRAIN& train) {
    const auto it = owners_.find(&train);
    if (it == owners_.end())
        return;
    it->second->leaving = true;
    owners_.erase(it);
}

}  // namespace AI
