// The plane's sound switching and its answers to the sound system.

#include "planes/drawing/plane_sounds.h"

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "files/fatal_report.h"
#include "flight/engines/engine_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_type_list.h"
#include "planes/weapons/gun_manager.h"
#include "scene/objects/scene_object.h"
#include "world/engine_effects.h"

namespace PLANES {

PLANE_SOUND_SETTINGS::~PLANE_SOUND_SETTINGS() = default;

namespace {

namespace S = GAME::SOUND;
using namespace PLANE_SOUND;

constexpr int kEngineFlags = S::SOURCE_DYNAMIC_SHIFT | S::kLevelOffset | S::kDoppler | S::kFrequencyFactor;
// With this bit set, UpdateEngineSounds forces the engines' start state to kOff, just as flight
// state 4 does.
constexpr std::uint32_t kFinishedBits = 0x40;
constexpr std::uint32_t kPilotOutBits = 0x01;
constexpr int kJet = 2;
// The splash of a plane coming to rest in the water, big for a heavy one.
constexpr int kSplashEffect = 13, kBigSplashEffect = 14, kSplashParameter = 45;
constexpr float kHeavyPlaneMass = 15000.0f;

bool InWater(const PLANE& plane) {
    const int surface = plane.SurfaceTypeUnder();
    return surface == 1 || surface == 6;
}

bool StallBuzzer() {
    return !GAME::IsInstalled<PLANE_SOUND_SETTINGS>() || GAME::Use<PLANE_SOUND_SETTINGS>().StallBuzzer();
}

int EngineVolume() {
    return GAME::IsInstalled<PLANE_SOUND_SETTINGS>() ? GAME::Use<PLANE_SOUND_SETTINGS>().EngineVolume() : 100;
}

// The flight-model data's airframe load limits (g).
constexpr int kLoadLimitPositive = 792, kLoadLimitNegative = 796;

bool ViewFromCrew(const PLANE& plane) {
    return GAME::IsInstalled<PLANE_STATE_HOST>() && GAME::Use<PLANE_STATE_HOST>().ViewFromCrew(plane);
}

// Each table lists one stage of the engine chain for the three engine kinds, so a match tells the
// stage whatever the kind.
bool IsOneOf(int sound, const int (&table)[3]) {
    return sound == table[0] || sound == table[1] || sound == table[2];
}

}  // namespace

// The base class is handed the address of position_, so position_ is refreshed from the plane
// before sources are created. Without a model, or with a radius of zero or less, the front point
// falls on the plane's origin.
PLANE_SOUNDS::PLANE_SOUNDS(PLANE& plane) : OBJECT(&position_), plane_(plane) {
    const ::OBJECT* model = plane.Model();
    const float r = model != nullptr && model->radius > 0.0f ? model->radius : 0.0f;
    front_ = VECTOR3{0.0f, r, 0.0f};
    // The element's y and z change places, so that the points share the axes of front_, whose
    // forward distance lies in y. At most four engines get a point; one with no element keeps (0,
    // 0, 0).
    for (int k = 0; k < plane.engineCount && k < 4; ++k) {
        if (const PLN_ELEM* engine = plane.engines[k])
            enginePoints_[k] = VECTOR3{engine->position.x, engine->position.z, engine->position.y};
    }
    position_ = plane.GetPosition();
}

// The sources must go while this class still exists, since their removal calls back into
// OnSourceRemoved.
PLANE_SOUNDS::~PLANE_SOUNDS() {
    StopAll();
}

// Deleting a source runs OnSourceRemoved, which would normally chain the next engine sound. While
// stopping_ is set the slots are still cleared, but nothing new starts on a plane that is being
// silenced.
void PLANE_SOUNDS::StopAll() {
    stopping_ = true;
    S::DeleteObjectSources(this);
    stopping_ = false;
}

// Turns the offset by the rows of the model's matrix and adds the plane's position: the front
// point (0, r, 0) ends up r times row 1 away from it. With no model the offset is added unturned.
void PLANE_SOUNDS::GetPosition(VECTOR3& out, const VECTOR3& offset) {
    const VECTOR3 p = plane_.GetPosition();
    const ::OBJECT* model = plane_.Model();
    if (model == nullptr) {
        out = VECTOR3{p.x + offset.x, p.y + offset.y, p.z + offset.z};
        return;
    }
    const auto& m = model->localMatrix.m;
    out.x = p.x + offset.x * m[0][0] + offset.y * m[1][0] + offset.z * m[2][0];
    out.y = p.y + offset.x * m[0][1] + offset.y * m[1][1] + offset.z * m[2][1];
    out.z = p.z + offset.x * m[0][2] + offset.y * m[1][2] + offset.z * m[2][2];
}

VECTOR3 PLANE_SOUNDS::GetVelocity() {
    return plane_.groundVelocity;
}

// Compares the whole id, not its low byte. Engine sounds are not in the table and give -1, so
// Playing returns null for them and Stop does nothing; they are reached through engines_.
int PLANE_SOUNDS::SlotOf(int id) const {
    for (int i = 0; i < kSlots; ++i) {
        if (kSlotIds[i] == id)
            return i;
    }
    return -1;
}

S::SOURCE* PLANE_SOUNDS::Playing(int id) const {
    const int slot = SlotOf(id);
    return slot >= 0 ? slots_[slot] : nullptr;
}

// The tag is split into sound and engine: 289 is 33 + 256, the running sound of kind 0 on engine
// 1. An engine number above 3 is ignored, as engines_ has four places.
void PLANE_SOUNDS::OnSourceAdded(S::SOURCE* source) {
    const int id = source->tag;
    const int sound = id & 0xFF;
    if (sound >= kWindmill && sound <= 40) {
        const int engine = id >> 8;
        if (engine >= 0 && engine < 4)
            engines_[engine] = source;
        return;
    }
    const int slot = SlotOf(id);
    if (slot >= 0)
        slots_[slot] = source;
}

// A slot is cleared only if it still holds this very source, so the removal of an older source
// cannot wipe a newer one that took its place.
void PLANE_SOUNDS::OnSourceRemoved(S::SOURCE* source) {
    const int id = source->tag;
    const int sound = id & 0xFF;
    if (sound >= kWindmill && sound <= 40) {
        const int engine = id >> 8;
        if (engine < 0 || engine >= 4 || engines_[engine] != source)
            return;
        // Must come before ChainEngine: the successor registers itself in this same place through
        // OnSourceAdded, and clearing afterwards would lose it.
        engines_[engine] = nullptr;
        if (!stopping_)
            ChainEngine(engine, sound);
        return;
    }
    const int slot = SlotOf(id);
    if (slot >= 0 && slots_[slot] == source)
        slots_[slot] = nullptr;
}

// Kinds other than 0 and 1 count as jets, which keeps the result a valid index into the
// three-entry sound tables.
int PLANE_SOUNDS::EngineKindIndex() const {
    return plane_.engineKind == 0 || plane_.engineKind == 1 ? plane_.engineKind : kJet;
}

// The source carries the full id, engine bits included, while the sound itself is picked by the
// low byte. That is how several engines can play the same sound and still be told apart.
void PLANE_SOUNDS::StartSound(int id, int flags, const VECTOR3* offset) {
    position_ = plane_.GetPosition();
    S::CreateSource(this, id, id & 0xFF, flags, 0, offset);
}

void PLANE_SOUNDS::Stop(int id) {
    if (S::SOURCE* source = Playing(id))
        S::DeleteSource(source);
}

// On the player's plane each engine sounds from its own point; other planes use the front point.
// Sound 29 on engine 2 gets the id 29 + 512 = 541.
void PLANE_SOUNDS::StartEngineSound(int engine, int sound) {
    const VECTOR3* point = player_ ? &enginePoints_[engine] : &front_;
    StartSound(sound + kEngineIdStride * engine, kEngineFlags, point);
}

// What follows an engine sound that ended, by the engine's state.
void PLANE_SOUNDS::ChainEngine(int engine, int sound) {
    const PLN_ENGINE* e = engine < plane_.engineCount ? plane_.EngineAt(engine) : nullptr;
    if (e == nullptr)
        return;
    const int kind = EngineKindIndex();
    const std::uint32_t state = e->startState;
    // After a running sound, kOff, kStarting and kRunning start nothing here and leave the place
    // empty for UpdateEngineSounds to judge. A state beyond kWindmilling is none the chain knows
    // and is reported as a fatal error.
    if (IsOneOf(sound, kRunning)) {
        if (state > PLN_ENGINE_STATE::kWindmilling) {
            GAME::SetErrorPlace(__FILE__, __LINE__, __DATE__);
            GAME::FatalError("PLANE::RemoveSoundSource(%i). NewEngineState=%i, Eng=%i", sound,
                             static_cast<int>(state), engine);
        }
        if (state == PLN_ENGINE_STATE::kSpinningDown)
            StartEngineSound(engine, kSpinDown[kind]);
        else if (state == PLN_ENGINE_STATE::kOverrunning)
            StartEngineSound(engine, kOverRev[kind]);
        else if (state == PLN_ENGINE_STATE::kWindmilling && kind != kJet)
            StartEngineSound(engine, kWindmill);
    } else if (IsOneOf(sound, kStarting) && state != PLN_ENGINE_STATE::kOff) {
        // The start sound hands over to the running one in any state but kOff; if the engine has
        // moved on meanwhile, the next UpdateEngineSounds corrects it.
        StartEngineSound(engine, kRunning[kind]);
    }
}

// Compares each engine's playing sound with its start state. A case either continues, leaving
// things as they are, or names the wanted sound for the common end of the loop. Planes other than
// the player's sound their first engine alone.
void PLANE_SOUNDS::UpdateEngineSounds(bool player) {
    player_ = player;
    position_ = plane_.GetPosition();
    const int n = player ? std::min<int>(plane_.engineCount, 4) : std::min<int>(plane_.engineCount, 1);
    const int kind = EngineKindIndex();
    for (int k = 0; k < n; ++k) {
        PLN_ENGINE* engine = plane_.EngineAt(k);
        if (engine == nullptr)
            break;
        // This writes to the engine itself, so ChainEngine, run by the deletions below, also sees
        // kOff and starts nothing.
        if (plane_.flightState == 4 || (plane_.stateFlags & kFinishedBits) != 0)
            engine->startState = PLN_ENGINE_STATE::kOff;
        // Gives the sound number without the engine bits, or -1 for silence. The value s is read
        // before any drop and does not follow later changes.
        const auto current = [this, k]() { return engines_[k] != nullptr ? engines_[k]->tag & 0xFF : -1; };
        const auto drop = [this, k]() {
            if (engines_[k] != nullptr)
                S::DeleteSource(engines_[k]);
        };
        int wanted = -1;
        const int s = current();
        switch (engine->startState) {
            case PLN_ENGINE_STATE::kOff:
                // A spin-down already playing may run out; anything else is cut.
                if (s >= 0 && s != kSpinDown[kind])
                    drop();
                continue;
            case PLN_ENGINE_STATE::kStarting:
                if (s >= 0 && s != kWindmill)
                    continue;
                drop();
                wanted = kStarting[kind];
                break;
            case PLN_ENGINE_STATE::kSpinningDown:
                // A silent engine stays silent. Without this the spin-down would start again each
                // time it ended while the state lasts.
                if (s < 0)
                    continue;
                wanted = kSpinDown[kind];
                break;
            case PLN_ENGINE_STATE::kRunning:
                // A start sound still playing is left to finish; ChainEngine then brings the
                // running sound. Only windmilling or over-revving is cut short.
                if (s >= 0 && s != kWindmill && !IsOneOf(s, kOverRev))
                    continue;
                drop();
                wanted = kRunning[kind];
                break;
            case PLN_ENGINE_STATE::kOverrunning:
                if (s >= 0 && s != kWindmill && !IsOneOf(s, kRunning))
                    continue;
                // Dropping a running sound makes ChainEngine start the over-rev at once. For
                // engine 1 of kind 0, 289 goes, 292 (36 + 256) takes its place and equals the
                // wanted id, so nothing more happens below.
                drop();
                wanted = kOverRev[kind];
                break;
            default:
                // Jets have no windmill sound and fall silent; ChainEngine makes the same
                // exception.
                if (kind == kJet) {
                    drop();
                    continue;
                }
                wanted = kWindmill;
                break;
        }
        // A deleted sound may have chained its successor into the slot.
        if (engines_[k] != nullptr && engines_[k]->tag != wanted + kEngineIdStride * k)
            drop();
        // Starts the sound only if the chain has not already filled the place, so an engine never
        // gets two at once.
        if (engines_[k] == nullptr)
            StartEngineSound(k, wanted);
    }
}

// Works on changes of the mask. From 0 to 5 it starts sounds 20 and 22; from 5 to 4 it stops 20
// and leaves 22 playing. An unchanged mask does nothing.
void PLANE_SOUNDS::UpdateGunSounds(std::uint32_t gunBits) {
    // Clearing the mask sends the silencing through the same comparison, which stops whatever gun
    // sounds still play.
    if (plane_.flightState == 4 || (plane_.stateFlags & kPilotOutBits) != 0)
        gunBits = 0;
    if (gunBits != previousGunBits_) {
        constexpr int kGunFlags = S::SOURCE_DYNAMIC_SHIFT | S::kLevelOffset;
        for (int g = 0; g < 4; ++g) {
            if ((gunBits & (1u << g)) == 0)
                Stop(kGuns[g]);
            else if (Playing(kGuns[g]) == nullptr)
                StartSound(kGuns[g], kGunFlags, &front_);
        }
        // Bit 16 has no held sound: a burst is started when the mask changes with the bit set, and
        // it is not stopped from here.
        if ((gunBits & 16u) != 0)
            StartSound(kGunBurst, kGunFlags, &front_);
    }
    previousGunBits_ = gunBits;
}

void PLANE_SOUNDS::UpdateGearSound(bool gearMoving) {
    if (gearMoving && plane_.flightState != 0) {
        if (Playing(kGearMotion) == nullptr)
            Start(kGearMotion, S::SOURCE_DYNAMIC);
    } else {
        Stop(kGearMotion);
    }
}

void PLANE_SOUNDS::RestartMotion(int id, bool moving) {
    Stop(id);
    if (moving)
        Start(id, S::SOURCE_DYNAMIC);
}

void PLANE_SOUNDS::UpdateFlapSound() {
    if (plane_.flapMotion != 0) {
        if (Playing(kFlapMotion) == nullptr)
            Start(kFlapMotion, S::SOURCE_DYNAMIC);
    } else {
        Stop(kFlapMotion);
    }
}

void PLANE_SOUNDS::UpdateGroundSounds(bool inWater) {
    if (plane_.flightState == 3) {
        // The other surface's roll ends first, so a plane sliding from land into water swaps the
        // sounds instead of mixing them.
        Stop(inWater ? kGroundRoll : kWaterRoll);
        const int roll = inWater ? kWaterRoll : kGroundRoll;
        if (Playing(roll) == nullptr)
            Start(roll, S::SOURCE_DYNAMIC | S::kLevelOffset);
    } else if (plane_.flightState == 1 || plane_.flightState == 2) {
        Stop(kGroundRoll);
        Stop(kWaterRoll);
    }
    // Meant to be called every frame: a playing sound is not restarted, and one that ended by
    // itself starts again as long as its condition holds.
    const auto hold = [this](int id, bool on, int flags) {
        if (!on)
            Stop(id);
        else if (Playing(id) == nullptr)
            Start(id, flags);
    };
    // Runs before the early return below, because the dive siren must also be heard when the view
    // is not from the crew.
    UpdateFlightSounds(hold);
    const bool crew = ViewFromCrew(plane_);
    if (plane_.flightState == 0 && !inWater) {
        // The lever's knock rolling fast: pushed through 0.97 or a bump.
        const float lever = plane_.Lever();
        // The lever has to be above 0.97 and still rising: a step from 0.95 to 0.98 knocks,
        // resting at 0.98 does not. A skid knocks at any lever position, but both need a ground
        // speed above 20.
        if (Playing(kTouchdown) == nullptr && plane_.groundSpeed > 20.0f &&
            ((lever > 0.97f && lever > lever_) || (plane_.groundFlags & GROUND_FLAG::kSkidding) != 0))
            Start(kTouchdown, S::SOURCE_DYNAMIC_CAMERA);
        lever_ = lever;
    }
    // StopCockpitSounds also ends the oxygen sound, which HoldOxygenSound switches separately.
    if (plane_.flightState == 0 || !crew || (plane_.stateFlags & 0x05u) != 0) {
        StopCockpitSounds();
        return;
    }
    constexpr int kCockpit = S::SOURCE_DYNAMIC_CAMERA;
    constexpr int kWarning = kCockpit | S::kLevelOffset | S::kDoppler | S::kFrequencyFactor;
    const bool nearStall = plane_.stalled != 0 || plane_.stallWarning != 0;
    if (StallBuzzer()) {
        // In flight state 2 the buzzer sounds throughout. In state 1 it is stopped here first, so
        // the stall warning can take over without the two overlapping.
        hold(kStallBuzzer, plane_.flightState == 2, kCockpit);
        if (plane_.flightState == 1 && nearStall && Playing(kStallBuzzer) == nullptr &&
            Playing(kStallWarning) == nullptr)
            Start(kStallWarning, kWarning);
    }
    // Outside the setting's test, so a warning already playing still ends when the buzzer is
    // switched off.
    if (!nearStall)
        Stop(kStallWarning);
    hold(kHighLoad, plane_.loadFactor > 4.0f, kCockpit);
    hold(kNegativeLoad, plane_.loadFactor < -2.0f, kCockpit);
    // The airframe's load, as its limits measure it, near either limit.
    const float structure = (plane_.averageLoadFactor + plane_.loadFactor) * 0.5f * plane_.gForce * 0.96f;
    const float upper = plane_.TypeInfo().physData.Float(kLoadLimitPositive);
    const float lower = plane_.TypeInfo().physData.Float(kLoadLimitNegative);
    // The sound begins a little before a limit is reached: an upper limit of 8 gives it above 7, a
    // lower one of -4 below -3.1. A limit of zero switches its side off.
    hold(kStructure, (upper > 0.0f && structure > upper - 1.0f) || (lower < 0.0f && structure < lower + 0.9f),
         kCockpit);
}

void PLANE_SOUNDS::HoldOxygenSound(bool on) {
    if (!on)
        Stop(kOxygen);
    else if (Playing(kOxygen) == nullptr)
        Start(kOxygen, S::SOURCE_DYNAMIC_CAMERA);
}

template <class HOLD>
void PLANE_SOUNDS::UpdateFlightSounds(const HOLD& hold) {
    constexpr int kDiveType = 73;
    const ::OBJECT* model = plane_.Model();
    // The height component of the model's forward axis. Below -0.5 means, for an axis of length
    // one, a nose more than 30 degrees under the horizon.
    const float down = model != nullptr ? model->localMatrix.m[1][2] : 0.0f;
    hold(kDiveSiren,
         plane_.TypeInfo().record.typeId == kDiveType && plane_.flightState == 1 && down < -0.5f &&
             plane_.airflowSpeed > 40.0f,
         S::SOURCE_DYNAMIC | S::kLevelOffset);
    bool running = false;
    for (int k = 0; k < plane_.engineCount; ++k) running = running || plane_.IsEngineRunningAt(k);
    // The rush of air is heard when the engines would not cover it: none running, or the first
    // engine's smoothed throttle at half or less.
    hold(kAirflow,
         plane_.trueAirspeed > 15.0f && ViewFromCrew(plane_) &&
             (!running || plane_.GetSmoothedThrottle(0) <= 0.5f),
         S::SOURCE_DYNAMIC | S::kLevelOffset);
}

// The first call, with -1 stored, only records the state, so a plane that begins on the ground
// makes no touchdown sound.
void PLANE_SOUNDS::FollowFlightState() {
    const int state = plane_.flightState;
    if (seenFlightState_ >= 0 && state != seenFlightState_)
        OnFlightStateChanged(seenFlightState_);
    seenFlightState_ = state;
}

void PLANE_SOUNDS::OnFlightStateChanged(int previous) {
    const int state = plane_.flightState;
    if (state == previous)
        return;
    const VECTOR3& v = plane_.groundVelocity;
    if (previous == 1 && state == 0) {
        // Forward and sinking speed are judged apart: landing at (30, 0, -3) with the lever above
        // zero starts both the ordinary and the hard touchdown.
        if (std::sqrt(v.x * v.x + v.y * v.y) > 8.333334f && plane_.Lever() > 0.0f &&
            Playing(kTouchdown) == nullptr)
            Start(kTouchdown, S::SOURCE_DYNAMIC);
        if (v.z < -2.5f && Playing(kHardTouchdown) == nullptr)
            Start(kHardTouchdown, S::SOURCE_DYNAMIC);
        // Starts the comparison in UpdateGroundSounds from the present lever, so one already held
        // forward at touchdown does not count as a push.
        lever_ = plane_.Lever();
    } else if (previous == 0 && (state == 1 || state == 2)) {
        lever_ = 0.0f;
    }
    // Crashed or finished: nothing hangs on the stations any more, and in
    // the water it splashes. The stick's crash shake follows the state on
    // its own (the mission's force-feedback events).
    if (state >= 3) {
        plane_.payload.Clear();
        if (InWater(plane_))
            OXLIN_INTERFACE::StartEffectWithParameter(
                plane_.GetPosition(), kSplashParameter,
                plane_.mass > kHeavyPlaneMass ? kBigSplashEffect : kSplashEffect);
    }
    if (state != 1 && state != 2)
        StopCockpitSounds();
}

void PLANE_SOUNDS::StopCockpitSounds() {
    for (int id : {kStallBuzzer, kStallWarning, kHighLoad, kNegativeLoad, kOxygen, kStructure}) Stop(id);
}

// Adds to L, the view's base level, terms for engine speed, throttle and airspeed. The engine
// number is clamped to the plane's engines. At relative rpm 1, throttle 1, airspeed 150 and no
// boost, a running engine gives L + 0.3 + 0.12.
float PLANE_SOUNDS::EngineLevel(int id, float L) const {
    const int sound = id & 0xFF;
    const int e = std::clamp(id >> 8, 0, std::max(plane_.engineCount - 1, 0));
    const PLN_ENGINE* engine = plane_.EngineAt(e);
    if (engine == nullptr)
        return L;
    const float r = engine->relativeRpm;
    const float P = 0.15f * engine->smoothedThrottle;
    const auto running = [&](float base) {
        float t = base + 2.0f * P + (r - 0.4f) * 0.2f;
        // Together with the two other rpm terms this makes running and over-rev sounds climb by
        // 0.65 per unit above relative rpm 1.
        if (r > 1.0f)
            t += (r - 1.0f) * 0.2f;
        if (engine->boostOn != 0)
            t += 0.1f;
        return t;  // the propeller value is 1 for the generated engines
    };
    float level = L;
    if (sound == kWindmill)
        level = L + (r - 0.35f) * 0.2f + 0.5f * P + 0.12f;
    else if (IsOneOf(sound, kStarting))
        level = L + 0.12f * r + 2.0f * P + 0.05f;
    else if (IsOneOf(sound, kSpinDown))
        level = L + P + (r + 0.2f) * 0.05f;
    else if (IsOneOf(sound, kRunning))
        level = running(L);
    else
        level = running(L + 0.2f);
    level += (plane_.trueAirspeed - 150.0f) * 0.0005f;
    if (r > 1.0f)
        level += (r - 1.0f) * 0.25f;
    // The preference acts through its square root, and in the crew's view alone: 100 takes nothing
    // off, 25 takes 0.5, 0 takes a full 1.0.
    if (ViewFromCrew(plane_))
        level -= (10.0f - std::sqrt(static_cast<float>(std::clamp(EngineVolume(), 0, 100)))) * 0.1f;
    return level;
}

float PLANE_SOUNDS::GetLevelOffset(S::SOURCE* source) {
    const int id = source->tag;
    const int sound = id & 0xFF;
    const bool crew = ViewFromCrew(plane_);
    const int canopy = plane_.Canopy().state;
    float L = -0.4f;
    if (crew)
        L = canopy == 1 ? -0.5f : canopy == 0 || canopy == 4 ? -0.4f : -0.45f;
    // A high load fades the sounds, much more with the arena's blackout or
    // redout on.
    const GAME_DEF* definition = CurrentGameDef();
    const float n = plane_.loadFactor;
    // At a load of 7 the level falls by 0.08 with blackout on, else by 0.02. At -6 it falls by 0.1
    // with redout on, else by 0.02.
    if (n > 5.0f)
        L -= (n - 5.0f) * (definition != nullptr && definition->blackout != 0 ? 0.04f : 0.01f);
    else if (n < -4.0f)
        L += (n + 4.0f) * (definition != nullptr && definition->redout != 0 ? 0.05f : 0.01f);
    if (sound >= kWindmill && sound <= 40)
        return EngineLevel(id, L);
    switch (sound) {
        case kGroundRoll:
        case kWaterRoll:
            // At a ground speed of 14 the two terms cancel; slower rolls are quieter than L,
            // faster ones louder.
            return L + 0.05f * plane_.groundSpeed - 0.7f;
        case kAirflow: {
            // Adds 0.1 at an airspeed of 120 and reaches its ceiling of 0.4 at 270.
            float level = L + std::min((plane_.trueAirspeed - 120.0f) * 0.002f + 0.1f, 0.4f);
            if (crew && canopy != 0 && canopy != 4)
                level -= canopy == 1 ? 0.15f : 0.08f;
            return level;
        }
        default:
            break;
    }
    if (sound >= 20 && sound <= 25)
        return L + 0.55f;
    // Before the stall itself the warning has a fixed level, untouched by canopy or load, and
    // GetFrequencyFactor lowers its pitch to 0.7. Once stalled it takes the common level below.
    if (sound == kStallWarning && plane_.stalled == 0)
        return -0.4f;
    if (sound == kDiveSiren) {
        const float m =
            (plane_.indicatedAirspeed - 70.0f) * 0.01f - (plane_.attitude.pitchAngle + 0.87266463f) * 0.4f;
        return L + std::min(m, 0.7f);
    }
    // The remaining sounds barely feel the view: L of -0.4 gives -0.01, and -0.5 gives -0.02.
    return (L + 0.3f) * 0.1f;
}

float PLANE_SOUNDS::EnginePitch(int id) const {
    const int sound = id & 0xFF;
    const int e = std::clamp(id >> 8, 0, std::max(plane_.engineCount - 1, 0));
    const PLN_ENGINE* engine = plane_.EngineAt(e);
    if (engine == nullptr)
        return 1.0f;
    const float r = engine->relativeRpm;
    const float V = plane_.trueAirspeed;
    float pitch = 1.0f;
    if (sound == kWindmill) {
        pitch = 1.0f + (r - 0.4f) * 0.2f + std::max((V - 90.0f) * 0.002f, -0.2f);
    } else if (IsOneOf(sound, kStarting) || IsOneOf(sound, kSpinDown)) {
        pitch = 1.0f + (r - 0.35f) * 0.2f + std::max((V - 80.0f) * 0.002f, -0.1f);
    } else {
        float base = 1.0f;
        // The running sound's pitch climbs steeply past full speed, by 0.1 for relative rpm 1.02.
        // The over-rev sound gets no such rise.
        if (IsOneOf(sound, kRunning) && r > 1.0f)
            base = 1.0f + (r - 1.0f) * 5.0f;
        pitch = base + (r - 0.5f) * 0.2f + 0.05f * engine->smoothedThrottle +
                std::max((V - 90.0f) * 0.003f, -0.1f);
        if (engine->boostOn != 0)
            pitch += 0.1f;
    }
    // A load of 1 in either direction is neutral; 5 or -5 lowers the pitch by 0.08, and
    // weightlessness raises it by 0.02.
    return pitch - (std::fabs(plane_.loadFactor) - 1.0f) * 0.02f;
}

float PLANE_SOUNDS::GetFrequencyFactor(S::SOURCE* source) {
    const int sound = source->tag & 0xFF;
    if (sound >= kWindmill && sound <= 40)
        return EnginePitch(source->tag);
    if (sound == kStallWarning && plane_.stalled == 0)
        return 0.7f;
    return 1.0f;
}

}  // namespace PLANES

