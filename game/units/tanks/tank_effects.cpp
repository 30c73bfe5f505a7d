/*
 * Keeps a tank's dust trail and engine sound in line with its motion. Each update decides from the
 * speed whether either is wanted and starts or ends it only when that changes. Both are held
 * between updates and ended by Stop, which the destructor also calls, so the sound never outlives
 * the object that owns it.
 */
#include "units/tanks/tank_effects.h"

#include "base/interfaces.h"
#include "scene/objects/scene_object.h"
#include "sound/sound_sources.h"
#include "units/tanks/tank_motion.h"
#include "units/unit_engine_sound.h"
#include "world/objects/smoke_sources.h"

namespace AI {

// The tank as the owner of its engine sound: at its place, with its
// velocity for the Doppler shift.
struct TANK_EFFECTS::ENGINE_SOUND final : UNIT_ENGINE_SOUND {
    // The base receives the address before origin is initialised, so it may store it but not read
    // through it yet.
    ENGINE_SOUND() : UNIT_ENGINE_SOUND(&origin) {}
    VECTOR3 GetVelocity() override { return velocity; }
    VECTOR3 origin{0, 0, 0};
    VECTOR3 velocity{0, 0, 0};
};

namespace {
constexpr int kEngineSoundFlags = GAME::SOUND::SOURCE_DYNAMIC | GAME::SOUND::kDoppler;
}  // namespace

TANK_EFFECTS::TANK_EFFECTS() = default;

TANK_EFFECTS::~TANK_EFFECTS() {
    Stop();
}

bool TANK_EFFECTS::EngineSounding() const {
    return engine_ != nullptr && engine_->Playing();
}

void TANK_EFFECTS::Update(OBJECT& model, float speed, const VECTOR3& position, const VECTOR3& velocity,
                          bool alive) {
    // A dead tank is judged as one standing still, for both dust and engine.
    if (!alive)
        speed = 0.0f;
    if (dust_ != nullptr) {
        if (TankRaisesDust(speed)) {
            dust_->SetVisible(model.IsHidden() ? 1 : 0);
        } else {
            dust_->Release();
            dust_ = nullptr;
        }
    } else if (TankRaisesDust(speed)) {
        // Without installed smoke sources, or when none is given, dust_ stays null and the next
        // update tries again.
        if (SMOKE_SOURCES* smokes = GAME::Installed<SMOKE_SOURCES>()) {
            dust_ =
                smokes->AddSmoke(&model, kDustKind, VECTOR3{0.0f, model.corners[0].y, model.corners[0].z});
            if (dust_ != nullptr) {
                dust_->AddToScene();
                dust_->SetVisible(model.IsHidden() ? 1 : 0);
            }
        }
    }
    if (engine_ == nullptr)
        engine_ = std::make_unique<ENGINE_SOUND>();
    // Written before the source is created, so that a starting sound already has the tank's
    // present place and velocity.
    engine_->origin = position;
    engine_->velocity = velocity;
    const bool wanted = TankEngineSounds(speed, engine_->Playing());
    if (wanted && !engine_->Playing())
        GAME::SOUND::CreateSource(engine_.get(), kEngineSound, kEngineSound, kEngineSoundFlags, 0, nullptr);
    else if (!wanted && engine_->Playing())
        GAME::SOUND::DeleteObjectSources(engine_.get());
}

// Can be called repeatedly: the dust pointer is cleared after its release and the sound is ended
// only while playing. A later Update may start both again.
void TANK_EFFECTS::Stop() {
    if (dust_ != nullptr) {
        dust_->Release();
        dust_ = nullptr;
    }
    if (engine_ != nullptr && engine_->Playing())
        GAME::SOUND::DeleteObjectSources(engine_.get());
}

}  // namespace AI