namespace PLANES {

// Deletion is kept here, where PLANE_SOUNDS is a complete type, so code that merely holds a PLANE
// need not know it.
void PLANE::SOUNDS_DELETER::operator()(PLANE_SOUNDS* sounds) const {
    delete sounds;
}

// Created on first use, so a plane whose sounds are never asked for has none.
PLANE_SOUNDS& PLANE::Sounds() {
    if (!sounds_)
        sounds_.reset(new PLANE_SOUNDS(*this));
    return *sounds_;
}

// The switched sounds of a plane in the world (the flight state's change,
// guns, gear, engines, flaps); a plane that left it falls silent.
void PLANE::UpdateSwitchedSounds() {
    // Tests sounds_ directly, as Sounds() would create the object just to silence it.
    if (!inWorld_) {
        if (sounds_)
            sounds_->StopAll();
        return;
    }
    // With no host installed no plane counts as the player's, and each sounds one engine at its
    // front point.
    PLANE_STATE_HOST* host = GAME::IsInstalled<PLANE_STATE_HOST>() ? &GAME::Use<PLANE_STATE_HOST>() : nullptr;
    const bool player = host != nullptr && host->IsPlayerPlane(*this);
    PLANE_SOUNDS& sounds = Sounds();
    sounds.FollowFlightState();
    sounds.UpdateGunSounds(guns_ ? guns_->gunSoundBits : 0u);
    sounds.UpdateGearSound(gearMotion != 0);
    sounds.UpdateEngineSounds(player);
    sounds.UpdateFlapSound();
}

// The frame's rules of the ground roll and the cockpit warnings.
void PLANE::UpdateGroundSounds() {
    if (inWorld_)
        Sounds().UpdateGroundSounds(InWater(*this));
}

void PLANE::UpdateSounds() {
    // Must come first: it notices a touchdown and stores the lever that the ground rules then
    // compare with.
    UpdateSwitchedSounds();
    UpdateGroundSounds();
}

}  // namespace PLANES
